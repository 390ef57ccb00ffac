#include "update/season_update.h"

#include <cerrno>
#include <span>
#include <utility>

#include "base/name_list.h"
#include "season/failure_kind.h"
#include "update/committed_update.h"
#include "update/run_lock.h"
#include "update/update_files.h"
#include "update/update_notes.h"

namespace shootout {

namespace fs = std::filesystem;

namespace {

// A new file at `path`, created (with the permission bits of `like`, where
// given), written and synced before the commit; a failure names `name`, or
// the folder where it is the folder that cannot be written.
std::unique_ptr<NewFile> written_new_file(FileSystem& files, const fs::path& path,
                                          const fs::path* like, const std::string& name,
                                          std::span<const std::string_view> content) {
  auto file = std::make_unique<NewFile>(files, path, like);
  if (const int error = file->error(); error == EACCES || error == EROFS || error == EPERM) {
    abort_run(FailureKind::season_file_io_error, "the folder " + path.parent_path().string() +
                                                     " cannot be written: " + error_reason(error) +
                                                     kSeasonUnchanged);
  }
  check_io(file->error(), name, "create", kSeasonUnchanged);
  if (!file->write(content) || !file->finish()) {
    abort_io(name, "write", file->error(), kSeasonUnchanged);
  }
  return file;
}

}  // namespace

SeasonUpdate::SeasonUpdate(FileSystem& files, fs::path folder, std::vector<FileUpdate> updates,
                           std::vector<FileAsRead> read, UpdateHistory history)
    : files_(files),
      folder_(std::move(folder)),
      updates_(std::move(updates)),
      read_(std::move(read)),
      history_(history) {
  journal_.step = history_.step;
  if (history_.record != nullptr) journal_.generation = history_.record->generation;
  journal_.previous_generation = history_.previous_generation;
}

SeasonUpdate::~SeasonUpdate() = default;

void SeasonUpdate::run() {
  try {
    write_new_versions();
    keep_replaced();
    write_journal();
    append_log_blocks();
    check_season_as_read();
    commit();
  } catch (...) {
    if (phase_ != Phase::committed) roll_back();
    throw;
  }
  put_in_place();
  clear_away();
}

void SeasonUpdate::write_new_versions() {
  phase_ = Phase::write_new_versions;
  for (const FileUpdate& update : updates_) {
    JournalEntry entry;
    entry.name = update.name;
    entry.target = content_location(files_, folder_, update.name, kSeasonUnchanged);
    if (entry.target.string().find('\n') != std::string::npos) {
      abort_run(FailureKind::season_file_io_error,
                entry.name + ": the path its link resolves to holds a line end" + kSeasonUnchanged);
    }
    entry.before = digest_of(update.replaced);
    const fs::path location = location_of(folder_, entry);
    // A new version that a run stopped before its commit left is in the way.
    remove_if_there(files_, new_file_of(location), entry.name + kNewFileSuffix, kSeasonUnchanged);
    new_versions_.push_back(
        written_new_file(files_, new_file_of(location), &location, update.name, update.pieces));
    ContentHash hash;
    for (std::string_view piece : update.pieces) hash.add(piece);
    entry.after = {hash.size(), hash.value()};
    journal_.entries.push_back(std::move(entry));
  }
}

void SeasonUpdate::check_season_as_read() {
  phase_ = Phase::check_season_as_read;
  const std::vector<std::string> changed = changed_since_read(files_, read_, kSeasonUnchanged);
  if (changed.empty()) return;
  abort_run(FailureKind::season_file_changed,
            listed(changed) + (changed.size() == 1 ? " was" : " were") +
                " changed by another program while this run worked" + kSeasonUnchanged + "; " +
                (history_.step == HistoryStep::restore
                     ? "run shootout --undo again to undo the run as the season now stands"
                     : "run shootout again to settle the season as it now stands"));
}

void SeasonUpdate::keep_replaced() {
  phase_ = Phase::keep_replaced;
  if (history_.step != HistoryStep::keep) return;
  UndoRecord& record = *history_.record;
  const fs::path undo = folder_ / kUndoFolder;
  if (const int error = files_.make_folder(undo); error != EEXIST) {
    check_io(error, kUndoFolder, "create", kSeasonUnchanged);
  }
  record.files.clear();
  for (std::size_t i = 0; i < journal_.entries.size(); ++i) {
    const JournalEntry& entry = journal_.entries[i];
    const fs::path location = location_of(folder_, entry);
    const fs::path kept = kept_file_of(folder_, entry.name, record.generation);
    const std::string shown = kept_file_name(entry.name, record.generation);
    // One that a run stopped before its commit left.
    remove_if_there(files_, kept, shown, kSeasonUnchanged);
    // A second name leaves the old content to the kept name once the new
    // version is renamed over the file; elsewhere the content read is
    // copied.
    if (files_.link(location, kept) == 0) {
      kept_links_.push_back(kept);
      // The second name changes the file's change time: the run's own
      // doing, not another program's save.
      for (FileAsRead& file : read_) {
        if (file.name == entry.name) take_own_link(files_, file);
      }
    } else {
      kept_copies_.push_back(
          written_new_file(files_, kept, &location, shown, {&updates_[i].replaced, 1}));
    }
    record.files.push_back({entry.name, entry.before, entry.after});
  }
  const fs::path record_new = new_file_of(record_path(folder_));
  const std::string record_new_name = kRecordName + std::string(kNewFileSuffix);
  remove_if_there(files_, record_new, record_new_name, kSeasonUnchanged);
  const std::string text = record_text(record);
  const std::string_view content = text;
  kept_copies_.push_back(written_new_file(files_, record_new, nullptr, kRecordName, {&content, 1}));
  check_io(files_.sync_folder(undo), kUndoFolder, "sync", kSeasonUnchanged);
}

void SeasonUpdate::write_journal() {
  phase_ = Phase::write_journal;
  if (history_.log >= 0) {
    check_io(files_.size_of(history_.log, journal_.log_before), kLogFile, "examine",
             kSeasonUnchanged);
  }
  journal_.log_after = journal_.log_before + history_.log_blocks.size();
  journal_.log_hash = digest_of(history_.log_blocks).hash;

  // A journal that this run did not find when it started (a file system
  // that said it was not there) must not be overwritten, nor the blocks a
  // journal beside its name stands for left in the log: the run stops, and
  // the next one deals with that update. A journal cut short beside its
  // name is only in the way.
  const fs::path journal = folder_ / kJournalFile;
  const PathInfo found = files_.examine(journal);
  if (found.kind == PathKind::failed) {
    check_io(found.error, kJournalFile, "examine", kSeasonUnchanged);
  }
  const std::string prepared_name = kJournalFile + std::string(kNewFileSuffix);
  check_own(files_, new_file_of(journal), prepared_name, kSeasonUnchanged);
  const ReadResult prepared = files_.read_file(new_file_of(journal));
  if (prepared.error != kNotFound) {
    check_io(prepared.error, prepared_name, "read", kSeasonUnchanged);
  }
  if (found.kind != PathKind::not_found ||
      (prepared.error == 0 && parse_journal(prepared.content.view()))) {
    abort_run(FailureKind::season_file_io_error,
              std::string(kJournalFile) +
                  ": an interrupted update appeared that this run did not see when it started; "
                  "no season file was changed, and the next run deals with that update first");
  }
  remove_if_there(files_, new_file_of(journal), prepared_name, kSeasonUnchanged);

  // The journal is writable by its owner alone (and as the umask allows):
  // it names the paths the next run renames files to, so nobody else may
  // write it. Whole and synced beside its name, it lets the next run take
  // the blocks back out of the log should this run stop before its commit.
  const std::string text = journal_text(journal_);
  const std::string_view content = text;
  journal_file_ =
      written_new_file(files_, new_file_of(journal), nullptr, kJournalFile, {&content, 1});
  check_io(files_.sync_folder(folder_), kJournalFile, "sync", kSeasonUnchanged);
}

void SeasonUpdate::append_log_blocks() {
  phase_ = Phase::append_log_blocks;
  if (history_.log_blocks.empty()) return;
  check_io(files_.write(history_.log, {&history_.log_blocks, 1}), kLogFile, "write",
           kSeasonUnchanged);
  check_io(files_.sync(history_.log), kLogFile, "sync", kSeasonUnchanged);
}

void SeasonUpdate::commit() {
  phase_ = Phase::commit;
  const fs::path journal = folder_ / kJournalFile;
  check_io(journal_file_->rename_over(journal), kJournalFile, "rename", kSeasonUnchanged);
  // Once the journal is durable the update is committed. A journal whose
  // rename may not last is taken back; one that cannot be taken back
  // stands, and the next run completes its update.
  if (const int error = files_.sync_folder(folder_); error != 0) {
    if (files_.remove(journal) == 0) abort_io(kJournalFile, "sync", error, kSeasonUnchanged);
    keep_new_files();
    abort_io(kJournalFile, "sync", error,
             " (the update is committed, though no season file is replaced yet; the next run "
             "completes it)");
  }
  keep_new_files();
}

void SeasonUpdate::keep_new_files() {
  phase_ = Phase::committed;
  for (auto& file : new_versions_) file->keep();
  for (auto& file : kept_copies_) file->keep();
}

void SeasonUpdate::put_in_place() {
  put_new_versions_in_place(files_, folder_, journal_,
                            std::vector<bool>(journal_.entries.size(), true));
}

void SeasonUpdate::clear_away() { shootout::clear_away(files_, folder_, journal_); }

void SeasonUpdate::roll_back() {
  // The blocks go first; where the log cannot be cut, or its end is not
  // those blocks (another program wrote to it meanwhile), the journal
  // beside its name stays for the next run, which cuts it or says that the
  // log was left.
  if (phase_ >= Phase::append_log_blocks && journal_file_) {
    const LogCutResult log = cut_log(files_, folder_, history_.log, journal_, history_.log_blocks);
    if (log.error != 0 || log.cut == LogCut::left) journal_file_->keep();
  }
  for (const fs::path& link : kept_links_) files_.remove(link);
  kept_links_.clear();
  // The new files go with their objects.
  journal_file_.reset();
  kept_copies_.clear();
  new_versions_.clear();
}

}  // namespace shootout
