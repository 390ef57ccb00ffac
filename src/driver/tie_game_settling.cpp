#include "driver/tie_game_settling.h"

#include <string>

#include "base/run_failure.h"
#include "results/result_records.h"
#include "results/schedule_entry.h"
#include "results/standings_update.h"
#include "results/tie_game_scan.h"
#include "shootout/shootout_sequence.h"

namespace shootout {

namespace {

// Writes "<what> between <first team> and <second team>" as one console
// line, composed in `line`, which is reused from game to game.
void say_between(RunState& run, std::string& line, const char* what, const TieGame& game) {
  line.assign(what)
      .append(" between ")
      .append(game.first_team_name)
      .append(" and ")
      .append(game.second_team_name)
      .append("\n");
  run.console.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// Settles one tied game: the shootout, then the game's results in the season
// and the log.
void settle_game(RunState& run, ScheduleEntry& entry, std::string& line) {
  TieGame& game = *entry.tie_game;
  say_between(run, line, "Found tie game", game);
  const ShootoutResult result = play_game_shootout(run.players, game, run.random);
  say_between(run, line, "Successful shootout", game);
  // A dry run shows what it would record.
  if (run.dry_run) run.console << "  " << result.win_line;
  const ScoreLines lines = compose_score_lines(entry, game, result.winner);
  update_standings(run.standings, run.team_record_table, entry.month, entry.first_team,
                   entry.second_team, result.winner);
  if (!run.dry_run) append_log_block(run.log_text, entry, lines.report_line, result);
  replace_score_lines(game, entry, lines, run.report_lines, run.schedule_lines);
  insert_shootout_section(run.boxscore_lines, run.boxscore_index, entry.game_number, result);
}

}  // namespace

void scan_schedule(RunState& run) {
  std::string line;  // a console line, its room reused from game to game
  const LineList& schedule = run.schedule_lines;
  std::int32_t game_number = 0;
  LineNode* date_line = schedule.head();
  for (LineNode* score_line; date_line != nullptr && (score_line = schedule.next(date_line));
       date_line = schedule.next(score_line)) {
    ++game_number;
    if (game_number > kMaxGameNumber) break;
    ScheduleEntry entry = read_schedule_entry(game_number, *date_line, *score_line);
    entry.tie_game = run.tie_game_table[static_cast<std::size_t>(game_number)].get();
    if (!qualifies(entry)) continue;
    run.tie_found = true;
    try {
      settle_game(run, entry, line);
    } catch (RunFailure& failure) {
      failure.set_game(game_number);  // for the reason on standard error
      throw;
    }
  }
  // The standings lines take their numbers once, after the last game.
  write_standings(run.standings, run.team_record_table, run.team_lines);
}

}  // namespace shootout
