#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_system.h"
#include "driver/journal.h"
#include "driver/recovery_plan.h"
#include "driver/undo_record.h"

namespace shootout {

struct KeptFile {
  const char* name;
  std::string_view loaded;               // the content read, which the new one replaces
  std::vector<std::string_view> pieces;  // the new content, in order
  // The file's content now, where it is not `loaded` (an undo writes back
  // kept content); none: `loaded`.
  const Digest* current = nullptr;
};

// What an update adds beside the season files, committed with them: its
// blocks for the log, and its step in the run history.
struct UpdateHistory {
  FileHandle log = -1;          // the log, open for appending; none: no blocks
  std::string_view log_blocks;  // appended and synced just before the commit
  HistoryStep step = HistoryStep::none;
  // keep: this run's record (its files are filled in here); restore: the
  // record being undone.
  UndoRecord* record = nullptr;
  std::uint64_t previous_generation = 0;  // keep: the record replaced, 0 for none
};

// Writes the kept files back so that the set of them is always wholly the
// old season or wholly the new one. Each file is first written in full to a
// new file beside it and synced ("Updating <name>" is printed for each, in
// the order given); the console is flushed, and a journal naming each file's
// content before and after the update is then synced, which is the moment
// of commit; the new files are renamed over the originals in the order
// given, and the journal is removed. A season file that is a symbolic link
// keeps its link: its new version is written beside the file the link
// resolves to and renamed over that file. A failure before the commit
// removes the new files and leaves the season as it was; a failure after it
// says that the season was updated in part and that the next run completes
// the update. New versions that a run stopped before its commit left are
// removed just before this run writes its own. Every failure raises
// season_file_io_error naming the file and the system's error.
//
// The history is part of the commit. For keep, each file's current content
// is linked (or, where no link can be made, copied) into the undo folder as
// "<name>.<generation>" and the new record written beside the old one
// before the journal; the renames then put the record in place and remove
// the kept files of the record it replaces. For restore, the renames remove
// the record and its kept files. The log's blocks are appended and synced
// after the journal is written beside its name and before it takes it, with
// the log's size in the journal: an update that does not commit cuts the log
// back, here or in the next run, so the log never shows a result the season
// does not hold.
void commit_season(FileSystem& files, const std::filesystem::path& folder,
                   const std::vector<KeptFile>& kept, const UpdateHistory& history,
                   std::ostream& console);

// What an earlier run's journal leaves to do, found by reading alone.
struct InterruptedUpdate {
  bool waiting = false;   // a journal was found
  bool prepared = false;  // only beside its name: the update never committed
  Recovery action = Recovery::discard;
  Journal journal;
  std::vector<bool> pending;         // per entry: its new version is complete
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

// Carries out what was found, before the season is read: completes or
// discards the update (cutting the log, open as `log`, back to its size
// before the update's blocks), saying so on the console, or raises
// interrupted_update_conflict, every file kept for finishing by hand.
void recover_season(FileSystem& files, const std::filesystem::path& folder,
                    const InterruptedUpdate& update, FileHandle log, std::ostream& console);

// Where the content of a season file lives: its name, or for a symbolic link
// the absolute path of the file it resolves to. A link that cannot be
// resolved stops the run.
std::filesystem::path content_location(FileSystem& files, const std::filesystem::path& folder,
                                       const std::string& name);

}  // namespace shootout
