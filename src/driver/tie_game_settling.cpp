#include "driver/tie_game_settling.h"

#include <cstdio>
#include <string>

#include "results/result_records.h"
#include "results/schedule_entry.h"
#include "results/standings_update.h"
#include "results/tie_game_scan.h"
#include "shootout/shootout_sequence.h"

namespace shootout {

namespace {

// Settles one tied game: the shootout, then the game's results in the season
// and the log.
void settle_game(RunState& run, ScheduleEntry& entry) {
  TieGame& game = *entry.tie_game;
  run.console << "Found tie game between " << game.first_team_name << " and "
              << game.second_team_name << "\n";
  const ShootoutResult result = play_game_shootout(run.players, game, run.random);
  run.console << "Successful shootout between " << game.first_team_name << " and "
              << game.second_team_name << "\n";
  // A dry run shows what it would record.
  if (run.dry_run) run.console << "  " << result.win_line;
  const ScoreLines lines = compose_score_lines(entry, game, result.winner);
  update_standings(run.team_record_table, run.team_lines, entry.month, entry.first_team,
                   entry.second_team, result.winner);
  const std::string block = log_block(entry, lines.report_line, result);
  if (run.log_file != nullptr) std::fwrite(block.data(), 1, block.size(), run.log_file);
  replace_score_lines(game, entry, lines, run.report_lines, run.schedule_lines);
  insert_shootout_section(run.boxscore_lines, run.boxscore_index, entry.game_number, result);
}

}  // namespace

void scan_schedule(RunState& run) {
  std::int32_t game_number = 0;
  for (LineNode* date_line = run.schedule_lines.head();
       date_line != nullptr && date_line->next != nullptr; date_line = date_line->next->next) {
    ++game_number;
    if (game_number > kMaxGameNumber) break;
    ScheduleEntry entry = read_schedule_entry(game_number, *date_line, *date_line->next);
    entry.tie_game = run.tie_game_table[static_cast<std::size_t>(game_number)].get();
    if (!qualifies(entry)) continue;
    run.tie_found = true;
    settle_game(run, entry);
  }
}

}  // namespace shootout
