#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/warnings.h"
#include "update/file_as_read.h"
#include "update/journal.h"
#include "update/recovery_plan.h"

namespace shootout {

// What an earlier run's journal leaves to do, found by reading alone.
struct InterruptedUpdate {
  bool waiting = false;   // a journal was found
  bool prepared = false;  // only beside its name: the update never committed
  Recovery action = Recovery::discard;
  Journal journal;
  std::vector<bool> pending;         // per entry: its new version is complete
  std::vector<FileAsRead> read;      // per entry: the file in place, as read
  std::vector<std::string> changed;  // changed by another program since
  std::string refusal;               // for Recovery::refuse: the whole message
};

// Reads the journal and every file it names, and decides (decide_recovery)
// without changing a file. No journal: nothing waits, unless a whole journal
// stands beside its name (a run stopped just before its commit, whose blocks
// may be in the log): that update is discarded. A journal, a season file or
// a new version that cannot be read (for another reason than not being
// there) stops the run with season_file_io_error, every file kept.
InterruptedUpdate find_interrupted_update(FileSystem& files, const std::filesystem::path& folder);

// Where no journal waits, removes the new files that a task stopped before
// its commit left (a run's or an undo's), and says so once in a warning.
// Only a task that holds the lock alone may call it.
void clear_leftovers(FileSystem& files, const std::filesystem::path& folder, Warnings& warnings);

// Carries out what was found, before the season is read: completes or
// discards the update (a file to be replaced is replaced only while it is
// still the file read, or the task stops naming it) (cutting the log, open as `log`, back to its
// size before the update's blocks) and returns the console line that says so
// ("" when nothing waited), or raises interrupted_update_conflict, every
// file kept for finishing by hand.
std::string recover_season(FileSystem& files, const std::filesystem::path& folder,
                           const InterruptedUpdate& update, FileHandle log, Warnings& warnings);

}  // namespace shootout
