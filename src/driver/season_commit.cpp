#include "driver/season_commit.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/run_failure.h"
#include "driver/console.h"
#include "driver/content_hash.h"
#include "driver/file_system.h"
#include "driver/journal.h"
#include "driver/recovery_plan.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

const char* const kRetry = " (the next run completes the update)";

void check(int error, const std::string& name, const char* what, const char* note = "") {
  if (error != 0) abort_io(name, what, error, note);
}

// Where a season file's content lives: its name in the league's folder, or,
// for a symbolic link, the file the link resolves to.
fs::path target_of(const fs::path& folder, const std::string& name) {
  std::error_code error;
  if (!fs::is_symlink(folder / name, error)) return name;
  const fs::path target = fs::canonical(folder / name, error);
  return error ? fs::path(name) : target;
}

// The digest of the file's content, or none when it cannot be read whole.
std::optional<Digest> digest_of_file(const fs::path& path) {
  const WholeFile file = read_whole_file(path);
  if (!file.opened || file.error != 0) return std::nullopt;
  return digest_of(file.content.view());
}

bool holds(const fs::path& path, const Digest& digest) { return digest_of_file(path) == digest; }

// Makes renames and removals in the folders of the entries durable.
void sync_folders(const fs::path& folder, const std::vector<JournalEntry>& entries,
                  const char* note) {
  std::set<fs::path> folders{folder};
  for (const JournalEntry& e : entries) folders.insert(location_of(folder, e).parent_path());
  for (const fs::path& each : folders) check(sync_folder(each), kJournalFile, "sync", note);
}

// Renames the journal's new files over their originals, then removes the
// journal. `pending` says which entries still have a new file to rename.
void apply_journal(const fs::path& folder, const std::vector<JournalEntry>& entries,
                   const std::vector<bool>& pending) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!pending[i]) continue;
    const fs::path location = location_of(folder, entries[i]);
    check(replace_file(new_file_of(location), location), entries[i].name, "rename", kRetry);
  }
  sync_folders(folder, entries, kRetry);
  check(remove_file(folder / kJournalFile), kJournalFile, "remove", kRetry);
  // Best effort: should the removal be lost, the journal comes back naming
  // files that already hold their new content, and the next run just
  // removes it again.
  sync_folder(folder);
}

// A kept file's new version, complete and synced beside the file its content
// lives in (removed again unless the update commits), and its journal entry.
struct WrittenFile {
  std::unique_ptr<NewFile> file;
  JournalEntry entry;
};

WrittenFile write_new_file(const fs::path& folder, const KeptFile& kept) {
  JournalEntry entry;
  entry.name = kept.name;
  entry.target = target_of(folder, kept.name);
  if (entry.target.string().find('\n') != std::string::npos) {
    abort_run(FailureKind::season_file_io_error,
              entry.name + ": the path its link resolves to holds a line end");
  }
  entry.before = digest_of(kept.list->loaded());
  const fs::path location = location_of(folder, entry);
  WrittenFile out{std::make_unique<NewFile>(new_file_of(location), location), {}};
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
void remove_leftovers(const fs::path& folder) {
  for (const char* name : kKeptSeasonFiles) {
    remove_file(new_file_of(folder / name));
    remove_file(new_file_of(folder / target_of(folder, name)));
  }
  remove_file(new_file_of(folder / kJournalFile));
}

void discard_journal(const fs::path& folder, const std::vector<JournalEntry>& entries) {
  for (const JournalEntry& e : entries) remove_file(new_file_of(location_of(folder, e)));
  remove_leftovers(folder);
  check(remove_file(folder / kJournalFile), kJournalFile, "remove");
  sync_folders(folder, entries, "");
}

// Stops the run, keeping the journal and every new version for the
// commissioner to finish by hand.
[[noreturn]] void cannot_complete(const std::string& why) {
  abort_run(FailureKind::interrupted_update_conflict,
            "An interrupted update of the season files cannot be completed: " + why +
                ". Its versions not yet in place are kept beside the season files as "
                "<file>" +
                kNewFileSuffix + ", with " + kJournalFile + "; see shootout(1) to finish by hand.");
}

// "a, b were <what>", or "a was <what>" for one name.
std::string said_of(const std::vector<std::string>& names, const char* one, const char* many,
                    const char* what) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text + " " + (names.size() == 1 ? one : many) + " " + what;
}

}  // namespace

void commit_season(const fs::path& folder, const std::vector<KeptFile>& files,
                   std::ostream& console) {
  // On a failure, every new file written so far goes again.
  std::vector<WrittenFile> written;
  std::vector<JournalEntry> entries;
  for (const KeptFile& file : files) {
    console << "Updating " << file.name << "\n";
    written.push_back(write_new_file(folder, file));
    entries.push_back(written.back().entry);
  }

  // What the console says up to here must reach it before the season
  // changes: a run whose messages are lost must not claim the update.
  flush_console(console);

  NewFile journal(new_file_of(folder / kJournalFile), folder / kJournalFile);
  check(journal.error(), kJournalFile, "create");
  if (!journal.write(journal_text(entries)) || !journal.finish()) {
    abort_io(kJournalFile, "write", journal.error());
  }
  check(replace_file(journal.path(), folder / kJournalFile), kJournalFile, "rename");
  journal.keep();
  // Once the journal is durable the update is committed: the new files must
  // stay, whatever happens next, so that it can be completed.
  if (const int error = sync_folder(folder); error != 0) {
    remove_file(folder / kJournalFile);
    abort_io(kJournalFile, "sync", error);
  }
  for (WrittenFile& out : written) out.file->keep();
  apply_journal(folder, entries, std::vector<bool>(entries.size(), true));
}

void recover_season(const fs::path& folder, std::ostream& console) {
  const WholeFile journal = read_whole_file(folder / kJournalFile);
  if (!journal.opened) {
    remove_leftovers(folder);
    return;
  }
  const std::optional<std::vector<JournalEntry>> entries =
      journal.error == 0 ? parse_journal(journal.content.view()) : std::nullopt;
  if (!entries) cannot_complete(kJournalFile + std::string(" cannot be read"));

  std::vector<EntryState> states;
  std::vector<bool> pending;
  std::vector<std::string> changed, lost;
  for (const JournalEntry& e : *entries) {
    const fs::path location = location_of(folder, e);
    pending.push_back(holds(new_file_of(location), e.after));
    const std::optional<Digest> digest = digest_of_file(location);
    states.push_back(classify_entry(digest == e.before, digest == e.after, pending.back()));
    if (states.back() == EntryState::changed || states.back() == EntryState::changed_after) {
      changed.push_back(e.name);
    }
    if (states.back() == EntryState::lost) lost.push_back(e.name);
  }
  switch (decide_recovery(states)) {
    case Recovery::complete:
      apply_journal(folder, *entries, pending);
      remove_leftovers(folder);
      console << "Completed an interrupted update of the season files.\n";
      return;
    case Recovery::discard:
      discard_journal(folder, *entries);
      if (changed.empty()) {
        console << "Discarded an incomplete update of the season files.\n";
      } else {
        console << "Discarded an interrupted update of the season files: "
                << said_of(changed, "was", "were", "changed since") << ".\n";
      }
      return;
    case Recovery::refuse: {
      std::string why;
      if (!changed.empty()) why = said_of(changed, "was", "were", "changed since");
      if (!lost.empty()) {
        why +=
            (why.empty() ? "" : ", and ") + said_of(lost, "has", "have", "no complete new version");
      }
      cannot_complete(why);
    }
  }
}

}  // namespace shootout
