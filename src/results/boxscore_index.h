#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "season/edited_file.h"
#include "season/game_report_reader.h"

namespace shootout {

// Finds a game's box score header, and the line its shootout section goes
// after, without walking boxscores.lgs for every settled game. Built once,
// in one walk over the lines read; the headers stay right because no line
// inserted or rewritten later begins with "#".
class BoxscoreIndex {
 public:
  struct Entry {
    EditedFile::Line header;  // the first header of the game, or no line
    // The first line after the header's seventh "-" line that does not
    // begin with a digit, when it comes before any other header: the line
    // the section goes after while the lines up to it are as read. No line
    // for a box score that ends or meets another header before it.
    EditedFile::Line anchor;
  };

  static BoxscoreIndex of(const EditedFile& boxscores);
  // The game's entry; no header when there is none.
  Entry entry(std::int32_t game_number) const;
  // The game numbers that head two box scores.
  const std::vector<NumberTwice>& twice() const { return twice_; }

 private:
  std::vector<Entry> entries_;  // slot n: game n
  std::vector<NumberTwice> twice_;
};

// Whether the line is the header of the given game: "#", then that number.
bool is_boxscore_header(std::string_view line, std::int32_t game_number);

}  // namespace shootout
