#include "driver/season_commit.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/content_hash.h"
#include "base/new_file.h"
#include "base/run_failure.h"
#include "driver/console.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

// After the commit, a failure leaves the update for the next run to finish.
const char* const kInPart = " (the season was updated in part; the next run completes the update)";
// Before it, a failure to read or to clear away keeps the season as it lies.
const char* const kKept = " (no season file was changed)";

void check(int error, const std::string& name, const char* what, const char* note = "") {
  if (error != 0) abort_io(name, what, error, note);
}

// The digest of a file's content, or none when it is not there. Any other
// failure to read it stops the run: a guess could settle games twice.
std::optional<Digest> digest_of_file(FileSystem& files, const fs::path& path,
                                     const std::string& name) {
  const ReadResult file = files.read_file(path);
  if (file.error == kNotFound) return std::nullopt;
  check(file.error, name, "read", kKept);
  return digest_of(file.content.view());
}

// Makes renames and removals in the folders of the entries durable.
void sync_folders(FileSystem& files, const fs::path& folder,
                  const std::vector<JournalEntry>& entries, const char* note) {
  std::set<fs::path> folders{folder};
  for (const JournalEntry& e : entries) folders.insert(location_of(folder, e).parent_path());
  for (const fs::path& each : folders) check(files.sync_folder(each), kJournalFile, "sync", note);
}

// Removes a file that may not be there.
void remove_if_there(FileSystem& files, const fs::path& path, const std::string& name,
                     const char* note) {
  const int error = files.remove(path);
  if (error != kNotFound) check(error, name, "remove", note);
}

const std::string kRecordName = std::string(kUndoFolder) + "/" + kRecordFile;

fs::path record_path(const fs::path& folder) { return folder / kUndoFolder / kRecordFile; }

// The kept files of one generation, for the journal's season files.
void remove_kept_files(FileSystem& files, const fs::path& folder, const Journal& journal,
                       std::uint64_t generation, const char* note) {
  for (const JournalEntry& e : journal.entries) {
    const fs::path kept = kept_file_of(folder, e.name, generation);
    remove_if_there(files, kept, std::string(kUndoFolder) + "/" + kept.filename().string(), note);
  }
}

// The history's part of a committed update, after the season's renames: a
// run's record takes the place of the one before, whose kept files then
// go; an undo's record goes, and then its kept files. A record never names
// files that are not there.
void apply_history(FileSystem& files, const fs::path& folder, const Journal& journal) {
  const fs::path record = record_path(folder);
  switch (journal.step) {
    case HistoryStep::none:
      return;
    case HistoryStep::keep: {
      const int error = files.rename_over(new_file_of(record), record);
      // Not there: an earlier try at this update put it in place already.
      if (error == kNotFound) {
        const PathInfo info = files.examine(new_file_of(record));
        if (info.kind != PathKind::not_found) check(error, kRecordName, "rename", kInPart);
      } else {
        check(error, kRecordName, "rename", kInPart);
      }
      check(files.sync_folder(folder / kUndoFolder), kUndoFolder, "sync", kInPart);
      if (journal.previous_generation != 0) {
        remove_kept_files(files, folder, journal, journal.previous_generation, kInPart);
      }
      return;
    }
    case HistoryStep::restore: {
      // The record must be gone before its kept files go: a record left
      // behind would undo the season a second time.
      const int error = files.remove(record);
      if (error != kNotFound || files.examine(record).kind != PathKind::not_found) {
        check(error, kRecordName, "remove", kInPart);
      }
      check(files.sync_folder(folder / kUndoFolder), kUndoFolder, "sync", kInPart);
      remove_kept_files(files, folder, journal, journal.generation, kInPart);
      return;
    }
  }
}

// Renames the journal's new files over their originals, carries out its
// history step, then removes the journal. `pending` says which entries
// still have a new file to rename.
void apply_journal(FileSystem& files, const fs::path& folder, const Journal& journal,
                   const std::vector<bool>& pending) {
  const std::vector<JournalEntry>& entries = journal.entries;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!pending[i]) continue;
    const fs::path location = location_of(folder, entries[i]);
    check(files.rename_over(new_file_of(location), location), entries[i].name, "rename", kInPart);
  }
  sync_folders(files, folder, entries, kInPart);
  apply_history(files, folder, journal);
  check(files.remove(folder / kJournalFile), kJournalFile, "remove", kInPart);
  // Best effort: should the removal be lost, the journal comes back naming
  // files that already hold their new content, and the next run just
  // removes it again.
  files.sync_folder(folder);
}

// A kept file's new version, complete and synced beside the file its content
// lives in (removed again unless the update commits), and its journal entry.
struct WrittenFile {
  std::unique_ptr<NewFile> file;
  JournalEntry entry;
};

WrittenFile write_new_file(FileSystem& files, const fs::path& folder, const KeptFile& kept) {
  JournalEntry entry;
  entry.name = kept.name;
  entry.target = content_location(files, folder, kept.name);
  if (entry.target.string().find('\n') != std::string::npos) {
    abort_run(FailureKind::season_file_io_error,
              entry.name + ": the path its link resolves to holds a line end");
  }
  entry.before = kept.current != nullptr ? *kept.current : digest_of(kept.loaded);
  const fs::path location = location_of(folder, entry);
  // A new version that a run stopped before its commit left is in the way.
  remove_if_there(files, new_file_of(location), entry.name + kNewFileSuffix, "");
  WrittenFile out{std::make_unique<NewFile>(files, new_file_of(location), &location), {}};
  check(out.file->error(), kept.name, "create");
  const std::vector<std::string_view>& pieces = kept.pieces;
  ContentHash hash;
  for (std::string_view piece : pieces) hash.add(piece);
  if (!out.file->write(pieces) || !out.file->finish()) {
    abort_io(kept.name, "write", out.file->error());
  }
  entry.after = {hash.size(), hash.value()};
  out.entry = std::move(entry);
  return out;
}

// Removes new files that a run stopped before its commit left, beside the
// season files and beside the files their links resolve to.
void remove_leftovers(FileSystem& files, const fs::path& folder, const char* note) {
  for (const char* name : kKeptSeasonFiles) {
    const std::string leftover = name + std::string(kNewFileSuffix);
    remove_if_there(files, new_file_of(folder / name), leftover, note);
    remove_if_there(files, new_file_of(folder / content_location(files, folder, name)), leftover,
                    note);
  }
  remove_if_there(files, new_file_of(folder / kJournalFile),
                  kJournalFile + std::string(kNewFileSuffix), note);
}

// Cuts the log back to `size`, taking out the blocks of an update that did
// not commit; a log shorter than that was cut already.
int cut_log(FileSystem& files, FileHandle log, std::uint64_t size) {
  if (log < 0) return 0;
  std::uint64_t now = 0;
  if (const int error = files.size_of(log, now); error != 0) return error;
  return now > size ? files.truncate(log, size) : 0;
}

// Takes back an update that is not to be completed: the log first, so that
// a journal stays as long as its blocks may be in the log, then the new
// versions and kept files, then the journal.
void discard_journal(FileSystem& files, const fs::path& folder, const Journal& journal,
                     FileHandle log) {
  check(cut_log(files, log, journal.log_before), kLogFile, "truncate", kKept);
  for (const JournalEntry& e : journal.entries) {
    remove_if_there(files, new_file_of(location_of(folder, e)), e.name + kNewFileSuffix, kKept);
  }
  if (journal.step == HistoryStep::keep) {
    remove_if_there(files, new_file_of(record_path(folder)), kRecordName + kNewFileSuffix, kKept);
    remove_kept_files(files, folder, journal, journal.generation, kKept);
  }
  remove_leftovers(files, folder, kKept);
  remove_if_there(files, folder / kJournalFile, kJournalFile, kKept);
  sync_folders(files, folder, journal.entries, "");
}

// A journal that this run did not find when it started (a file system that
// said it was not there) must not be overwritten, nor the blocks a journal
// beside its name stands for left in the log: the run stops, and the next
// one deals with that update. A journal cut short beside its name is only
// in the way.
void refuse_unseen_update(FileSystem& files, const fs::path& folder) {
  const PathInfo journal = files.examine(folder / kJournalFile);
  if (journal.kind == PathKind::failed) check(journal.error, kJournalFile, "examine");
  const std::string prepared_name = kJournalFile + std::string(kNewFileSuffix);
  const ReadResult prepared = files.read_file(new_file_of(folder / kJournalFile));
  if (prepared.error != kNotFound) check(prepared.error, prepared_name, "read");
  if (journal.kind != PathKind::not_found ||
      (prepared.error == 0 && parse_journal(prepared.content.view()))) {
    abort_run(FailureKind::season_file_io_error,
              std::string(kJournalFile) +
                  ": an interrupted update appeared that this run did not see when it started; "
                  "no season file was changed, and the next run deals with that update first");
  }
  remove_if_there(files, new_file_of(folder / kJournalFile), prepared_name, "");
}

// What keeping the replaced files made so far: taken back unless the
// update commits.
struct KeptHistory {
  std::vector<fs::path> links;
  std::vector<std::unique_ptr<NewFile>> new_files;  // copies, and the new record
};

// Keeps each file's current content as "<name>.<generation>" in the undo
// folder, a second name for it where the file system allows (the rename of
// the new version leaves the old content to that name), a synced copy of
// what was read elsewhere; then writes the run's record beside the record
// in place.
void keep_replaced(FileSystem& files, const fs::path& folder, const std::vector<KeptFile>& kept,
                   const std::vector<JournalEntry>& entries, UndoRecord& record,
                   KeptHistory& made) {
  const fs::path undo = folder / kUndoFolder;
  if (const int error = files.make_folder(undo); error != EEXIST) {
    check(error, kUndoFolder, "create");
  }
  record.files.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const JournalEntry& entry = entries[i];
    const fs::path location = location_of(folder, entry);
    const fs::path kept_path = kept_file_of(folder, entry.name, record.generation);
    const std::string shown = std::string(kUndoFolder) + "/" + kept_path.filename().string();
    // One that a run stopped before its commit left.
    remove_if_there(files, kept_path, shown, "");
    if (files.link(location, kept_path) == 0) {
      made.links.push_back(kept_path);
    } else {
      auto copy = std::make_unique<NewFile>(files, kept_path, &location);
      check(copy->error(), shown, "create");
      if (!copy->write(kept[i].loaded) || !copy->finish()) {
        abort_io(shown, "write", copy->error());
      }
      made.new_files.push_back(std::move(copy));
    }
    record.files.push_back({entry.name, entry.before, entry.after});
  }
  const fs::path record_new = new_file_of(record_path(folder));
  remove_if_there(files, record_new, kRecordName + kNewFileSuffix, "");
  auto file = std::make_unique<NewFile>(files, record_new, nullptr);
  check(file->error(), kRecordName, "create");
  if (!file->write(record_text(record)) || !file->finish()) {
    abort_io(kRecordName, "write", file->error());
  }
  made.new_files.push_back(std::move(file));
  check(files.sync_folder(undo), kUndoFolder, "sync");
}

// "a, b", or "none".
std::string listed(const std::vector<std::string>& names, const char* suffix = "") {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name + suffix;
  return text.empty() ? "none" : text;
}

// "a, b were <what>", or "a was <what>" for one name.
std::string said_of(const std::vector<std::string>& names, const char* one, const char* many,
                    const char* what) {
  return listed(names) + " " + (names.size() == 1 ? one : many) + " " + what;
}

const char* const kRefused = "An interrupted update of the season files cannot be completed: ";
const char* const kNeverAlone =
    "; never delete shootout.journal alone, or the next run settles the updated games again "
    "(see shootout(1)).";

// The refusal of a journal that cannot be read: nothing of it can be trusted.
std::string unreadable_journal(std::string_view text) {
  const int format = journal_format(text);
  const std::string why = format != 0 && format != kJournalFormat
                              ? std::string(kJournalFile) +
                                    " was written by another version of shootout: format " +
                                    std::to_string(format)
                              : std::string(kJournalFile) + " is damaged";
  return kRefused + why +
         ". This run changed nothing. To finish by hand, complete the update with the version of "
         "shootout that wrote the journal, or put back the four season files from a copy made "
         "before that run and then delete shootout.journal and every <file>.shootout-new" +
         kNeverAlone;
}

// The refusal of an update that some files hold and others cannot: which
// files were replaced, which new versions wait, and the one safe way out.
std::string conflicting_update(const std::vector<JournalEntry>& entries,
                               const std::vector<EntryState>& states,
                               const std::vector<std::string>& changed) {
  std::vector<std::string> replaced, waiting, lost;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    switch (states[i]) {
      case EntryState::in_place:
      case EntryState::changed_after:
      case EntryState::unaffected:
        replaced.push_back(entries[i].name);
        break;
      case EntryState::waiting:
      case EntryState::changed:
        waiting.push_back(entries[i].name);
        break;
      case EntryState::lost:
        lost.push_back(entries[i].name);
        break;
    }
  }
  std::string why;
  if (!changed.empty()) why = said_of(changed, "was", "were", "changed since");
  if (!lost.empty()) {
    why += (why.empty() ? "" : ", and ") + said_of(lost, "has", "have", "no complete new version");
  }
  std::string text = kRefused + why +
                     ". This run changed nothing. Already replaced: " + listed(replaced) +
                     "; waiting beside the season files: " + listed(waiting, kNewFileSuffix) +
                     ". To finish by hand, ";
  if (lost.empty()) {
    text +=
        "move each waiting <file>.shootout-new over its file (a change made to that file since "
        "is lost), then delete shootout.journal";
  } else {
    text +=
        "put back the four season files from a copy made before that run, then delete "
        "shootout.journal and every <file>.shootout-new";
  }
  return text + kNeverAlone;
}

}  // namespace

fs::path content_location(FileSystem& files, const fs::path& folder, const std::string& name) {
  const PathInfo info = files.examine(folder / name);
  if (info.kind == PathKind::failed) check(info.error, name, "examine", kKept);
  if (!info.link || info.kind == PathKind::not_found) return name;
  fs::path target;
  check(files.resolve(folder / name, target), name, "resolve", kKept);
  return target;
}

void commit_season(FileSystem& files, const fs::path& folder, const std::vector<KeptFile>& kept,
                   const UpdateHistory& history, std::ostream& console) {
  // On a failure, every new file written so far goes again.
  std::vector<WrittenFile> written;
  Journal journal;
  journal.step = history.step;
  if (history.record != nullptr) journal.generation = history.record->generation;
  journal.previous_generation = history.previous_generation;
  for (const KeptFile& file : kept) {
    console << "Updating " << file.name << "\n";
    written.push_back(write_new_file(files, folder, file));
    journal.entries.push_back(written.back().entry);
  }

  // What the console says up to here must reach it before the season
  // changes: a run whose messages are lost must not claim the update.
  flush_console(console);

  KeptHistory made;
  std::unique_ptr<NewFile> journal_file;
  bool appended = false, committed = false;
  try {
    if (history.step == HistoryStep::keep) {
      keep_replaced(files, folder, kept, journal.entries, *history.record, made);
    }
    if (history.log >= 0) {
      check(files.size_of(history.log, journal.log_before), kLogFile, "examine");
    }
    journal.log_after = journal.log_before + history.log_blocks.size();

    // The journal takes what the umask allows: it names the paths the next
    // run renames files to, so nobody else may write it. Whole and synced
    // beside its name, it lets the next run take the blocks back out of the
    // log should this run stop before its commit.
    refuse_unseen_update(files, folder);
    journal_file = std::make_unique<NewFile>(files, new_file_of(folder / kJournalFile), nullptr);
    check(journal_file->error(), kJournalFile, "create");
    if (!journal_file->write(journal_text(journal)) || !journal_file->finish()) {
      abort_io(kJournalFile, "write", journal_file->error());
    }
    check(files.sync_folder(folder), kJournalFile, "sync");
    if (!history.log_blocks.empty()) {
      appended = true;
      check(files.write(history.log, {&history.log_blocks, 1}), kLogFile, "write");
      check(files.sync(history.log), kLogFile, "sync");
    }
    check(files.rename_over(journal_file->path(), folder / kJournalFile), kJournalFile, "rename");
    journal_file->keep();
    // Once the journal is durable the update is committed: the new files
    // must stay, whatever happens next, so that it can be completed.
    if (const int error = files.sync_folder(folder); error != 0) {
      if (files.remove(folder / kJournalFile) != 0) {
        committed = true;
        abort_io(kJournalFile, "sync", error,
                 " (the update is committed, though no season file is replaced yet; the next run "
                 "completes it)");
      }
      abort_io(kJournalFile, "sync", error);
    }
    committed = true;
  } catch (...) {
    if (committed) {
      // The journal stays: so do the new files and kept files it names.
      for (WrittenFile& out : written) out.file->keep();
      for (auto& file : made.new_files) file->keep();
      throw;
    }
    // The blocks go; where the log cannot be cut, the journal beside its
    // name stays for the next run to cut it.
    if (appended && cut_log(files, history.log, journal.log_before) != 0 && journal_file) {
      journal_file->keep();
    }
    for (const fs::path& link : made.links) files.remove(link);
    throw;
  }
  for (WrittenFile& out : written) out.file->keep();
  for (auto& file : made.new_files) file->keep();
  apply_journal(files, folder, journal, std::vector<bool>(journal.entries.size(), true));
}

InterruptedUpdate find_interrupted_update(FileSystem& files, const fs::path& folder) {
  InterruptedUpdate update;
  const ReadResult journal = files.read_file(folder / kJournalFile);
  if (journal.error == kNotFound) {
    // A whole journal beside its name: the run stopped before its commit,
    // perhaps after its blocks reached the log. One cut short was still
    // being written, before anything of the update reached the log.
    const std::string name = kJournalFile + std::string(kNewFileSuffix);
    const ReadResult prepared = files.read_file(new_file_of(folder / kJournalFile));
    if (prepared.error == kNotFound) return update;
    check(prepared.error, name, "read", kKept);
    if (std::optional<Journal> parsed = parse_journal(prepared.content.view())) {
      update.waiting = update.prepared = true;
      update.action = Recovery::discard;
      update.journal = std::move(*parsed);
      update.pending.assign(update.journal.entries.size(), false);
    }
    return update;
  }
  check(journal.error, kJournalFile, "read", kKept);
  update.waiting = true;
  update.action = Recovery::refuse;
  std::optional<Journal> parsed = parse_journal(journal.content.view());
  if (!parsed) {
    update.refusal = unreadable_journal(journal.content.view());
    return update;
  }
  update.journal = std::move(*parsed);
  std::vector<EntryState> states;
  for (const JournalEntry& e : update.journal.entries) {
    const fs::path location = location_of(folder, e);
    const std::string new_name = e.name + kNewFileSuffix;
    update.pending.push_back(digest_of_file(files, new_file_of(location), new_name) == e.after);
    const std::optional<Digest> digest = digest_of_file(files, location, e.name);
    states.push_back(classify_entry(digest == e.before, digest == e.after, update.pending.back()));
    if (states.back() == EntryState::changed || states.back() == EntryState::changed_after) {
      update.changed.push_back(e.name);
    }
  }
  update.action = decide_recovery(states);
  if (update.action == Recovery::refuse) {
    update.refusal = conflicting_update(update.journal.entries, states, update.changed);
  }
  return update;
}

void recover_season(FileSystem& files, const fs::path& folder, const InterruptedUpdate& update,
                    FileHandle log, std::ostream& console) {
  // With no journal, what a run stopped before its commit left stays until
  // a run writes its own new versions: a journal that could not be seen may
  // still need them.
  if (!update.waiting) return;
  switch (update.action) {
    case Recovery::complete:
      apply_journal(files, folder, update.journal, update.pending);
      // The update is complete: what cannot be cleared away is only clutter.
      remove_leftovers(files, folder, " (the interrupted update was completed)");
      console << "Completed an interrupted update of the season files.\n";
      return;
    case Recovery::discard:
      discard_journal(files, folder, update.journal, log);
      if (update.changed.empty()) {
        console << "Discarded an incomplete update of the season files.\n";
      } else {
        console << "Discarded an interrupted update of the season files: "
                << said_of(update.changed, "was", "were", "changed since") << ".\n";
      }
      return;
    case Recovery::refuse:
      abort_run(FailureKind::interrupted_update_conflict, update.refusal);
  }
}

}  // namespace shootout
