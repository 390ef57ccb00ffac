#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/content_hash.h"
#include "base/file_system.h"

namespace shootout {

// A file as a task read it: a task overwrites it only while it is still
// that file.
struct FileAsRead {
  std::string name;
  std::filesystem::path path;
  FileStamp stamp;
  // The digest of the content read, where the stamp alone cannot tell a
  // later save.
  std::optional<Digest> digest;
};

// The FileAsRead of a file read whole from `path`.
FileAsRead file_as_read(std::string name, std::filesystem::path path, const ReadResult& read);

// The names of the files that are no longer the ones read: another stamp,
// gone, or, where the stamp cannot tell, another content read again. A
// file that cannot be examined or read again stops the task, with `note`
// after the reason.
std::vector<std::string> changed_since_read(FileSystem& files, const std::vector<FileAsRead>& read,
                                            const char* note);

// After the task itself gave `file` a second name (which changes its change
// time and nothing else), takes the stamp it now has as the one read, where
// nothing else about it changed: a save by another program still shows.
// Where it cannot be examined, the stamp read stays, and the check says
// so.
void take_own_link(FileSystem& files, FileAsRead& file);

// Stops the task (season_file_invalid), before anything is written, where
// two of the files read are one file under two names (a link): an update
// would write it twice and lose one of its versions.
void refuse_one_file_under_two_names(const std::vector<FileAsRead>& read);

}  // namespace shootout
