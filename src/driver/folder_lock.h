#pragma once

#include "base/file_system.h"
#include "driver/run_state.h"

namespace shootout {

// A file held open for its lock alone, closed when it goes.
struct HeldFile {
  explicit HeldFile(FileSystem& files) : files(files) {}
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    if (handle >= 0) files.close(handle);
  }

  FileSystem& files;
  FileHandle handle = -1;
};

// Opens and locks the log: one run at a time per folder, so a second run
// waits here for the first to finish and then works on the files the first
// one wrote. A run that settles games or undoes a run writes the log
// (`log_file`); a dry run or a record page neither creates nor writes it,
// and locks it only when there is one, through `read_lock`.
void open_log(RunState& run, HeldFile& read_lock);

// Closes the log a run writes, if it is open.
void close_log(RunState& run);

}  // namespace shootout
