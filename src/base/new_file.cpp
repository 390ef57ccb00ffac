#include "base/new_file.h"

#include <utility>

namespace shootout {

NewFile::NewFile(FileSystem& files, std::filesystem::path path, const std::filesystem::path* like)
    : files_(files), path_(std::move(path)) {
  error_ = files_.create_new(path_, like, handle_);
  created_ = error_ == 0;
  if (!created_) handle_ = -1;
}

NewFile::~NewFile() {
  if (handle_ >= 0) files_.close(handle_);
  // Best effort: a new file that cannot be removed is found and removed by
  // the next run, before it writes its own.
  if (created_ && !keep_) files_.remove(path_);
}

bool NewFile::write(std::span<const std::string_view> pieces) {
  if (error_ != 0 || handle_ < 0) return false;
  error_ = files_.write(handle_, pieces);
  return error_ == 0;
}

bool NewFile::finish() {
  if (error_ != 0 || handle_ < 0) return false;
  error_ = files_.sync(handle_);
  const int closed = files_.close(handle_);
  if (error_ == 0) error_ = closed;
  handle_ = -1;
  return error_ == 0;
}

int NewFile::rename_over(const std::filesystem::path& target) {
  const int error = files_.rename_over(path_, target);
  if (error == 0) keep_ = true;
  return error;
}

}  // namespace shootout
