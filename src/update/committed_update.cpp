#include "update/committed_update.h"

#include "update/undo_record.h"
#include "update/update_files.h"
#include "update/update_notes.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

void apply_history(FileSystem& files, const fs::path& folder, const Journal& journal) {
  const fs::path record = record_path(folder);
  switch (journal.step) {
    case HistoryStep::none:
      return;
    case HistoryStep::keep: {
      const int error = files.rename_over(new_file_of(record), record);
      // Not there: an earlier try at this update put it in place already.
      if (error != kNotFound || files.examine(new_file_of(record)).kind != PathKind::not_found) {
        check_io(error, kRecordName, "rename", kSeasonInPart);
      }
      check_io(files.sync_folder(folder / kUndoFolder), kUndoFolder, "sync", kSeasonInPart);
      if (journal.previous_generation != 0) {
        remove_kept_files(files, folder, journal, journal.previous_generation, kSeasonInPart);
      }
      return;
    }
    case HistoryStep::restore: {
      // The record must be gone before its kept files go: a record left
      // behind would undo the season a second time.
      const int error = files.remove(record);
      if (error != kNotFound || files.examine(record).kind != PathKind::not_found) {
        check_io(error, kRecordName, "remove", kSeasonInPart);
      }
      check_io(files.sync_folder(folder / kUndoFolder), kUndoFolder, "sync", kSeasonInPart);
      remove_kept_files(files, folder, journal, journal.generation, kSeasonInPart);
      return;
    }
  }
}

}  // namespace

void put_new_versions_in_place(FileSystem& files, const fs::path& folder, const Journal& journal,
                               const std::vector<bool>& pending) {
  const std::vector<JournalEntry>& entries = journal.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!pending[i]) continue;
    const fs::path location = location_of(folder, entries[i]);
    check_io(files.rename_over(new_file_of(location), location), entries[i].name, "rename",
             kSeasonInPart);
  }
  sync_folders(files, folder, entries, kSeasonInPart);
}

void clear_away(FileSystem& files, const fs::path& folder, const Journal& journal) {
  apply_history(files, folder, journal);
  check_io(files.remove(folder / kJournalFile), kJournalFile, "remove", kSeasonInPart);
  // Best effort: should the removal be lost, the journal comes back naming
  // files that already hold their new content, and the next run just
  // removes it again.
  files.sync_folder(folder);
}

}  // namespace shootout
