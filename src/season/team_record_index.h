#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "season/edited_file.h"

namespace shootout {

// The standings lines of one team block: its 1st, 2nd and 5th lines, and
// their texts as read. A line is no line when the block ends before it.
struct TeamRecordLines {
  std::array<EditedFile::Line, 3> lines{};
  std::array<std::string_view, 3> texts{};
};

inline constexpr std::int32_t kMaxTeams = 30;
inline constexpr std::size_t kTeamBlockLines = 125;

// Slot t holds team t's record lines once its block has begun; slot 0 and
// the slots of absent teams stay empty (all members null).
struct TeamRecordTable {
  std::array<TeamRecordLines, kMaxTeams + 1> slots{};
  bool has_team(std::int32_t t) const {
    return t >= 1 && t <= kMaxTeams && static_cast<bool>(slots[t].lines[0]);
  }
};

// The line of teams.lgs, from 1, that holds line `line` (from 1) of team
// `team`'s block.
inline std::int64_t record_line_in_file(std::int32_t team, int line) {
  return static_cast<std::int64_t>(team - 1) * static_cast<std::int64_t>(kTeamBlockLines) + line;
}

// Indexes the loaded teams.lgs: team t's block is lines 125 * (t - 1) + 1
// onwards. Blocks after the 30th are not indexed.
TeamRecordTable index_team_records(const EditedFile& team_lines);

}  // namespace shootout
