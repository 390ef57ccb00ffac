#include "driver/run.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "driver/console.h"
#include "driver/failure_text.h"
#include "driver/record_page_task.h"
#include "driver/run_state.h"
#include "driver/season_read.h"
#include "driver/task_opening.h"
#include "driver/tie_game_settling.h"
#include "driver/undo_task.h"
#include "season/failure_kind.h"
#include "season/game_report_reader.h"
#include "season/player_registry.h"
#include "season/season_files.h"
#include "season/team_record_index.h"
#include "season/warning_kind.h"
#include "update/season_update.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

// Prints the file's opening message and reads it whole from `from`: the
// file itself, or the new version that a dry run previews.
FileBytes open_season_file(RunState& run, const char* name, const fs::path& from) {
  run.console << "Opening " << name << "\n";
  return read_season_file(run.files, name, from, &run.season.read_files);
}

// Marks the game numbers that head two reports or box scores of `file`,
// which no shootout is written into, and says so.
void mark_numbers_twice(RunState& run, const std::vector<NumberTwice>& twice, const char* file,
                        const char* what) {
  run.season.numbers_twice.resize(static_cast<std::size_t>(kMaxGameNumber) + 1);
  for (const NumberTwice& n : twice) {
    run.season.numbers_twice[static_cast<std::size_t>(n.game)] = true;
    const std::string game = std::to_string(n.game);
    run.warnings.add(WarningKind::number_twice,
                     std::string(file) + " lines " + std::to_string(n.first_line) + " and " +
                         std::to_string(n.second_line) + ": two " + what + " of game " + game +
                         "; which is the game's cannot be told, so a tied game " + game +
                         " is not settled");
  }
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
  run.season.players = load_players(open(kPlayersFile).view());
  GameReports reports = load_reports(open(kReportsFile), run.season.players, run.warnings);
  run.season.report_lines = std::move(reports.lines);
  run.season.tie_game_table = std::move(reports.tie_games);
  run.season.reported_games = std::move(reports.reported);
  run.season.boxscore_lines.load(open(kBoxscoresFile));
  run.season.boxscore_index = BoxscoreIndex::of(run.season.boxscore_lines);
  mark_numbers_twice(run, reports.twice, kReportsFile, "reports");
  mark_numbers_twice(run, run.season.boxscore_index.twice(), kBoxscoresFile, "box scores");
  run.season.schedule_lines.load(open(kScheduleFile));
  run.season.team_lines.load(open(kTeamsFile));
  run.season.team_record_table = index_team_records(run.season.team_lines);
  refuse_one_file_under_two_names(run.season.read_files);
}

// Appends what the run has for the log: its failure text. The text is
// taken first, so that it is never written twice.
int append_to_log(RunState& run) {
  const std::string text = std::move(run.produced.log_text);
  run.produced.log_text.clear();
  const std::string_view piece = text;
  return text.empty() ? 0 : run.files.write(run.lock.log(), {&piece, 1});
}

// Writes the season back; the log's blocks and the record of this run,
// with what it replaces, are committed with it.
void write_back(RunState& run) {
  for (const char* name : kKeptSeasonFiles) run.console << "Updating " << name << "\n";
  // What the console says up to here must reach it before the season
  // changes: a run whose messages are lost must not claim the update.
  flush_console(run.console);
  UndoRecord record;
  record.time = run.started;
  record.seed = run.seed;
  record.games = std::move(run.produced.settled_games);
  const StoredRecord previous = read_undo_record(run.files, run.folder);
  const std::uint64_t previous_generation = previous.record ? previous.record->generation : 0;
  record.generation = previous_generation + 1;
  const std::string blocks = std::move(run.produced.log_text);
  run.produced.log_text.clear();
  auto update = [](const char* name, const EditedFile& lines) {
    return FileUpdate{name, lines.loaded(), lines.pieces()};
  };
  SeasonUpdate(
      run.files, run.folder,
      {update(kBoxscoresFile, run.season.boxscore_lines),
       update(kScheduleFile, run.season.schedule_lines),
       update(kReportsFile, run.season.report_lines), update(kTeamsFile, run.season.team_lines)},
      std::move(run.season.read_files),
      {run.lock.log(), blocks, HistoryStep::keep, &record, previous_generation})
      .run();
}

void run_sequence(RunState& run) {
  const InterruptedUpdate update =
      open_task(run, run.dry_run ? OnWaitingUpdate::preview : OnWaitingUpdate::recover);
  // A dry run previews the season that a run sees once it has dealt with
  // the update; a run has dealt with it already.
  load_season(run, run.dry_run ? update : InterruptedUpdate{});
  if (settle_tied_games(run) == 0) {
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
  run.lock.release();
  run.console << "Freeing memory\n";
  run.console << "Done!\n";
}

// Tells a failure: console text, one line on standard error, and the log
// text where the task holds the log.
int failed(RunState& run, const RunFailure& failure) {
  run.warnings.finish();
  run.console << console_text(failure);
  run.console.flush();
  if (run.errors != nullptr) {
    *run.errors << error_text(failure, run.folder, run.files) << std::flush;
  }
  if (run.lock.log() >= 0) {
    // Blocks reach the log only with the season's update: a failure
    // before it writes its text alone.
    run.produced.log_text = log_text(failure);
    append_to_log(run);  // nothing more can be said where the log fails
  }
  run.lock.release();
  return 255;
}

}  // namespace

int run_shootout(RunState& run) {
  run.warnings = Warnings(run.errors, kWarningsCounted);
  try {
    int status = 0;
    switch (run.task) {
      case Task::settle:
        run_sequence(run);
        break;
      case Task::record_page:
        make_record_page(run);
        break;
      case Task::undo:
        if (!undo_last_run(run)) status = kNothingToUndo;
        break;
    }
    run.warnings.finish();
    // The season is settled; only the last console lines remain.
    run.console.flush();
    if (!run.console) return 1;
    return status;
  } catch (const RunFailure& failure) {
    return failed(run, failure);
  } catch (const std::bad_alloc&) {
    // Memory for a file's bytes is told with the file; this is the rest.
    return failed(run, RunFailure(FailureKind::season_file_io_error,
                                  "out of memory; an update under way was rolled back, or is "
                                  "completed by the next run"));
  }
}

}  // namespace shootout
