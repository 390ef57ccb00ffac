#include "season/team_record_index.h"

namespace shootout {

TeamRecordTable index_team_records(const LineList& team_lines) {
  TeamRecordTable table;
  std::size_t block_line = 1;
  std::int32_t team = 1;
  for (LineNode* node = team_lines.head(); node != nullptr && team <= kMaxTeams;
       node = team_lines.next(node)) {
    TeamRecordLines& record = table.slots[static_cast<std::size_t>(team)];
    if (block_line == 1) record.line1 = node;
    if (block_line == 2) record.line2 = node;
    if (block_line == 5) record.line5 = node;
    if (++block_line > kTeamBlockLines) {
      block_line = 1;
      ++team;
    }
  }
  return table;
}

}  // namespace shootout
