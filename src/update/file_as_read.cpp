/*
 * Records each season file as a task read it and later tells whether it is still that file. The
 * stamp is always kept, plus a content digest where the read says the stamp cannot tell. The later
 * check compares stamps and reads the file again only where a digest was kept.
 */
#include "update/file_as_read.h"

#include <utility>

#include "season/failure_kind.h"
#include "update/update_files.h"

namespace shootout {

namespace fs = std::filesystem;

FileAsRead file_as_read(std::string name, fs::path path, const ReadResult& read) {
  FileAsRead file{std::move(name), std::move(path), read.stamp, std::nullopt};
  if (!read.stamp_tells) file.digest = digest_of(read.content.view());
  return file;
}

std::vector<std::string> changed_since_read(FileSystem& files, const std::vector<FileAsRead>& read,
                                            const char* note) {
  std::vector<std::string> changed;
  for (const FileAsRead& file : read) {
    FileStamp now;
    const int error = files.stamp_of(file.path, now);
    // Not found is no error here: error stays nonzero, so the file below counts as changed.
    if (error != kNotFound) check_io(error, file.name, "examine", note);
    bool same = error == 0 && now == file.stamp;
    // Where the stamp cannot tell, the content does.
    if (same && file.digest) {
      const ReadResult again = read_whole(files, file.path, file.name, note);
      same = again.error == 0 && digest_of(again.content.view()) == *file.digest;
    }
    if (!same) changed.push_back(file.name);
  }
  return changed;
}

void take_own_link(FileSystem& files, FileAsRead& file) {
  FileStamp now;
  if (files.stamp_of(file.path, now) != 0) return;
  const FileStamp& read = file.stamp;
  // The new stamp is taken only where device, file, size and modified time all match; otherwise
  // the stamp read stays, and changed_since_read reports the file.
  if (now.device == read.device && now.file == read.file && now.size == read.size &&
      now.modified == read.modified) {
    file.stamp = now;
  }
}

void refuse_one_file_under_two_names(const std::vector<FileAsRead>& read) {
  for (std::size_t i = 0; i < read.size(); ++i) {
    for (std::size_t j = i + 1; j < read.size(); ++j) {
      const FileStamp &a = read[i].stamp, &b = read[j].stamp;
      // Equal device and file numbers mean one file whatever the names; each pair is checked once,
      // with i before j.
      if (a.device == b.device && a.file == b.file) {
        abort_run(FailureKind::season_file_invalid,
                  read[i].name + " and " + read[j].name +
                      " are one file under two names; each season file must be a file of its "
                      "own (no season file was changed)");
      }
    }
  }
}

}  // namespace shootout
