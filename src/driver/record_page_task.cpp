/*
 * Builds the season's shootout record page. The task opens first, refusing while an interrupted
 * update waits. It then reads the players, reports, box scores and schedule without changing them,
 * counts the shootouts and warns of each game left out. It prints a summary and, unless this is a
 * dry run, replaces the page through a temporary file that is written, synced and then renamed
 * over it.
 */
#include "driver/record_page_task.h"

#include <string>

#include "base/decimal.h"
#include "base/new_file.h"
#include "driver/season_read.h"
#include "driver/task_opening.h"
#include "results/record_page.h"
#include "results/shootout_record.h"
#include "season/failure_kind.h"
#include "season/player_registry.h"
#include "season/season_files.h"
#include "update/journal.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

// The league's name on the page: its folder's own name.
std::string league_name(RunState& run) {
  fs::path resolved;
  // A folder whose full path cannot be found is named as it was given.
  if (run.files.resolve(run.folder, resolved) != 0) resolved = run.folder;
  // A path with no last component, such as a root folder, has an empty filename, so the whole path
  // names the league.
  const std::string name = resolved.filename().string();
  return name.empty() ? resolved.string() : name;
}

void say_summary(RunState& run, const ShootoutRecord& record, const std::string& league) {
  std::ostream& out = run.console;
  out << "Shootout record of " << league << ": ";
  if (record.games.empty()) {
    out << "no shootout counted\n";
  } else {
    // The last counted game's date is printed month-day-year, with hyphens between the parts.
    out << record.games.size() << (record.games.size() == 1 ? " shootout" : " shootouts")
        << " counted, through " << record.last_month << '-' << record.last_day << '-'
        << record.last_year << "\n";
    // Either leader may be null when nobody reaches its bar; "none yet" is then printed, and the
    // bar is printed in both cases.
    const Leaders leaders = leaders_of(record);
    out << "Leading shooter: ";
    if (const ShooterShootouts* shooter = leaders.shooter) {
      out << shooter->name << " (" << shooter->team << "), " << shooter->goals
          << (shooter->goals == 1 ? " goal" : " goals") << " in " << shooter->attempts
          << " attempts";
    } else {
      out << "none yet";
    }
    out << " (of those with at least " << leaders.shooter_bar << " attempts)\n";
    out << "Leading goalie: ";
    if (const GoalieShootouts* goalie = leaders.goalie) {
      out << goalie->name << " (" << goalie->team << "), " << goalie->saves
          << (goalie->saves == 1 ? " save" : " saves") << " on " << goalie->shots << " shots";
    } else {
      out << "none yet";
    }
    out << " (of those with at least " << leaders.goalie_bar << " shots faced)\n";
  }
  // This count is printed even when no shootout was counted.
  if (!record.not_counted.empty()) {
    out << record.not_counted.size() << (record.not_counted.size() == 1 ? " game is" : " games are")
        << " not counted; the page lists why\n";
  }
}

// Replaces the page whole: a new file beside it, written and synced, then
// renamed over it. Until the rename the old page stands untouched.
void write_page(RunState& run, const std::string& page) {
  const fs::path target = run.folder / kRecordPageFile;
  const fs::path temporary = new_file_of(target);
  // One left by a page run that was killed: nothing else writes that name.
  if (const int error = run.files.remove(temporary); error != 0 && error != kNotFound) {
    abort_io(temporary.filename().string(), "remove", error);
  }
  NewFile file(run.files, temporary, &target);
  if (file.error() != 0) abort_io(temporary.filename().string(), "create", file.error());
  // finish() runs only after a successful write; either failure leaves its error in file.error().
  if (!file.write(page) || !file.finish()) abort_io(kRecordPageFile, "write", file.error());
  if (const int error = file.rename_over(target); error != 0) {
    abort_io(kRecordPageFile, "rename", error);
  }
  if (const int error = run.files.sync_folder(run.folder); error != 0) {
    abort_io(kRecordPageFile, "sync folder", error,
             " (the new page is in place, but a power loss may take it back)");
  }
}

}  // namespace

void make_record_page(RunState& run) {
  open_task(run, OnWaitingUpdate::refuse,
            std::string("an interrupted update of the season files is waiting (") + kJournalFile +
                "); a plain 'shootout' in this folder finishes it first, then --stats can "
                "count the season. No page was written");
  // Each file is read by name from the league's folder, without the list of read files that a
  // settling run passes.
  auto read = [&](const char* name) {
    return read_season_file(run.files, name, run.folder / name);
  };
  // The players are parsed first and passed in, so the record can use them while it reads the
  // reports.
  const PlayerRegistry players = load_players(read(kPlayersFile).view());
  const FileBytes reports = read(kReportsFile);
  const FileBytes boxscores = read(kBoxscoresFile);
  const FileBytes schedule = read(kScheduleFile);
  const ShootoutRecord record =
      read_shootout_record(reports.view(), boxscores.view(), schedule.view(), players);
  // Each uncounted game becomes one warning, for example "game 12 is not counted: " followed by
  // its reason.
  for (const UncountedGame& game : record.not_counted) {
    std::string text = "game ";
    append_decimal(text, game.game_number).append(" is not counted: ").append(game.reason);
    run.warnings.add(WarningKind::shootout_not_counted, text);
  }

  const std::string league = league_name(run);
  say_summary(run, record, league);
  // A dry run still reads, counts, warns and prints the summary; only the page write is skipped.
  if (run.dry_run) {
    run.console << "Dry run: no page was written.\n";
    return;
  }
  write_page(run, record_page(record, league));
  run.console << "Page written: " << (run.folder / kRecordPageFile).string() << "\n";
}

}  // namespace shootout
