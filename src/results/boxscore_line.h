#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/take_line.h"
#include "season/game_report_reader.h"

namespace shootout {

// A line of boxscores.lgs and the box score it stands in: the one whose
// header ("#", then the game's number) came last, or none (0) before the
// first header. Both the run and the record page read box scores this way.
struct BoxscoreLine {
  std::string_view text;
  std::int32_t game = 0;
  bool is_header = false;
};

// Takes the line at `at`, which must not be `stop`, as take_line does;
// `game` carries the box score from one line to the next, starting at 0.
// Inline, as it runs once a line.
inline BoxscoreLine take_boxscore_line(const char*& at, const char* stop, std::int32_t& game) {
  const std::string_view text = take_line(at, stop);
  // Only a line that begins with '#' can be a header.
  const std::optional<std::int32_t> number =
      text[0] == '#' ? game_header_number(text) : std::nullopt;
  if (number) game = *number;
  return {text, game, number.has_value()};
}

}  // namespace shootout
