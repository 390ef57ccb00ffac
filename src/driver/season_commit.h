#pragma once

#include <filesystem>
#include <ostream>
#include <vector>

#include "season/line_list.h"

namespace shootout {

struct KeptFile {
  const char* name;
  const LineList* list;
};

// Writes the kept files back so that the set of them is always wholly the
// old season or wholly the new one. Each file is first written in full to a
// new file beside it and synced ("Updating <name>" is printed for each, in
// the order given); the console is flushed, and a journal naming each file's
// content before and after the update is then synced, which is the moment
// of commit; the new files
// are renamed over the originals in the order given, and the journal is
// removed. A season file that is a symbolic link keeps its link: its new
// version is written beside the file the link resolves to and renamed over
// that file. A failure before the commit removes the new files and leaves
// the season as it was; every failure raises season_file_io_error naming
// the file and the system's error.
void commit_season(const std::filesystem::path& folder, const std::vector<KeptFile>& files,
                   std::ostream& console);

// Run before the season is read, when an earlier run left a journal. Each
// file's state decides (decide_recovery): where every file can hold its new
// content, the update is completed; where none holds it yet, the update is
// discarded and the season goes on as it stands (the console names the files
// that another program changed since); otherwise, and for a journal that
// cannot be read, nothing is changed and interrupted_update_conflict is
// raised, every file kept for finishing by hand. Files left by a run
// stopped before its commit are removed.
void recover_season(const std::filesystem::path& folder, std::ostream& console);

}  // namespace shootout
