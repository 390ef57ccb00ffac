/*
 * Walks the loaded teams.lgs in 125-line blocks, keeping for each of up to 30 teams the line
 * handles and texts of its block's 1st, 2nd and 5th lines.
 */
#include "season/team_record_index.h"

#include "base/take_line.h"

namespace shootout {

TeamRecordTable index_team_records(const EditedFile& team_lines) {
  TeamRecordTable table;
  std::size_t block_line = 1;
  std::int32_t team = 1;
  const std::string_view bytes = team_lines.loaded();
  for (const char *at = bytes.data(), *const stop = at + bytes.size();
       at != stop && team <= kMaxTeams;) {
    const std::string_view line = take_line(at, stop);
    TeamRecordLines& record = table.slots[static_cast<std::size_t>(team)];
    // For every other line of the block, which is 3, and that line is not kept.
    const std::size_t which = block_line == 1 ? 0 : block_line == 2 ? 1 : block_line == 5 ? 2 : 3;
    if (which < 3) {
      record.lines[which] = team_lines.line_of(line);
      record.texts[which] = line;
    }
    if (++block_line > kTeamBlockLines) {
      block_line = 1;
      ++team;
    }
  }
  return table;
}

}  // namespace shootout
