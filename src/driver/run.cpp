#include "driver/run.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "driver/file_system.h"
#include "driver/run_failure.h"
#include "driver/run_state.h"
#include "driver/season_commit.h"
#include "driver/season_file.h"
#include "results/schedule_entry.h"
#include "results/tie_game_scan.h"
#include "season/game_report_reader.h"
#include "season/player_registry.h"
#include "season/team_record_index.h"

namespace shootout {

namespace {

// Prints the file's opening message and reads it whole.
std::string open_season_file(RunState& run, const char* name) {
  run.console << "Opening " << name << "\n";
  return read_season_file(run.folder, name);
}

// Loads the five season files one after another; the players come first,
// so that the reports' roster names are found as the reports are read.
void load_season(RunState& run) {
  load_players(open_season_file(run, kPlayersFile), run.players);
  load_reports(open_season_file(run, kReportsFile), run.players, run.report_lines,
               run.tie_game_table);
  load_line_list(open_season_file(run, kBoxscoresFile), run.boxscore_lines);
  run.boxscore_index.build(run.boxscore_lines);
  load_line_list(open_season_file(run, kScheduleFile), run.schedule_lines);
  TeamRecordIndexer indexer(run.team_record_table);
  load_line_list(open_season_file(run, kTeamsFile), run.team_lines,
                 [&indexer](LineNode* node) { indexer.index_team_line(node); });
}

// The log must hold every settled game's block before the season files
// record the results.
void flush_log(RunState& run) {
  if (std::fflush(run.log_file) != 0 || std::ferror(run.log_file)) {
    abort_io(kLogFile, "write", errno);
  }
}

void write_back(RunState& run) {
  commit_season(run.folder,
                {{kBoxscoresFile, &run.boxscore_lines},
                 {kScheduleFile, &run.schedule_lines},
                 {kReportsFile, &run.report_lines},
                 {kTeamsFile, &run.team_lines}},
                run.console);
}

void run_sequence(RunState& run) {
  run.log_file = open_file(run.folder / kLogFile, "ab");
  if (run.log_file == nullptr) abort_run(FailureKind::log_unavailable);
  // One run at a time per folder: a second run waits here for the first to
  // finish and then works on the files the first one wrote.
  if (const int error = lock_exclusive(run.log_file); error != 0) {
    abort_io(kLogFile, "lock", error);
  }
  recover_season(run.folder, run.console);
  load_season(run);
  run.tie_found = false;
  scan_schedule(run);
  if (!run.tie_found) {
    run.console << "No tie games found.\n";
  } else {
    flush_log(run);
    write_back(run);
  }
  std::fclose(run.log_file);
  run.log_file = nullptr;
  run.console << "Freeing memory\n";
  run.console << "Done!\n";
}

}  // namespace

int run_shootout(RunState& run) {
  try {
    run_sequence(run);
    return 0;
  } catch (const RunFailure& failure) {
    run.console << console_text(failure);
    run.console.flush();
    if (run.log_file != nullptr) {
      const std::string text = log_text(failure);
      std::fwrite(text.data(), 1, text.size(), run.log_file);
      std::fclose(run.log_file);
      run.log_file = nullptr;
    }
    return 255;
  }
}

}  // namespace shootout
