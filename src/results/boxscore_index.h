#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "season/edited_file.h"

namespace shootout {

// Finds a game's box score header without walking boxscores.lgs from the top
// for every settled game. Built once, after loading; it stays right because
// no line inserted or rewritten later begins with "#".
class BoxscoreIndex {
 public:
  // Indexes the first header line of each game number.
  static BoxscoreIndex of(const EditedFile& boxscores);
  // The game's header line, or no line when there is none.
  EditedFile::Line header(std::int32_t game_number) const;

 private:
  std::vector<EditedFile::Line> headers_;  // slot n: the first header of game n
};

// Whether the line is the header of the given game: "#", then that number.
bool is_boxscore_header(std::string_view line, std::int32_t game_number);

}  // namespace shootout
