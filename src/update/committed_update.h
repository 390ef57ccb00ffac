#pragma once

#include <filesystem>
#include <vector>

#include "base/file_system.h"
#include "update/journal.h"

namespace shootout {

// What is left of an update once its journal is committed, done by the run
// that committed it or, should that run stop, by the next one. Each failure
// raises season_file_io_error saying that the season was updated in part:
// the journal stays, and the next run takes up where this one stopped.

// Renames the new versions of the entries that `pending` marks over their
// files, and makes the renames durable.
void put_new_versions_in_place(FileSystem& files, const std::filesystem::path& folder,
                               const Journal& journal, const std::vector<bool>& pending);

// Carries out the journal's history step, then removes the journal. For
// keep, the run's record takes the place of the one before, whose kept
// files then go; for restore, the record goes, and then its kept files. A
// record never names files that are not there.
void clear_away(FileSystem& files, const std::filesystem::path& folder, const Journal& journal);

}  // namespace shootout
