#include "season/game_report_reader.h"

#include "driver/run_failure.h"
#include "season/number_scan.h"

namespace shootout {

namespace {

// Lines of a tied report's roster block, counted after the score line.
constexpr std::size_t kBlockLines = 54;
// The name field of a roster line: from the third character, at most 23
// characters, or to the end of a shorter line.
constexpr std::size_t kNameField = 23;

// Where a roster's names stand among the 54 lines after the score line
// (block[0] is the first line after it).
constexpr std::size_t kFirstSkaters = 9, kFirstGoalies = 28, kSecondSkaters = 33,
                      kSecondGoalies = 52;

template <std::size_t N>
void read_roster(const PlayerRegistry& registry, const LineNode* const* block,
                 std::size_t first_line, std::array<std::int32_t, N>& roster) {
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view line = block[first_line + i]->text;
    roster[i] = find_player(registry, line.size() > 2 ? line.substr(2, kNameField)
                                                      : std::string_view{});
  }
}

}  // namespace

TieGameTable make_tie_game_table() {
  return TieGameTable(static_cast<std::size_t>(kMaxGameNumber) + 1);
}

ScoreLine scan_score_line(std::string_view line) {
  ScoreLine out;
  bool in_first_name = true, in_first_score = false;
  bool in_second_name = false, in_second_score = false;
  std::int64_t first = 0, second = 0;
  bool first_seen = false, second_seen = false;
  bool first_ok = true, second_ok = true;
  auto accumulate = [](std::int64_t& value, bool& ok, int digit) {
    value = value * 10 + digit;
    if (value > INT32_MAX) {
      ok = false;
      value = INT32_MAX;  // keeps the arithmetic bounded
    }
  };
  for (char c : line) {
    if (!is_digit(c)) {
      if (in_first_name) {
        out.first_team_name += c;
      } else if (in_second_name) {
        out.second_team_name += c;
      }
      in_first_score = in_second_score = false;
      if (c == ',') in_second_name = true;
      continue;
    }
    const int d = c - '0';
    if (in_first_score) accumulate(first, first_ok, d);
    if (in_first_name) {
      first = d;
      first_seen = true;
      in_first_name = false;
      in_first_score = true;
    }
    if (in_second_score) accumulate(second, second_ok, d);
    if (in_second_name) {
      second = d;
      second_seen = true;
      second_ok = true;
      in_second_name = false;
      in_second_score = true;
    }
  }
  if (first_seen && first_ok) out.first_score = static_cast<std::int32_t>(first);
  if (second_seen && second_ok) {
    out.second_score = static_cast<std::int32_t>(second);
  }
  return out;
}

std::optional<std::int32_t> report_header_number(std::string_view line) {
  if (line.empty() || line[0] != '#' || (line.size() > 1 && line[1] == '#')) {
    return std::nullopt;
  }
  std::size_t pos = 1;
  std::int32_t number = 0;
  if (!scan_int(line, pos, number) || number < 1 || number > kMaxGameNumber) {
    return std::nullopt;
  }
  return number;
}

void load_reports(std::string content, const PlayerRegistry& registry,
                  LineList& report_lines, TieGameTable& tie_game_table) {
  // One pass, a line at a time: each report's lines are read while they are
  // at hand.
  report_lines.begin_load(std::move(content));
  while (const LineNode* line = report_lines.load_line()) {
    const std::optional<std::int32_t> number = report_header_number(line->text);
    if (!number) continue;
    // The line after a header is its score line, never a header itself.
    LineNode* score_line = report_lines.load_line();
    if (score_line == nullptr) break;
    ScoreLine scanned = scan_score_line(score_line->text);
    if (!scanned.first_score || !scanned.second_score ||
        *scanned.first_score != *scanned.second_score) {
      continue;
    }
    // The roster block is the report's: no line of it is a header.
    const LineNode* block[kBlockLines];
    for (const LineNode*& block_line : block) {
      block_line = report_lines.load_line();
      if (block_line == nullptr) {
        abort_invalid(kReportsFile, report_lines.size(),
                      "file ends inside the roster block of tied game " +
                          std::to_string(*number));
      }
    }
    auto game = std::make_unique<TieGame>();
    game->game_number = *number;
    game->score_line = score_line;
    game->first_team_name = std::move(scanned.first_team_name);
    game->second_team_name = std::move(scanned.second_team_name);
    trim_name(game->first_team_name);
    trim_name(game->second_team_name);
    read_roster(registry, block, kFirstSkaters, game->first_team_skaters);
    read_roster(registry, block, kFirstGoalies, game->first_team_goalies);
    read_roster(registry, block, kSecondSkaters, game->second_team_skaters);
    read_roster(registry, block, kSecondGoalies, game->second_team_goalies);
    tie_game_table[static_cast<std::size_t>(*number)] = std::move(game);
  }
}

}  // namespace shootout
