#include "driver/run.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "base/run_failure.h"
#include "driver/console.h"
#include "driver/failure_text.h"
#include "driver/folder_lock.h"
#include "driver/journal.h"
#include "driver/record_page_task.h"
#include "driver/run_state.h"
#include "driver/season_commit.h"
#include "driver/season_read.h"
#include "driver/tie_game_settling.h"
#include "driver/undo_task.h"
#include "season/game_report_reader.h"
#include "season/player_registry.h"
#include "season/season_files.h"
#include "season/team_record_index.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

// Prints the file's opening message and reads it whole from `from`: the
// file itself, or the new version that a dry run previews.
FileBytes open_season_file(RunState& run, const char* name, const fs::path& from) {
  run.console << "Opening " << name << "\n";
  return read_season_file(run.files, name, from);
}

// Loads the five season files one after another; the players come first,
// so that the reports' roster names are found as the reports are read. A
// dry run with an update waiting that a run would complete reads the new
// versions that are not yet in place: the season that run would see.
void load_season(RunState& run, const InterruptedUpdate& update) {
  auto source = [&](const char* name) {
    if (update.waiting && update.action == Recovery::complete) {
      const std::vector<JournalEntry>& entries = update.journal.entries;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name && update.pending[i]) {
          return new_file_of(location_of(run.folder, entries[i]));
        }
      }
    }
    return run.folder / name;
  };
  auto open = [&](const char* name) { return open_season_file(run, name, source(name)); };
  run.players = load_players(open(kPlayersFile).view());
  GameReports reports = load_reports(open(kReportsFile), run.players, run.warnings);
  run.report_lines = std::move(reports.lines);
  run.tie_game_table = std::move(reports.tie_games);
  run.reported_games = std::move(reports.reported);
  run.boxscore_lines.load(open(kBoxscoresFile));
  run.boxscore_index = BoxscoreIndex::of(run.boxscore_lines);
  run.schedule_lines.load(open(kScheduleFile));
  run.team_lines.load(open(kTeamsFile));
  run.team_record_table = index_team_records(run.team_lines);
}

// Appends what the run has for the log: its failure text. The text is
// taken first, so that it is never written twice.
int append_to_log(RunState& run) {
  const std::string text = std::move(run.log_text);
  run.log_text.clear();
  const std::string_view piece = text;
  return text.empty() ? 0 : run.files.write(run.log_file, {&piece, 1});
}

// Writes the season back; the log's blocks and the record of this run,
// with what it replaces, are committed with it.
void write_back(RunState& run) {
  UndoRecord record;
  record.time = run.started;
  record.seed = run.seed;
  record.games = std::move(run.settled_games);
  const std::uint64_t previous = kept_generation(run.files, run.folder);
  record.generation = previous + 1;
  const std::string blocks = std::move(run.log_text);
  run.log_text.clear();
  auto kept = [](const char* name, const EditedFile& lines) {
    return KeptFile{name, lines.loaded(), lines.pieces()};
  };
  commit_season(run.files, run.folder,
                {kept(kBoxscoresFile, run.boxscore_lines), kept(kScheduleFile, run.schedule_lines),
                 kept(kReportsFile, run.report_lines), kept(kTeamsFile, run.team_lines)},
                {run.log_file, blocks, HistoryStep::keep, &record, previous}, run.console);
}

// What a dry run says of an update that a run would deal with first.
void preview_update(RunState& run, const InterruptedUpdate& update) {
  if (!update.waiting) return;
  if (update.action == Recovery::refuse) {
    abort_run(FailureKind::interrupted_update_conflict, update.refusal);
  }
  run.console << "Dry run: an interrupted update of the season files is waiting; a run "
              << (update.action == Recovery::complete
                      ? "completes it first, and this preview shows the season it then holds.\n"
                      : "discards it first, and this preview shows the season as it stands.\n");
}

void run_sequence(RunState& run) {
  HeldFile dry_lock{run.files};
  open_log(run, dry_lock);
  if (run.console_closed) abort_io(kConsoleName, "write", EBADF);
  const InterruptedUpdate update = find_interrupted_update(run.files, run.folder);
  if (!run.dry_run) {
    recover_season(run.files, run.folder, update, run.log_file, run.console);
    load_season(run, InterruptedUpdate{});
  } else {
    preview_update(run, update);
    load_season(run, update);
  }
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
    write_back(run);
  }
  close_log(run);
  run.console << "Freeing memory\n";
  run.console << "Done!\n";
}

}  // namespace

int run_shootout(RunState& run) {
  run.warnings = Warnings(run.errors);
  try {
    switch (run.task) {
      case Task::settle:
        run_sequence(run);
        break;
      case Task::record_page:
        make_record_page(run);
        break;
      case Task::undo:
        undo_last_run(run);
        break;
    }
    run.warnings.finish();
    // The season is settled; only the last console lines remain.
    run.console.flush();
    if (!run.console) return 1;
    return run.nothing_to_undo ? kNothingToUndo : 0;
  } catch (const RunFailure& failure) {
    run.warnings.finish();
    run.console << console_text(failure);
    run.console.flush();
    if (run.errors != nullptr) {
      *run.errors << error_text(failure, run.folder, run.files) << std::flush;
    }
    if (run.log_file >= 0) {
      // Blocks reach the log only with the season's update: a failure
      // before it writes its text alone.
      run.log_text = log_text(failure);
      append_to_log(run);  // nothing more can be said where the log fails
      close_log(run);
    }
    return 255;
  }
}

}  // namespace shootout
