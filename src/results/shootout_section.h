#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shootout/shootout_sequence.h"

namespace shootout {

// The first two lines of a shootout section in a box score, line ends aside.
inline constexpr std::string_view kSectionTitle = "Shootout";
inline constexpr std::string_view kSectionRule = "--------";

// Whether two lines (their line ends included or not) begin a shootout
// section: the title alone on its line, then a line that begins with the
// rule.
bool begins_section(std::string_view title, std::string_view rule);

// A settled game's score as its report gives it.
struct SettledScore {
  std::string_view first_team, second_team;  // trimmed
  std::int32_t first_score = 0, second_score = 0;
};

// One attempt of a shot log.
struct ShotAttempt {
  std::string_view shooter;
  bool goal = false;
};

// A shootout section read back and found to agree with its report.
struct ReadSection {
  Side winner = Side::first;
  std::int32_t winner_goals = 0, loser_goals = 0;
  std::string_view win_line;  // without its line end
  // The shot logs after "<team> - " and their first blank.
  std::string_view first_sequence, second_sequence;
  std::size_t first_attempts = 0;  // the first team's attempts lead `attempts`
};

// Reads the three lines that follow a section's title and rule (line ends
// included or not) and checks them against the report's score: the win line
// must be "<winner> win <w>-<l>" with the winner the score makes, each shot
// log "<team> - " and then " <name>, goal;" or " <name>, miss;" entries, and
// the goals of the logs must be the win line's. Returns why the section does
// not agree, or nothing when it does; `attempts` then holds both logs'
// attempts, the first team's first.
std::string read_section(const SettledScore& score, std::string_view win_line,
                         std::string_view first_log, std::string_view second_log,
                         std::vector<ShotAttempt>& attempts, ReadSection& out);

}  // namespace shootout
