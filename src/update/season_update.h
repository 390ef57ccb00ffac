#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/content_hash.h"
#include "base/file_system.h"
#include "base/new_file.h"
#include "update/file_as_read.h"
#include "update/journal.h"
#include "update/undo_record.h"

namespace shootout {

// The new version of one season file.
struct FileUpdate {
  const char* name;
  std::string_view replaced;             // the content read, which the new version replaces
  std::vector<std::string_view> pieces;  // the new content, in order
};

// What an update adds beside the season files, committed with them: its
// blocks for the log, and its step in the run history.
struct UpdateHistory {
  FileHandle log = -1;          // the log, open for appending; none: no blocks
  std::string_view log_blocks;  // appended and synced just before the commit
  HistoryStep step = HistoryStep::none;
  // keep: this run's record (its files are filled in here); restore: the
  // record being undone.
  UndoRecord* record = nullptr;
  std::uint64_t previous_generation = 0;  // keep: the record replaced, 0 for none
};

// One update of the season files, so that the set of them is always wholly
// the old season or wholly the new one. run() walks its phases in order:
//
//   1. write_new_versions: each file's new version, written in full beside
//      the file its content lives in (for a symbolic link, the file it
//      resolves to) and synced;
//   2. keep_replaced: for a run, what each file holds is kept in the undo
//      folder as "<name>.<generation>" (a second name where the file system
//      allows, else a synced copy), and the run's record written beside the
//      record in place;
//   3. write_journal: the journal, naming each file's content before and
//      after and what the log gains, written and synced beside its name;
//   4. append_log_blocks: the log's blocks appended and synced;
//   5. check_season_as_read: every file the task read is still the one it
//      read, or the task stops naming the file another program saved. It
//      comes last before the commit, so that a save is lost only when it
//      lands between here and the renames;
//   6. commit: the journal renamed to its name and the folder synced;
//   7. put_in_place: the new versions renamed over the files;
//   8. clear_away: the history step (the record put in place and the kept
//      files it replaces removed, or for an undo the record and its kept
//      files removed), then the journal.
//
// A failure before the commit rolls back what the update made, in one
// place (roll_back): no season file was changed, and the log holds no block
// of it (where the log cannot be cut, or holds other bytes than the blocks
// where they were appended, the journal beside its name stays, for the next
// run to deal with). After the commit the journal stays, and a failure says
// that the season was updated in part: the next run completes the update.
// Every failure raises season_file_io_error naming the file and the
// system's error, but for a file another program saved
// (season_file_changed).
class SeasonUpdate {
 public:
  SeasonUpdate(FileSystem& files, std::filesystem::path folder, std::vector<FileUpdate> updates,
               std::vector<FileAsRead> read, UpdateHistory history);
  SeasonUpdate(const SeasonUpdate&) = delete;
  SeasonUpdate& operator=(const SeasonUpdate&) = delete;
  ~SeasonUpdate();

  void run();

 private:
  enum class Phase {
    write_new_versions,
    keep_replaced,
    write_journal,
    append_log_blocks,
    check_season_as_read,
    commit,
    committed,  // the journal is in place: from here on the update stands
  };

  void write_new_versions();
  void keep_replaced();
  void write_journal();
  void append_log_blocks();
  void check_season_as_read();
  void commit();
  void put_in_place();
  void clear_away();

  void roll_back();
  // The new files stay from the commit on: the journal names them.
  void keep_new_files();

  FileSystem& files_;
  std::filesystem::path folder_;
  std::vector<FileUpdate> updates_;
  std::vector<FileAsRead> read_;
  UpdateHistory history_;
  Journal journal_;
  Phase phase_ = Phase::write_new_versions;

  // What the update made so far, taken back unless it commits.
  std::vector<std::unique_ptr<NewFile>> new_versions_;
  std::vector<std::filesystem::path> kept_links_;
  std::vector<std::unique_ptr<NewFile>> kept_copies_;  // and the new record
  std::unique_ptr<NewFile> journal_file_;
};

}  // namespace shootout
