#include "results/boxscore_index.h"

#include "base/number_scan.h"
#include "results/boxscore_line.h"
#include "season/game_report_reader.h"

namespace shootout {

bool is_boxscore_header(std::string_view line, std::int32_t game_number) {
  return game_header_number(line) == game_number;
}

BoxscoreIndex BoxscoreIndex::of(const EditedFile& boxscores) {
  BoxscoreIndex index;
  std::vector<Entry>& entries = index.entries_;
  entries.assign(static_cast<std::size_t>(kMaxGameNumber) + 1, Entry{});
  // The box score whose anchor is being looked for, with the "-" lines seen
  // since its header; the seventh is followed by the anchor.
  Entry* open = nullptr;
  int dashes = 0;
  const std::string_view bytes = boxscores.loaded();
  std::int32_t game = 0;
  // Slot n: the line of the first header #n, until it is found twice.
  std::vector<std::size_t> first_header(entries.size(), 0);
  std::size_t line_number = 0;
  for (const char *at = bytes.data(), *const stop = at + bytes.size(); at != stop;) {
    const BoxscoreLine line = take_boxscore_line(at, stop, game);
    ++line_number;
    if (line.is_header) {
      // A box score that meets the next header before its anchor is left to
      // the walk over the lines as they stand.
      open = nullptr;
      const std::size_t slot = static_cast<std::size_t>(game);
      Entry& entry = entries[slot];
      if (!entry.header) {
        entry.header = boxscores.line_of(line.text);
        first_header[slot] = line_number;
        open = &entry;
        dashes = 0;
      } else if (first_header[slot] != 0) {
        index.twice_.push_back({game, first_header[slot], line_number});
        first_header[slot] = 0;  // said once
      }
      continue;
    }
    if (open == nullptr) continue;
    if (dashes < 7) {
      dashes += line.text[0] == '-' ? 1 : 0;
    } else if (!is_digit(line.text[0])) {
      open->anchor = boxscores.line_of(line.text);
      open = nullptr;
    }
  }
  return index;
}

BoxscoreIndex::Entry BoxscoreIndex::entry(std::int32_t game_number) const {
  if (game_number < 1 || game_number > kMaxGameNumber || entries_.empty()) return {};
  return entries_[static_cast<std::size_t>(game_number)];
}

}  // namespace shootout
