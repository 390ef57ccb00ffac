#include "driver/tie_game_settling.h"

#include <algorithm>
#include <memory>
#include <string>

#include "base/decimal.h"
#include "base/run_failure.h"
#include "base/take_line.h"
#include "base/warnings.h"
#include "results/result_records.h"
#include "results/schedule_entry.h"
#include "results/standings_update.h"
#include "results/tie_game_scan.h"
#include "season/season_files.h"
#include "shootout/shootout_sequence.h"

namespace shootout {

namespace {

// What settling a game composes, its room reused from game to game.
struct GameTexts {
  std::string line;  // a console line
  ShootoutResult result;
  ScoreLines lines;
};

// Appends "<what> between <first team> and <second team>" as one console
// line.
void append_between(std::string& line, const char* what, const TieGame& game) {
  line.append(what)
      .append(" between ")
      .append(game.first_team_name)
      .append(" and ")
      .append(game.second_team_name)
      .append("\n");
}

void write_console(RunState& run, const std::string& text) {
  run.console.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Settles one tied game: the shootout, then the game's results in the season
// and the log. The texts in `room` are reused from game to game.
void settle_game(RunState& run, ScheduleEntry& entry, GameTexts& room) {
  std::string& line = room.line;
  ShootoutResult& result = room.result;
  ScoreLines& lines = room.lines;
  TieGame& game = *entry.tie_game;
  // The "Found" line goes out with the "Successful" one, in one write; a
  // shootout that fails has it written alone, before the failure is told.
  line.clear();
  append_between(line, "Found tie game", game);
  try {
    play_game_shootout(run.players, game, run.random, result);
  } catch (...) {
    write_console(run, line);
    throw;
  }
  append_between(line, "Successful shootout", game);
  write_console(run, line);
  // A dry run shows what it would record.
  if (run.dry_run) run.console << "  " << result.win_line;
  compose_score_lines(entry, game, result.winner, lines);
  update_standings(run.standings, run.team_record_table, entry.month, entry.first_team,
                   entry.second_team, result.winner);
  if (!run.dry_run) {
    append_log_block(run.log_text, entry, lines.report_line, result);
    run.settled_games.push_back({entry.game_number, game.first_team_name, game.second_team_name});
  }
  replace_score_lines(game, entry, lines, run.report_lines, run.schedule_lines);
  insert_shootout_section(run.boxscore_lines, run.boxscore_index, entry.game_number, result,
                          run.warnings);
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
  const bool reported = slot < run.reported_games.size() && run.reported_games[slot];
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

void scan_schedule(RunState& run) {
  GameTexts room;
  // The log's blocks are built in one string. Room for a usual block per
  // tied report is taken at once, so that the string never moves while it
  // grows; the room is only touched as blocks are written into it.
  if (!run.dry_run) {
    constexpr std::size_t kBlockRoom = 1024;
    const auto tied = static_cast<std::size_t>(
        std::count_if(run.tie_game_table.begin(), run.tie_game_table.end(),
                      [](const std::unique_ptr<TieGame>& game) { return game != nullptr; }));
    run.log_text.reserve(run.log_text.size() + tied * kBlockRoom);
  }
  const std::string_view schedule = run.schedule_lines.loaded();
  std::int32_t game_number = 0;
  for (const char *at = schedule.data(), *const stop = at + schedule.size(); at != stop;) {
    const std::string_view date_line = take_line(at, stop);
    if (at == stop) break;
    const std::string_view score_line = take_line(at, stop);
    ++game_number;
    if (game_number > kMaxGameNumber) break;
    ScheduleEntry entry = read_schedule_entry(game_number, date_line, score_line);
    entry.score_line = run.schedule_lines.line_of(score_line);
    entry.tie_game = run.tie_game_table[static_cast<std::size_t>(game_number)].get();
    warn_about_entry(run, entry);
    if (!qualifies(entry)) continue;
    run.tie_found = true;
    try {
      settle_game(run, entry, room);
    } catch (RunFailure& failure) {
      failure.set_game(game_number);  // for the reason on standard error
      throw;
    }
  }
  // Tied reports of games the schedule does not reach.
  for (std::size_t n = static_cast<std::size_t>(game_number) + 1; n < run.tie_game_table.size();
       ++n) {
    if (run.tie_game_table[n] == nullptr) continue;
    run.warnings.add(WarningKind::tie_disagrees,
                     std::string(kReportsFile) + ": " + game_text(static_cast<std::int32_t>(n)) +
                         " is tied in its report but has no schedule entry; it is not settled");
  }
  // The standings lines take their numbers once, after the last game.
  write_standings(run.standings, run.team_record_table, run.team_lines);
}

}  // namespace shootout
