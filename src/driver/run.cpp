#include "driver/run.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/run_failure.h"
#include "driver/console.h"
#include "driver/failure_text.h"
#include "driver/file_system.h"
#include "driver/journal.h"
#include "driver/run_state.h"
#include "driver/season_commit.h"
#include "driver/tie_game_settling.h"
#include "season/game_report_reader.h"
#include "season/player_registry.h"
#include "season/season_files.h"
#include "season/team_record_index.h"

namespace shootout {

namespace {

// Prints the file's opening message and reads it whole. A file that cannot
// be opened is missing.
FileBytes open_season_file(RunState& run, const char* name) {
  run.console << "Opening " << name << "\n";
  WholeFile file = read_whole_file(run.folder / name);
  if (!file.opened) abort_run(FailureKind::season_file_missing, name);
  if (file.error != 0) abort_io(name, "read", file.error);
  return std::move(file.content);
}

// Loads the five season files one after another; the players come first,
// so that the reports' roster names are found as the reports are read.
void load_season(RunState& run) {
  load_players(open_season_file(run, kPlayersFile).view(), run.players);
  load_reports(open_season_file(run, kReportsFile), run.players, run.report_lines,
               run.tie_game_table);
  run.boxscore_lines.load(open_season_file(run, kBoxscoresFile));
  run.boxscore_index.build(run.boxscore_lines);
  run.schedule_lines.load(open_season_file(run, kScheduleFile));
  run.team_lines.load(open_season_file(run, kTeamsFile));
  run.team_record_table = index_team_records(run.team_lines);
}

// The log must hold every settled game's block, on disk, before the season
// files record the results: a power loss after the commit must not leave
// settled games without their blocks.
void sync_log(RunState& run) {
  errno = 0;
  if (std::fflush(run.log_file) != 0 || std::ferror(run.log_file)) {
    abort_io(kLogFile, "write", errno != 0 ? errno : EIO);
  }
  if (const int error = sync_file(run.log_file); error != 0) abort_io(kLogFile, "sync", error);
}

void write_back(RunState& run) {
  commit_season(run.folder,
                {{kBoxscoresFile, &run.boxscore_lines},
                 {kScheduleFile, &run.schedule_lines},
                 {kReportsFile, &run.report_lines},
                 {kTeamsFile, &run.team_lines}},
                run.console);
}

// Opens and locks the log: one run at a time per folder, so a second run
// waits here for the first to finish and then works on the files the first
// one wrote. A dry run neither creates nor writes the log: it locks the log
// only when there is one, and returns it to be closed at the end.
std::FILE* open_log(RunState& run) {
  const std::filesystem::path log = run.folder / kLogFile;
  std::FILE* file = nullptr;
  if (!run.dry_run) {
    file = run.log_file = open_file(log, "ab");
    if (file == nullptr) abort_run(FailureKind::log_unavailable);
  } else {
    std::error_code ignored;
    if (std::filesystem::is_directory(log, ignored)) abort_run(FailureKind::log_unavailable);
    file = open_file(log, "rb");
    if (file == nullptr) return nullptr;
  }
  if (const int error = lock_exclusive(file); error != 0) {
    if (run.dry_run) std::fclose(file);
    abort_io(kLogFile, "lock", error);
  }
  return file;
}

void run_sequence(RunState& run) {
  std::FILE* const log = open_log(run);
  // A dry run holds the log only for its lock.
  const OpenFile dry_lock(run.dry_run ? log : nullptr);
  if (run.console_closed) abort_io(kConsoleName, "write", EBADF);
  if (!run.dry_run) {
    recover_season(run.folder, run.console);
  } else if (std::filesystem::exists(run.folder / kJournalFile)) {
    run.console << "Dry run: an interrupted update of the season files is waiting; "
                   "a run deals with it first, and may then settle differently.\n";
  }
  load_season(run);
  run.tie_found = false;
  scan_schedule(run);
  if (!run.tie_found) {
    run.console << "No tie games found.\n";
  } else if (run.dry_run) {
    run.console << "Dry run: no file was written.\n";
    if (run.seed) {
      run.console << "Seed: a run with --seed " << *run.seed << " settles every game as shown.\n";
    }
    flush_console(run.console);
  } else {
    sync_log(run);
    write_back(run);
  }
  if (run.log_file != nullptr) std::fclose(run.log_file);
  run.log_file = nullptr;
  run.console << "Freeing memory\n";
  run.console << "Done!\n";
}

}  // namespace

int run_shootout(RunState& run) {
  try {
    run_sequence(run);
    // The season is settled; only the last console lines remain.
    run.console.flush();
    return run.console ? 0 : 1;
  } catch (const RunFailure& failure) {
    run.console << console_text(failure);
    run.console.flush();
    if (run.errors != nullptr) *run.errors << error_text(failure, run.folder) << std::flush;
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
