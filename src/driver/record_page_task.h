#pragma once

#include "driver/run_state.h"

namespace shootout {

inline constexpr const char* kRecordPageFile = "shootout-stats.html";

// Makes the season's shootout record page: takes the run's lock, refuses
// while an interrupted update waits, reads the season (changing none of
// its files), says on the console what it counted and writes the page
// whole into the league's folder (a temporary file, synced, renamed over
// the old page). A dry run prints the summary and writes nothing. Games
// not counted are warned of. A failure raises RunFailure and leaves the
// old page as it was.
void make_record_page(RunState& run);

}  // namespace shootout
