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

// Renames the journal's new files over their originals, then removes the
// journal. `pending` says which entries still have a new file to rename.
void apply_journal(FileSystem& files, const fs::path& folder,
                   const std::vector<JournalEntry>& entries, const std::vector<bool>& pending) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!pending[i]) continue;
    const fs::path location = location_of(folder, entries[i]);
    check(files.rename_over(new_file_of(location), location), entries[i].name, "rename", kInPart);
  }
  sync_folders(files, folder, entries, kInPart);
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
  entry.before = digest_of(kept.list->loaded());
  const fs::path location = location_of(folder, entry);
  // A new version that a run stopped before its commit left is in the way.
  remove_if_there(files, new_file_of(location), entry.name + kNewFileSuffix, "");
  WrittenFile out{std::make_unique<NewFile>(files, new_file_of(location), &location), {}};
  check(out.file->error(), kept.name, "create");
  const std::vector<std::string_view> pieces = kept.list->pieces();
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

void discard_journal(FileSystem& files, const fs::path& folder,
                     const std::vector<JournalEntry>& entries) {
  for (const JournalEntry& e : entries) {
    remove_if_there(files, new_file_of(location_of(folder, e)), e.name + kNewFileSuffix, kKept);
  }
  remove_leftovers(files, folder, kKept);
  check(files.remove(folder / kJournalFile), kJournalFile, "remove", kKept);
  sync_folders(files, folder, entries, "");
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
                   std::ostream& console) {
  // On a failure, every new file written so far goes again.
  std::vector<WrittenFile> written;
  std::vector<JournalEntry> entries;
  for (const KeptFile& file : kept) {
    console << "Updating " << file.name << "\n";
    written.push_back(write_new_file(files, folder, file));
    entries.push_back(written.back().entry);
  }

  // What the console says up to here must reach it before the season
  // changes: a run whose messages are lost must not claim the update.
  flush_console(console);

  // The journal takes what the umask allows: it names the paths the next
  // run renames files to, so nobody else may write it.
  remove_if_there(files, new_file_of(folder / kJournalFile),
                  kJournalFile + std::string(kNewFileSuffix), "");
  NewFile journal(files, new_file_of(folder / kJournalFile), nullptr);
  check(journal.error(), kJournalFile, "create");
  if (!journal.write(journal_text(entries)) || !journal.finish()) {
    abort_io(kJournalFile, "write", journal.error());
  }
  check(files.rename_over(journal.path(), folder / kJournalFile), kJournalFile, "rename");
  journal.keep();
  // Once the journal is durable the update is committed: the new files must
  // stay, whatever happens next, so that it can be completed.
  if (const int error = files.sync_folder(folder); error != 0) {
    if (files.remove(folder / kJournalFile) != 0) {
      // The journal stays: so do the new files it names.
      for (WrittenFile& out : written) out.file->keep();
      abort_io(kJournalFile, "sync", error,
               " (the update is committed, though no season file is replaced yet; the next run "
               "completes it)");
    }
    abort_io(kJournalFile, "sync", error);
  }
  for (WrittenFile& out : written) out.file->keep();
  apply_journal(files, folder, entries, std::vector<bool>(entries.size(), true));
}

InterruptedUpdate find_interrupted_update(FileSystem& files, const fs::path& folder) {
  InterruptedUpdate update;
  const ReadResult journal = files.read_file(folder / kJournalFile);
  if (journal.error == kNotFound) return update;
  check(journal.error, kJournalFile, "read", kKept);
  update.waiting = true;
  update.action = Recovery::refuse;
  const std::optional<std::vector<JournalEntry>> entries = parse_journal(journal.content.view());
  if (!entries) {
    update.refusal = unreadable_journal(journal.content.view());
    return update;
  }
  update.entries = *entries;
  std::vector<EntryState> states;
  std::vector<std::string> lost;
  for (const JournalEntry& e : update.entries) {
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
    update.refusal = conflicting_update(update.entries, states, update.changed);
  }
  return update;
}

void recover_season(FileSystem& files, const fs::path& folder, const InterruptedUpdate& update,
                    std::ostream& console) {
  // With no journal, what a run stopped before its commit left stays until
  // a run writes its own new versions: a journal that could not be seen may
  // still need them.
  if (!update.waiting) return;
  switch (update.action) {
    case Recovery::complete:
      apply_journal(files, folder, update.entries, update.pending);
      // The update is complete: what cannot be cleared away is only clutter.
      remove_leftovers(files, folder, " (the interrupted update was completed)");
      console << "Completed an interrupted update of the season files.\n";
      return;
    case Recovery::discard:
      discard_journal(files, folder, update.entries);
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
