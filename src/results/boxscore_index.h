#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "season/line_list.h"

namespace shootout {

// Finds a game's box score header without walking boxscores.lgs from the top
// for every settled game. Built once, after loading; it stays right because
// no line inserted or rewritten later begins with "#".
class BoxscoreIndex {
 public:
  // Indexes the first header line of each game number.
  static BoxscoreIndex of(const LineList& boxscores);
  // The game's header line, or null when there is none.
  LineNode* header(std::int32_t game_number) const;

 private:
  std::vector<LineNode*> headers_;  // slot n: the first header of game n
};

// Whether the line is the header of the given game: "#", then that number.
bool is_boxscore_header(std::string_view line, std::int32_t game_number);

}  // namespace shootout
