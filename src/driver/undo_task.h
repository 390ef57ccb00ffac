#pragma once

#include "driver/run_state.h"

namespace shootout {

// The exit status of an undo that finds no run to undo.
inline constexpr int kNothingToUndo = 3;

// Puts the season back as it was before the last run that changed it: takes
// the run's lock and deals with an interrupted update as a run does, then
// checks that each season file still holds what that run wrote and each kept
// file what it replaced, and commits the kept versions back like a run's
// update (the record goes with it, and a block saying which games are tied
// again joins the log). Anything changed since is refused with
// undo_refused, nothing written. A dry run says what it would restore or
// refuse. Returns whether there was a run to undo: with no record, nothing
// is written.
bool undo_last_run(RunState& run);

}  // namespace shootout
