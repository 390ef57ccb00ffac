#include "driver/season_read.h"

#include "season/failure_kind.h"

namespace shootout {

FileBytes read_season_file(FileSystem& files, const char* name, const std::filesystem::path& from,
                           std::vector<FileAsRead>* read) {
  ReadResult file = files.read_file(from);
  if (file.error == kNotFound) abort_run(FailureKind::season_file_missing, name);
  if (file.error != 0) abort_io(name, "read", file.error);
  if (read != nullptr) read->push_back(file_as_read(name, from, file));
  return std::move(file.content);
}

}  // namespace shootout
