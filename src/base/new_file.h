#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "base/file_system.h"

namespace shootout {

// A file created beside its target, written, then synced and closed, and
// renamed over its target. The file is removed by the destructor unless it
// was renamed or keep() was called, so a failure anywhere before that leaves
// nothing behind.
class NewFile {
 public:
  // Creates `path` exclusively, with the permission bits of `like` where it
  // is given and exists, else those the umask allows with write for the
  // owner alone; error() tells whether that worked.
  NewFile(FileSystem& files, std::filesystem::path path, const std::filesystem::path* like);
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Appends the pieces in order; false (with error() set) once anything
  // failed.
  bool write(std::span<const std::string_view> pieces);
  bool write(std::string_view bytes) { return write({&bytes, 1}); }
  // Syncs and closes; false (with error() set) on any failure.
  bool finish();
  // Renames the finished file over `target` in one step, and keeps it once
  // that is done; the rename's error, 0 when done.
  int rename_over(const std::filesystem::path& target);
  // Keeps the file whatever happens afterwards.
  void keep() { keep_ = true; }

  int error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  FileSystem& files_;
  std::filesystem::path path_;
  FileHandle handle_ = -1;
  int error_ = 0;
  bool created_ = false;
  bool keep_ = false;
};

}  // namespace shootout
