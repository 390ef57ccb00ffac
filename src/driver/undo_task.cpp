#include "driver/undo_task.h"

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "base/content_hash.h"
#include "base/decimal.h"
#include "base/html_text.h"
#include "base/run_failure.h"
#include "driver/console.h"
#include "driver/folder_lock.h"
#include "driver/season_commit.h"
#include "season/season_files.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

const std::string kRecordShown = std::string(kUndoFolder) + "/" + kRecordFile;

// The record, or none when there is none.
std::optional<UndoRecord> read_record(FileSystem& files, const fs::path& folder) {
  const ReadResult file = files.read_file(folder / kUndoFolder / kRecordFile);
  if (file.error == kNotFound) return std::nullopt;
  if (file.error != 0) abort_io(kRecordShown, "read", file.error, " (nothing was changed)");
  std::optional<UndoRecord> record = parse_record(file.content.view());
  if (!record) {
    abort_run(FailureKind::undo_refused,
              kRecordShown +
                  " is damaged or was written by another version of shootout; "
                  "nothing was changed");
  }
  return record;
}

// "the run of 2026-12-12 23:45:10 UTC (seed 7)".
std::string run_text(const UndoRecord& record) {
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
  std::vector<std::string> season_changed, kept_changed;
  std::vector<FileBytes> kept;  // per record file, its kept content
};

Checked check_files(FileSystem& files, const fs::path& folder, const UndoRecord& record) {
  Checked out;
  for (const KeptVersion& file : record.files) {
    const ReadResult season = files.read_file(folder / file.name);
    if (season.error != 0 && season.error != kNotFound) {
      abort_io(file.name, "read", season.error, " (nothing was changed)");
    }
    if (season.error == kNotFound || digest_of(season.content.view()) != file.after) {
      out.season_changed.push_back(file.name);
    }
    const fs::path kept_path = kept_file_of(folder, file.name, record.generation);
    const std::string shown = std::string(kUndoFolder) + "/" + kept_path.filename().string();
    ReadResult kept = files.read_file(kept_path);
    if (kept.error != 0 && kept.error != kNotFound) {
      abort_io(shown, "read", kept.error, " (nothing was changed)");
    }
    if (kept.error == kNotFound || digest_of(kept.content.view()) != file.before) {
      out.kept_changed.push_back(shown);
    }
    out.kept.push_back(std::move(kept.content));
  }
  return out;
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

[[noreturn]] void refuse(const UndoRecord& record, const Checked& checked) {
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
                ". Nothing was changed and the record is kept: put back the file as that run "
                "left it, then undo again");
}

}  // namespace

std::uint64_t kept_generation(FileSystem& files, const fs::path& folder) {
  const ReadResult file = files.read_file(folder / kUndoFolder / kRecordFile);
  if (file.error == kNotFound) return 0;
  if (file.error != 0) abort_io(kRecordShown, "read", file.error, " (no season file was changed)");
  const std::optional<UndoRecord> record = parse_record(file.content.view());
  return record ? record->generation : 0;
}

void undo_last_run(RunState& run) {
  HeldFile lock(run.files);
  open_log(run, lock);
  if (run.console_closed) abort_io(kConsoleName, "write", EBADF);
  const InterruptedUpdate update = find_interrupted_update(run.files, run.folder);
  if (!run.dry_run) {
    recover_season(run.files, run.folder, update, run.log_file, run.console);
  } else if (update.waiting) {
    abort_run(FailureKind::interrupted_update_conflict,
              std::string("an interrupted update of the season files is waiting (") + kJournalFile +
                  "); a plain 'shootout' in this folder deals with it first");
  }

  std::optional<UndoRecord> record = read_record(run.files, run.folder);
  if (!record) {
    run.console << "Nothing to undo: " << kUndoFolder << " holds no run that changed the season.\n";
    run.nothing_to_undo = true;
    return;
  }
  Checked checked = check_files(run.files, run.folder, *record);
  if (!checked.season_changed.empty() || !checked.kept_changed.empty()) refuse(*record, checked);

  run.console << (run.dry_run ? "Dry run: an undo puts back " : "Undoing ") << run_text(*record)
              << ", which settled " << record->games.size()
              << (record->games.size() == 1 ? " game" : " games") << ":\n";
  for (const SettledGame& game : record->games) {
    run.console << "  " << game_text(game) << " is tied again\n";
  }
  if (run.dry_run) {
    run.console << "Dry run: no file was written.\n";
    return;
  }

  std::vector<KeptFile> kept;
  for (std::size_t i = 0; i < record->files.size(); ++i) {
    const char* name = nullptr;
    for (const char* each : kKeptSeasonFiles) {
      if (record->files[i].name == each) name = each;
    }
    const std::string_view content = checked.kept[i].view();
    kept.push_back({name, content, {content}, &record->files[i].after});
  }
  const std::string block = undo_block(*record);
  commit_season(run.files, run.folder, kept,
                {run.log_file, block, HistoryStep::restore, &*record, 0}, run.console);
  run.console << "Undone: the season is as it was before " << run_text(*record) << ".\n";
}

}  // namespace shootout
