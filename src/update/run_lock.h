#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "base/file_system.h"

namespace shootout {

// The log of settled games, which a run appends to.
inline constexpr const char* kLogFile = "shootout.html";

// One task at a time per league: a task locks the league's folder itself,
// and every folder its season files resolve into, so that two folders whose
// files are links to the same files are one league. Tasks that write
// (a run, an undo, the record page) lock exclusively; dry runs, which only
// read, share the lock with each other. Nothing rests on a file in
// the folder that another program could remove or replace.
class RunLock {
 public:
  explicit RunLock(FileSystem& files) : files_(files) {}
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;
  ~RunLock() { release(); }

  // Locks the league of `folder` in `mode`: its folders, as their links
  // resolve, in the order of their paths, so that two tasks never wait on
  // each other forever. Where another task holds a folder, `on_wait` is
  // told which, once, and the lock is waited for. A folder that cannot be
  // locked raises season_file_io_error.
  void take(const std::filesystem::path& folder, LockMode mode,
            const std::function<void(const std::filesystem::path&)>& on_wait);
  // Opens the log of `folder` for appending, creating it, once the lock is
  // held. A log that cannot be opened, that is not a regular file, or whose
  // name is a link or file of another user's, raises log_unavailable.
  void open_log(const std::filesystem::path& folder);
  // The log, open for appending; none (negative) for a task that does not
  // write it, or once released.
  FileHandle log() const { return log_; }
  // Closes the log and ends the lock.
  void release();

 private:
  FileSystem& files_;
  std::vector<FileHandle> held_;
  FileHandle log_ = -1;
};

// The folders a task locks for the league of `folder`: the folder and those
// its season files' links resolve into, each as an absolute path with every
// link resolved, in order, each once.
std::vector<std::filesystem::path> league_folders(FileSystem& files,
                                                  const std::filesystem::path& folder);

}  // namespace shootout
