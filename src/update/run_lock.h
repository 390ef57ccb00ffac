#pragma once

#include <filesystem>

#include "base/file_system.h"

namespace shootout {

// The log of settled games, which a run appends to; its lock is the run's.
inline constexpr const char* kLogFile = "shootout.html";

// One run at a time per league folder: the run holds the log open and
// locked, so a second run waits for the first to finish and then works on
// the files the first one wrote.
class RunLock {
 public:
  explicit RunLock(FileSystem& files) : files_(files) {}
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  ~RunLock() { release(); }

  // Opens and locks the log of `folder`. A run that writes the log opens it
  // for appending, creating it; one that does not (a dry run, a record page)
  // neither creates nor writes it, and locks it only when there is one. A
  // log that cannot be opened raises log_unavailable; one that cannot be
  // locked, season_file_io_error.
  void take(const std::filesystem::path& folder, bool writes_log);
  // The log, open for appending; none (negative) for a run that does not
  // write it, or once released.
  FileHandle log() const { return writes_log_ ? handle_ : -1; }
  // Closes the log, which ends the lock.
  void release();

 private:
  FileSystem& files_;
  FileHandle handle_ = -1;
  bool writes_log_ = false;
};

}  // namespace shootout
