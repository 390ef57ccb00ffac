#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "season/edited_file.h"
#include "season/player_registry.h"
#include "season/warning_kind.h"

namespace shootout {

inline constexpr std::int32_t kMaxGameNumber = 3999;

// Lines of a tied report's roster block, counted after the score line.
inline constexpr std::size_t kRosterBlockLines = 54;
// Where a roster's names stand among the 54 lines after the score line
// (index 0 is the first line after it).
inline constexpr std::size_t kFirstSkaters = 9, kFirstGoalies = 28, kSecondSkaters = 33,
                             kSecondGoalies = 52;
// The name field of a roster line: from the third character, at most 23
// characters, or to the end of a shorter line.
inline constexpr std::size_t kNameField = 23;
inline std::string_view roster_name_field(std::string_view line) {
  return line.size() > 2 ? line.substr(2, kNameField) : std::string_view{};
}

// A game whose report records a tie: both teams' names and rosters (as
// player indexes) and the report line that holds its score.
struct TieGame {
  std::int32_t game_number = 0;
  std::string first_team_name;
  std::string second_team_name;
  std::array<std::int32_t, 18> first_team_skaters{};
  std::array<std::int32_t, 18> second_team_skaters{};
  std::array<std::int32_t, 2> first_team_goalies{};
  std::array<std::int32_t, 2> second_team_goalies{};
  EditedFile::Line score_line;  // in reports.lgs
};

// Slot n holds the tied game whose report header carries n.
using TieGameTable = std::vector<std::unique_ptr<TieGame>>;
TieGameTable make_tie_game_table();

struct ScoreLine {
  std::string first_team_name;  // untrimmed
  std::string second_team_name;
  std::optional<std::int32_t> first_score;  // none: no digits, or too large
  std::optional<std::int32_t> second_score;
};

// Splits a report score line such as "Riverton 3 , Lakeside 3" into names
// and scores, in one walk over its bytes (line end included):
// - the first name is every byte before the first digit, a comma included
//   ("St. Paul, MN 2 , Duluth 2" names "St. Paul, MN ");
// - each score is a run of digits, begun by the first digit after its name;
//   what follows the first score up to the comma is passed over;
// - the second name runs from the comma after the first score to the next
//   digit; the rest of the line (" (SO)", the line end) is passed over;
// - a comma after the second score starts the second name again: its bytes
//   are added to it, and the next digits replace the second score
//   ("A 1 , B 2 , C 5" gives " B  C " and 5);
// - a comma before any digit leaves both names being read, so the first
//   digit begins both scores ("Riverton , Lakeside 3": 3 and 3, the second
//   name empty);
// - a team with no digit, or with a score above INT32_MAX, has no score.
ScoreLine scan_score_line(std::string_view line);

// The game number of a report's or a box score's header ("#" followed by a
// number of 1 to 3999, white space before it allowed; not "##"), or none for
// an ordinary line. The one reader of "#N" headers.
std::optional<std::int32_t> game_header_number(std::string_view line);

// A report as the file holds it: its header's number and the score line
// that follows the header.
struct ReportHead {
  std::int32_t number = 0;
  std::string_view score_line;
  std::size_t score_line_number = 0;  // the file's line number of the score line
};
// The next report from `at`: the next header that a score line follows.
// `line_number` counts the lines taken, the file's first being 1. The one
// walk of reports.lgs, for a run and for the record page.
std::optional<ReportHead> next_report(const char*& at, const char* stop, std::size_t& line_number);
// Takes the lines of the roster block that follows a score line, at most
// kRosterBlockLines of them; how many there were, fewer when the file ends.
std::size_t take_roster_block(const char*& at, const char* stop,
                              std::array<std::string_view, kRosterBlockLines>& block,
                              std::size_t& line_number);

// Reads reports.lgs: the file goes to `lines`, and every report
// whose score line (the line after its header) is tied becomes a TieGame in
// the slot of its number, a later report of the same number replacing an
// earlier one. The rosters are read from the 54 lines after the score line,
// each name found among the players. A file that ends inside such a block
// is a failure.
// A game number that heads two reports, or two box scores: the lines (from
// 1) of its first two headers. Which of the two is the game's cannot be
// told, so nothing is written into either.
struct NumberTwice {
  std::int32_t game = 0;
  std::size_t first_line = 0, second_line = 0;
};

struct GameReports {
  EditedFile lines;  // reports.lgs
  TieGameTable tie_games = make_tie_game_table();
  // Slot n: a report is headed #n (a header and its score line), tied or not.
  std::vector<bool> reported = std::vector<bool>(kMaxGameNumber + 1, false);
  std::vector<NumberTwice> twice;  // in the order the second headers come
};
// A roster name of a tied report that matches no player is warned of, with
// its line and the player who takes its place.
GameReports load_reports(FileBytes content, const PlayerRegistry& registry, Warnings& warnings);

}  // namespace shootout
