/*
 * Opens and locks the league's log through the run's FileSystem: a writing run holds an append
 * handle in `run.log_file`, while a dry run or record page holds a read handle in `read_lock`.
 * Every failure goes to abort_run or abort_io.
 */
#include "driver/folder_lock.h"

#include <cerrno>

#include "base/run_failure.h"

namespace shootout {

void open_log(RunState& run, HeldFile& read_lock) {
  const std::filesystem::path log = run.folder / kLogFile;
  FileHandle locked = -1;
  if (!run.dry_run && run.task != Task::record_page) {
    if (const int error = run.files.open_append(log, run.log_file); error != 0) {
      // Reset so that close_log never closes a handle that was not opened.
      run.log_file = -1;
      abort_run(FailureKind::log_unavailable, io_failure_text(kLogFile, "open", error));
    }
    locked = run.log_file;
  } else {
    const PathInfo info = run.files.examine(log);
    // With no log there is nothing to lock, and the run goes on unlocked.
    if (info.kind == PathKind::not_found) return;
    if (info.kind == PathKind::failed) abort_io(kLogFile, "examine", info.error);
    if (info.kind == PathKind::folder) {
      abort_run(FailureKind::log_unavailable, io_failure_text(kLogFile, "open", EISDIR));
    }
    if (const int error = run.files.open_existing(log, read_lock.handle); error != 0) {
      read_lock.handle = -1;
      abort_run(FailureKind::log_unavailable, io_failure_text(kLogFile, "open", error));
    }
    locked = read_lock.handle;
  }
  // The same lock call serves both branches, on whichever handle was opened.
  if (const int error = run.files.lock(locked); error != 0) abort_io(kLogFile, "lock", error);
}

void close_log(RunState& run) {
  if (run.log_file >= 0) run.files.close(run.log_file);
  run.log_file = -1;
}

}  // namespace shootout
