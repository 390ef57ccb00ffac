#pragma once

#include <array>
#include <cstdint>

#include "season/line_list.h"

namespace shootout {

// The standings lines of one team block: its 1st, 2nd and 5th lines. A
// member is null when the block ends before that line.
struct TeamRecordLines {
  LineNode* line1 = nullptr;
  LineNode* line2 = nullptr;
  LineNode* line5 = nullptr;
};

inline constexpr std::int32_t kMaxTeams = 30;
inline constexpr std::size_t kTeamBlockLines = 125;

// Slot t holds team t's record lines once its block has begun; slot 0 and
// the slots of absent teams stay empty (all members null).
struct TeamRecordTable {
  std::array<TeamRecordLines, kMaxTeams + 1> slots{};
  bool has_team(std::int32_t t) const {
    return t >= 1 && t <= kMaxTeams && slots[t].line1 != nullptr;
  }
};

// The line of teams.lgs, from 1, that holds line `line` (from 1) of team
// `team`'s block.
inline std::int64_t record_line_in_file(std::int32_t team, int line) {
  return static_cast<std::int64_t>(team - 1) * static_cast<std::int64_t>(kTeamBlockLines) + line;
}

// Indexes the loaded teams.lgs: team t's block is lines 125 * (t - 1) + 1
// onwards. Blocks after the 30th are not indexed.
TeamRecordTable index_team_records(const LineList& team_lines);

}  // namespace shootout
