#include "driver/tie_game_settling.h"

#include <algorithm>
#include <string>

#include "base/decimal.h"
#include "results/schedule_entry.h"
#include "results/settled_game_edits.h"
#include "results/standings_update.h"
#include "season/failure_kind.h"
#include "season/season_files.h"
#include "season/warning_kind.h"
#include "shootout/shootout_sequence.h"

namespace shootout {

namespace {

// Settles one tied game: the shootout, then the game's results in the season
// and the log.
void settle_game(RunState& run, const ScheduleEntry& entry) {
  const TieGame& game = *entry.tie_game;
  const std::string teams = game.first_team_name + " and " + game.second_team_name + "\n";
  run.console << "Found tie game between " << teams;
  const ShootoutResult result = play_game_shootout(run.season.players, game, run.random);
  run.console << "Successful shootout between " << teams;
  // A dry run shows what it would record.
  if (run.dry_run) run.console << "  " << result.win_line;
  const ScoreLines lines = compose_score_lines(entry, game, result.winner);
  update_standings(run.season.standings, run.season.team_record_table, entry.month,
                   entry.first_team, entry.second_team, result.winner);
  if (!run.dry_run) {
    append_log_block(run.produced.log_text, entry, lines.report_line, result);
    run.produced.settled_games.push_back(
        {entry.game_number, game.first_team_name, game.second_team_name});
  }
  replace_score_lines(game, entry, lines, run.season.report_lines, run.season.schedule_lines);
  insert_shootout_section(run.season.boxscore_lines, run.season.boxscore_index, entry.game_number,
                          result, run.warnings);
}

// "schedule.lgs line <n>: <what>" for game `game`'s date line (0) or score
// line (1).
std::string schedule_line(const ScheduleEntry& entry, int which) {
  std::string text = std::string(kScheduleFile) + " line ";
  return append_decimal(text, 2 * static_cast<std::int64_t>(entry.game_number) - 1 + which)
      .append(": ");
}

std::string game_text(std::int32_t game_number) {
  std::string text = "game ";
  return append_decimal(text, game_number);
}

// Says what the scan passes over or takes by its fixed rules in an entry.
void warn_about_entry(RunState& run, const ScheduleEntry& entry) {
  Warnings& warnings = run.warnings;
  if (!entry.date_read || !entry.score_read) {
    warnings.add(WarningKind::schedule_unreadable,
                 schedule_line(entry, entry.date_read ? 1 : 0) + "the " +
                     (entry.date_read ? "score line of " : "date line of ") +
                     game_text(entry.game_number) + " does not hold " +
                     (entry.date_read ? "two scores" : "five numbers (day, month, year, teams)") +
                     "; the game is passed over");
    return;
  }
  if (entry.month < 1 || entry.month > 12) {
    std::string text = schedule_line(entry, 0) + "the date of " + game_text(entry.game_number);
    append_decimal(text.append(" has month "), entry.month)
        .append("; if settled, the game counts in the standings as one outside May to September");
    warnings.add(WarningKind::month_out_of_range, text);
  }
  const bool tied_in_schedule = entry.first_score == entry.second_score;
  const std::size_t slot = static_cast<std::size_t>(entry.game_number);
  const bool reported = slot < run.season.reported_games.size() && run.season.reported_games[slot];
  // A game without a report has not been played yet: only a report that
  // says otherwise is a disagreement.
  if (tied_in_schedule && entry.tie_game == nullptr && reported) {
    warnings.add(WarningKind::tie_disagrees,
                 schedule_line(entry, 1) + game_text(entry.game_number) +
                     " is tied in the schedule but not in its report; it is not settled");
  } else if (!tied_in_schedule && entry.tie_game != nullptr) {
    warnings.add(WarningKind::tie_disagrees,
                 schedule_line(entry, 1) + game_text(entry.game_number) +
                     " is tied in its report but not in the schedule; it is not settled");
  }
}

}  // namespace

std::int64_t settle_tied_games(RunState& run) {
  std::int64_t settled = 0;
  const std::string_view schedule = run.season.schedule_lines.loaded();
  std::int32_t game_number = 0;
  std::int64_t tied_with_goals = 0;  // tied games the schedule says were played
  const char* at = schedule.data();
  const char* const stop = at + schedule.size();
  while (const std::optional<ScheduleLines> lines = take_schedule_lines(at, stop)) {
    if (++game_number > kMaxGameNumber) break;
    ScheduleEntry entry = read_schedule_entry(game_number, lines->date_line, lines->score_line);
    entry.score_line = run.season.schedule_lines.line_of(lines->score_line);
    entry.tie_game = run.season.tie_game_table[static_cast<std::size_t>(game_number)].get();
    warn_about_entry(run, entry);
    if (entry.date_read && entry.score_read && entry.first_score == entry.second_score &&
        entry.first_score > 0) {
      ++tied_with_goals;
    }
    if (!qualifies(entry)) continue;
    // Said when the season was loaded.
    const std::vector<bool>& twice = run.season.numbers_twice;
    if (static_cast<std::size_t>(game_number) < twice.size() &&
        twice[static_cast<std::size_t>(game_number)]) {
      continue;
    }
    ++settled;
    try {
      settle_game(run, entry);
    } catch (RunFailure& failure) {
      failure.set_game(game_number);  // for the reason on standard error
      throw;
    }
  }
  // Tied reports of games the schedule does not reach.
  for (std::size_t n = static_cast<std::size_t>(game_number) + 1;
       n < run.season.tie_game_table.size(); ++n) {
    if (run.season.tie_game_table[n] == nullptr) continue;
    run.warnings.add(WarningKind::tie_disagrees,
                     std::string(kReportsFile) + ": " + game_text(static_cast<std::int32_t>(n)) +
                         " is tied in its report but has no schedule entry; it is not settled");
  }
  // A reports file emptied, cut short or overwritten holds no report at
  // all: the played tied games are then passed over without a word above.
  if (tied_with_goals > 0 &&
      std::none_of(run.season.reported_games.begin(), run.season.reported_games.end(),
                   [](bool r) { return r; })) {
    std::string text =
        std::string(kReportsFile) + " holds no game report, while " + kScheduleFile + " records ";
    append_decimal(text, tied_with_goals)
        .append(tied_with_goals == 1 ? " tied game" : " tied games")
        .append(" with goals scored; none is settled. Is reports.lgs the league's, and whole?");
    run.warnings.add(WarningKind::reports_without_report, text);
  }
  // The standings lines take their numbers once, after the last game.
  write_standings(run.season.standings, run.season.team_record_table, run.season.team_lines);
  return settled;
}

}  // namespace shootout
