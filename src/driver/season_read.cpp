/*
 * Reads one season file whole for the run, turns a file that is not there into season_file_missing
 * and, when asked, records the file as read beside the returned bytes.
 */
#include "driver/season_read.h"

#include "season/failure_kind.h"
#include "update/update_files.h"

namespace shootout {

FileBytes read_season_file(FileSystem& files, const char* name, const std::filesystem::path& from,
                           std::vector<FileAsRead>* read) {
  ReadResult file = read_whole(files, from, name, "");
  if (file.error == kNotFound) abort_run(FailureKind::season_file_missing, name);
  if (read != nullptr) read->push_back(file_as_read(name, from, file));
  return std::move(file.content);
}

}  // namespace shootout
