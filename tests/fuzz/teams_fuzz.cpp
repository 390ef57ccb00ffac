// teams.lgs index: any input is kept byte for byte, and each indexed team
// points at lines 1, 2 and 5 of its own 125-line block.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "season/team_record_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  shootout::EditedFile lines;
  lines.load(shootout::FileBytes(content));
  const shootout::TeamRecordTable table = shootout::index_team_records(lines);
  FUZZ_CHECK(lines.joined() == content);
  // Each line's number, by where it begins.
  std::map<std::uint32_t, std::size_t> position;
  std::size_t n = 0;
  for (std::optional<shootout::EditedFile::Place> at =
           shootout::EditedFile::Place{lines.first_line()};
       at && at->line; at = lines.next(*at)) {
    position[at->line.at] = n++;
  }
  FUZZ_CHECK(!table.has_team(0) && !table.slots[0].lines[0]);
  for (std::int32_t t = 1; t <= shootout::kMaxTeams; ++t) {
    const shootout::TeamRecordLines& r = table.slots[static_cast<std::size_t>(t)];
    const std::size_t first = 125 * static_cast<std::size_t>(t - 1);
    for (const auto& [which, offset] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 4}}) {
      const shootout::EditedFile::Line line = r.lines[static_cast<std::size_t>(which)];
      FUZZ_CHECK(!line || position.at(line.at) == first + static_cast<std::size_t>(offset));
      FUZZ_CHECK(!line || r.texts[static_cast<std::size_t>(which)] == lines.text(line));
    }
  }
  return 0;
}
