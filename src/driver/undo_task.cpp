/*
 * Undoes the last run that changed the season, on the recorded undo folder. undo_last_run opens
 * the task and reads the stored record. check_files then reads each recorded season file and its
 * kept version and compares their digests with the record's after and before values. Any
 * difference goes to refuse, which stops the run before anything is printed or written. Otherwise
 * the games that become tied again are listed. Outside a dry run, one update per record file puts
 * the kept content back through SeasonUpdate, with the restore history step and the HTML block
 * that undo_block builds for the log.
 */
#include "driver/undo_task.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "base/content_hash.h"
#include "base/decimal.h"
#include "base/html_text.h"
#include "base/name_list.h"
#include "driver/console.h"
#include "driver/task_opening.h"
#include "season/failure_kind.h"
#include "season/season_files.h"
#include "update/season_update.h"
#include "update/undo_record.h"
#include "update/update_files.h"
#include "update/update_notes.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

// "the run of 2026-12-12 23:45:10 UTC (seed 7)".
std::string run_text(const UndoRecord& record) {
  // The seed part appears only when the record holds a seed.
  std::string text = "the run of " + time_text(record.time);
  if (record.seed)
    append_decimal(text.append(" (seed "), static_cast<std::int64_t>(*record.seed)).append(")");
  return text;
}

// "game 2 (Riverton and Lakeside)".
std::string game_text(const SettledGame& game) {
  std::string text = "game ";
  append_decimal(text, game.number);
  return text.append(" (")
      .append(game.first_team)
      .append(" and ")
      .append(game.second_team)
      .append(")");
}

// The undo's block for the log.
std::string undo_block(const UndoRecord& record) {
  // Names pass through append_html_text because the block joins an HTML log; a record with no
  // games shows "Tied again: none".
  std::string block = "<h2>Undone: ";
  append_html_text(block, run_text(record));
  block.append("</h2>\n<h4>Tied again: ");
  for (std::size_t i = 0; i < record.games.size(); ++i) {
    if (i > 0) block.append(", ");
    append_html_text(block, game_text(record.games[i]));
  }
  if (record.games.empty()) block.append("none");
  return block.append("</h4><hr>\n\n");
}

// What the kept versions and the season files hold now, checked against
// the record: the names of those that changed, or are not there.
struct Checked {
  // The name lists feed only the refusal message, while the three content vectors run parallel to
  // record.files so that index i of each belongs to record.files[i].
  std::vector<std::string> season_changed, kept_changed;
  std::vector<FileBytes> season, kept;  // per record file, its content now and its kept content
  std::vector<FileAsRead> read;         // the season files as read
};

// Reads a file that may not be there; any other failure stops the undo.
ReadResult read_if_there(FileSystem& files, const fs::path& path, const std::string& name) {
  return read_whole(files, path, name, kSeasonUnchanged);
}

Checked check_files(FileSystem& files, const fs::path& folder, const UndoRecord& record) {
  Checked out;
  for (const KeptVersion& file : record.files) {
    ReadResult season = read_if_there(files, folder / file.name, file.name);
    // A season file that is missing, or whose digest is not what the undone run wrote, counts as
    // changed.
    if (season.error == kNotFound || digest_of(season.content.view()) != file.after) {
      out.season_changed.push_back(file.name);
    }
    // Every file is pushed whether changed or not, so the vectors stay aligned with record.files.
    out.read.push_back(file_as_read(file.name, folder / file.name, season));
    out.season.push_back(std::move(season.content));
    const std::string shown = kept_file_name(file.name, record.generation);
    check_own(files, kept_file_of(folder, file.name, record.generation), shown, kSeasonUnchanged,
              false);
    ReadResult kept =
        read_if_there(files, kept_file_of(folder, file.name, record.generation), shown);
    // The kept file must still hold exactly what the run replaced, since that content is what the
    // undo writes back.
    if (kept.error == kNotFound || digest_of(kept.content.view()) != file.before) {
      out.kept_changed.push_back(shown);
    }
    out.kept.push_back(std::move(kept.content));
  }
  return out;
}

[[noreturn]] void refuse(const UndoRecord& record, const Checked& checked) {
  // With both lists non-empty the two parts are joined by "; ", and with only one the leading
  // separator is left out.
  std::string why = "Cannot undo " + run_text(record) + ": ";
  if (!checked.season_changed.empty()) {
    why += listed(checked.season_changed) +
           (checked.season_changed.size() == 1 ? " was" : " were") +
           " changed since (or missing), and an undo never overwrites what that run did not "
           "write";
  }
  if (!checked.kept_changed.empty()) {
    why += std::string(checked.season_changed.empty() ? "" : "; ") + "the kept " +
           listed(checked.kept_changed) + (checked.kept_changed.size() == 1 ? " is" : " are") +
           " missing or changed";
  }
  abort_run(FailureKind::undo_refused,
            why +
                ". No season file was changed and the record is kept: put back the file as that "
                "run left it, then undo again");
}

}  // namespace

bool undo_last_run(RunState& run) {
  // A dry run writes nothing, so it stops on a waiting update instead of recovering it; a plain
  // undo completes or discards it first, as a run does.
  open_task(run, run.dry_run ? OnWaitingUpdate::refuse : OnWaitingUpdate::recover,
            std::string("an interrupted update of the season files is waiting (") + kJournalFile +
                "); a plain 'shootout' in this folder deals with it first");
  StoredRecord stored = read_undo_record(run.files, run.folder);
  // A record file that exists but yields no record is refused. No record file at all means there
  // is nothing to undo, and the function returns false.
  if (stored.found && !stored.record) {
    abort_run(FailureKind::undo_refused,
              std::string(kRecordName) +
                  " is damaged or was written by another version of shootout; no season file "
                  "was changed");
  }
  if (!stored.record) {
    run.console << "Nothing to undo: " << kUndoFolder << " holds no run that changed the season.\n";
    return false;
  }
  UndoRecord& record = *stored.record;
  Checked checked = check_files(run.files, run.folder, record);
  refuse_one_file_under_two_names(checked.read);
  // All checks come before any console output, so a refusal prints no undo lines and changes no
  // file.
  if (!checked.season_changed.empty() || !checked.kept_changed.empty()) refuse(record, checked);

  run.console << (run.dry_run ? "Dry run: an undo puts back " : "Undoing ") << run_text(record)
              << ", which settled " << record.games.size()
              << (record.games.size() == 1 ? " game" : " games") << ":\n";
  for (const SettledGame& game : record.games) {
    run.console << "  " << game_text(game) << " is tied again\n";
  }
  if (run.dry_run) {
    run.console << "Dry run: no file was written.\n";
    return true;
  }

  std::vector<FileUpdate> updates;
  for (std::size_t i = 0; i < record.files.size(); ++i) {
    // The current content is given as the loaded content and the kept content as the single new
    // piece, so the commit replaces what the run wrote with what it replaced.
    updates.push_back({kept_season_file(record.files[i].name),
                       checked.season[i].view(),
                       {checked.kept[i].view()}});
  }
  // The lines are flushed before the commit starts, so they have reached the console even if the
  // commit raises.
  for (const FileUpdate& update : updates) run.console << "Updating " << update.name << "\n";
  flush_console(run.console);
  const std::string block = undo_block(record);
  // previous_generation is 0 because it applies only to keep; checked.read is moved here and is
  // not used afterwards.
  SeasonUpdate(run.files, run.folder, std::move(updates), std::move(checked.read),
               {run.lock.log(), block, HistoryStep::restore, &record, 0})
      .run();
  run.console << "Undone: the season is as it was before " << run_text(record) << ".\n";
  return true;
}

}  // namespace shootout
