#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/random_source.h"
#include "driver/command_line.h"
#include "results/boxscore_index.h"
#include "results/standings_update.h"
#include "season/edited_file.h"
#include "season/game_report_reader.h"
#include "season/player_registry.h"
#include "season/team_record_index.h"
#include "season/warning_kind.h"
#include "update/run_lock.h"
#include "update/season_update.h"
#include "update/undo_record.h"

namespace shootout {

// The season as the run loaded it: what was read, the indexes built from
// it, and the edits the run makes.
struct LoadedSeason {
  PlayerRegistry players;
  TieGameTable tie_game_table = make_tie_game_table();
  std::vector<bool> reported_games;  // slot n: reports.lgs holds a report #n
  // Slot n: #n heads two reports or two box scores, and the game is not
  // settled.
  std::vector<bool> numbers_twice;
  TeamRecordTable team_record_table;
  StandingsBook standings;
  EditedFile report_lines;
  EditedFile boxscore_lines;
  EditedFile schedule_lines;
  EditedFile team_lines;
  BoxscoreIndex boxscore_index;
  std::vector<FileAsRead> read_files;  // the season files as the run read them
};

// What settling the games produced for the update.
struct RunResults {
  std::string log_text;                    // what the run appends to the log, written at its end
  std::vector<SettledGame> settled_games;  // in the order they were settled
};

// Everything one run works with, passed explicitly to the steps that need
// it: what the command line asked for and the run's means (the console, the
// random source, the file system, the lock, the warnings), the season it
// loaded, and what it produced.
struct RunState {
  RunState(std::filesystem::path folder, std::ostream& console, RandomSource& random,
           FileSystem& files)
      : folder(std::move(folder)), console(console), random(random), files(files), lock(files) {}

  std::filesystem::path folder;  // the league's folder
  std::ostream& console;
  std::ostream* errors = nullptr;  // standard error, for what must reach a person
  bool console_closed = false;     // standard output was closed at the start
  Task task = Task::settle;        // what the run does
  bool dry_run = false;            // write no file: settle in memory, or show the record only
  RandomSource& random;
  std::optional<std::uint64_t> seed;  // the seed of `random`, shown by a dry run
  FileSystem& files;                  // every file operation of the run
  RunLock lock;                       // the league locked for the run, and its log
  Warnings warnings;                  // what the run passes over or guesses at, on `errors`
  std::int64_t started = 0;           // when the run started, for its undo record

  LoadedSeason season;
  RunResults produced;
};

}  // namespace shootout
