/*
 * Reads a box score's shootout section back and checks it against the report's settled score.
 * read_section strips the line ends, finds the winner from the score, parses "<winner> win
 * <w>-<l>" with read_win_score, then parses both logs with read_shot_log into one attempts vector,
 * the first team's entries first. Last, it compares each side's goals with the win line. The first
 * check that fails returns its reason at once; an empty string means the section agrees.
 */
#include "results/shootout_section.h"

#include "base/decimal.h"
#include "base/number_scan.h"

namespace shootout {

namespace {

std::string_view without_line_end(std::string_view line) {
  return line.substr(0, line.size() - line_end_of(line).size());
}

constexpr std::string_view kGoal = ", goal;";
constexpr std::string_view kMiss = ", miss;";

// Reads "<team> - " and the log after it into `attempts`. An entry ends at
// the first ", goal;" or ", miss;" that is followed by a blank or the end
// of the line, so a name may hold commas and semicolons of its own.
bool read_shot_log(std::string_view line, std::string_view team, std::vector<ShotAttempt>& attempts,
                   std::string_view& sequence) {
  if (!line.starts_with(team) || !line.substr(team.size()).starts_with(" - ")) return false;
  const std::string_view log = line.substr(team.size() + 3);
  // After "<team> - " the log must open with the blank of its first entry, and the loop then reads
  // at least one entry or fails, so a log with no attempts cannot be read.
  if (log.empty() || log[0] != ' ') return false;
  sequence = log.substr(1);
  std::size_t at = 0;  // the blank that begins the next entry
  while (at < log.size()) {
    if (log[at] != ' ') return false;
    std::size_t end = at + 1;
    // A ", " that is not followed by ", goal;" or ", miss;" and then a blank or the line end is
    // part of the name: in " Ann, Jr., goal;" the comma after Ann is passed over and the shooter
    // is "Ann, Jr.".
    for (;; ++end) {
      end = log.find(", ", end);
      if (end == std::string_view::npos) return false;
      const std::string_view rest = log.substr(end);
      const bool goal = rest.starts_with(kGoal);
      if (!goal && !rest.starts_with(kMiss)) continue;
      // Both markers are seven bytes, so kGoal's size serves for a miss too; a trailing blank
      // fails in the next round, as no marker follows it.
      const std::size_t next = end + kGoal.size();
      if (next != log.size() && log[next] != ' ') continue;
      attempts.push_back({log.substr(at + 1, end - at - 1), goal});
      at = next;
      break;
    }
  }
  return true;
}

std::int32_t goals_of(const std::vector<ShotAttempt>& attempts, std::size_t from, std::size_t to) {
  std::int32_t goals = 0;
  for (std::size_t i = from; i < to; ++i) goals += attempts[i].goal ? 1 : 0;
  return goals;
}

// "<w>-<l>" and nothing after it.
bool read_win_score(std::string_view text, std::int32_t& won, std::int32_t& lost) {
  std::size_t at = 0;
  // Only a digit may start each number, and nothing may follow the losses: "3-2" gives 3 and 2,
  // while "3-2 " and "3--2" fail.
  if (text.empty() || !is_digit(text[0]) || !scan_int(text, at, won)) return false;
  if (at >= text.size() || text[at] != '-' || at + 1 >= text.size() || !is_digit(text[at + 1])) {
    return false;
  }
  ++at;
  return scan_int(text, at, lost) && at == text.size();
}

}  // namespace

bool begins_section(std::string_view title, std::string_view rule) {
  return without_line_end(title) == kSectionTitle && rule.starts_with(kSectionRule);
}

std::string read_section(const SettledScore& score, std::string_view win_line,
                         std::string_view first_log, std::string_view second_log,
                         std::vector<ShotAttempt>& attempts, ReadSection& out) {
  // On a failure `attempts` may still hold the entries read before it.
  attempts.clear();
  out = ReadSection{};
  if (score.first_score == score.second_score) {
    return "its report's score line carries (SO), but its score is tied";
  }
  out.winner = score.first_score > score.second_score ? Side::first : Side::second;
  const std::string_view winner = out.winner == Side::first ? score.first_team : score.second_team;

  out.win_line = without_line_end(win_line);
  // The last " win " is taken, so a team name containing " win " still splits at the score.
  const std::size_t win_word = out.win_line.rfind(" win ");
  if (win_word == std::string_view::npos ||
      !read_win_score(out.win_line.substr(win_word + 5), out.winner_goals, out.loser_goals)) {
    return "its win line cannot be read";
  }
  if (out.win_line.substr(0, win_word) != winner) {
    std::string reason = "its win line names '";
    return reason.append(out.win_line.substr(0, win_word))
        .append("', but its report makes '")
        .append(winner)
        .append("' the winner");
  }
  if (out.winner_goals <= out.loser_goals) return "its win line's score is not a win";

  if (!read_shot_log(without_line_end(first_log), score.first_team, attempts, out.first_sequence)) {
    return std::string("its shot log of '").append(score.first_team).append("' cannot be read");
  }
  out.first_attempts = attempts.size();
  if (!read_shot_log(without_line_end(second_log), score.second_team, attempts,
                     out.second_sequence)) {
    return std::string("its shot log of '").append(score.second_team).append("' cannot be read");
  }
  const std::int32_t first = goals_of(attempts, 0, out.first_attempts);
  const std::int32_t second = goals_of(attempts, out.first_attempts, attempts.size());
  const bool first_won = out.winner == Side::first;
  if ((first_won ? first : second) != out.winner_goals ||
      (first_won ? second : first) != out.loser_goals) {
    // The goals are listed in log order, first team then second, while the win line gives the
    // winner's first.
    std::string reason = "its shot logs hold ";
    append_decimal(reason, first).append(" and ");
    append_decimal(reason, second).append(" goals, but its win line says ");
    append_decimal(reason, out.winner_goals).append("-");
    append_decimal(reason, out.loser_goals);
    return reason;
  }
  return {};
}

}  // namespace shootout
