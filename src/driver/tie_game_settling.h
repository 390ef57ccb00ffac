#pragma once

#include <cstdint>

#include "driver/run_state.h"

namespace shootout {

// Walks schedule_lines two lines per game and settles every qualifying game
// in schedule order: shooting orders, shootout, new score lines, standings,
// log block, replaced score lines, box score section; then writes the
// changed standings lines. Returns how many games it settled.
std::int64_t settle_tied_games(RunState& run);

}  // namespace shootout
