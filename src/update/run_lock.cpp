#include "update/run_lock.h"

#include <cerrno>

#include "season/failure_kind.h"

namespace shootout {

void RunLock::take(const std::filesystem::path& folder, bool writes_log) {
  const std::filesystem::path log = folder / kLogFile;
  writes_log_ = writes_log;
  int error = 0;
  if (writes_log) {
    error = files_.open_append(log, handle_);
  } else {
    const PathInfo info = files_.examine(log);
    if (info.kind == PathKind::not_found) return;
    if (info.kind == PathKind::failed) abort_io(kLogFile, "examine", info.error);
    error = info.kind == PathKind::folder ? EISDIR : files_.open_existing(log, handle_);
  }
  if (error != 0) {
    handle_ = -1;
    abort_run(FailureKind::log_unavailable, io_failure_text(kLogFile, "open", error));
  }
  if (const int locked = files_.lock(handle_); locked != 0) abort_io(kLogFile, "lock", locked);
}

void RunLock::release() {
  if (handle_ >= 0) files_.close(handle_);
  handle_ = -1;
}

}  // namespace shootout
