/*
 * Locks a league's folders for one task and opens its log. league_folders gathers the league
 * folder, resolved, plus the folder of each season file whose link resolves to an absolute path; a
 * std::set sorts them and keeps each once. take locks them in that order, and the handles stay in
 * held_ until release closes them, the log first. The destructor calls release, so the lock ends
 * on any exit, including a throw.
 */
#include "update/run_lock.h"

#include <set>

#include "season/failure_kind.h"
#include "season/season_files.h"
#include "update/update_files.h"

namespace shootout {

namespace fs = std::filesystem;

std::vector<fs::path> league_folders(FileSystem& files, const fs::path& folder) {
  std::set<fs::path> folders;
  fs::path resolved;
  if (const int error = files.resolve(folder, resolved); error != 0) {
    abort_io(folder.string(), "resolve", error);
  }
  folders.insert(resolved);
  for (const char* name : kSeasonFiles) {
    const fs::path location = content_location(files, folder, name, "");
    // A season file that is not a link comes back as its bare, relative name, and its folder is
    // already in the set.
    if (location.is_absolute()) folders.insert(location.parent_path());
  }
  return {folders.begin(), folders.end()};
}

void RunLock::take(const fs::path& folder, LockMode mode,
                   const std::function<void(const fs::path&)>& on_wait) {
  bool told = false;
  for (const fs::path& each : league_folders(files_, folder)) {
    FileHandle handle = -1;
    int error = files_.lock_folder(each, mode, false, handle);
    // The first try does not wait. Only the first busy folder of the whole loop is reported to
    // on_wait; every busy folder is then waited for.
    if (error == kLockBusy) {
      if (!told && on_wait) on_wait(each);
      told = true;
      error = files_.lock_folder(each, mode, true, handle);
    }
    if (error != 0) abort_io(each.string(), "lock", error);
    held_.push_back(handle);
  }
}

void RunLock::open_log(const fs::path& folder) {
  const fs::path log = folder / kLogFile;
  const PathInfo info = files_.examine(log);
  if (foreign(info)) {
    abort_run(FailureKind::log_unavailable, foreign_file_text(kLogFile));
  }
  if (const int error = files_.open_append(log, log_); error != 0) {
    log_ = -1;
    abort_run(FailureKind::log_unavailable, io_failure_text(kLogFile, "open", error));
  }
}

void RunLock::release() {
  if (log_ >= 0) files_.close(log_);
  log_ = -1;
  for (const FileHandle handle : held_) files_.close(handle);
  held_.clear();
}

}  // namespace shootout
