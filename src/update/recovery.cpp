#include "update/recovery.h"

#include <optional>

#include "base/content_hash.h"
#include "base/name_list.h"
#include "season/failure_kind.h"
#include "season/season_files.h"
#include "season/warning_kind.h"
#include "update/committed_update.h"
#include "update/run_lock.h"
#include "update/undo_record.h"
#include "update/update_files.h"
#include "update/update_notes.h"

namespace shootout {

namespace {

namespace fs = std::filesystem;

// The digest of a file's content, or none when it is not there. Any other
// failure to read it stops the run: a guess could settle games twice.
// `read`, where given, is told the file as read.
std::optional<Digest> digest_of_file(FileSystem& files, const fs::path& path,
                                     const std::string& name, FileAsRead* read = nullptr) {
  const ReadResult file = read_whole(files, path, name, kSeasonUnchanged);
  if (read != nullptr) *read = file_as_read(name, path, file);
  if (file.error == kNotFound) return std::nullopt;
  return digest_of(file.content.view());
}

// Removes a file that may not be there; true when it was.
bool removed(FileSystem& files, const fs::path& path, const std::string& name, const char* note) {
  const int error = files.remove(path);
  if (error != kNotFound) check_io(error, name, "remove", note);
  return error == 0;
}

// Removes the new files that a task stopped before its commit left: beside
// the season files and beside the files their links resolve to, the
// prepared journal and the prepared undo record. Returns the names of
// those that were there.
std::vector<std::string> remove_leftovers(FileSystem& files, const fs::path& folder,
                                          const char* note) {
  std::vector<std::string> found;
  for (const char* name : kKeptSeasonFiles) {
    const std::string leftover = name + std::string(kNewFileSuffix);
    const fs::path beside = new_file_of(folder / name);
    const fs::path resolved = new_file_of(folder / content_location(files, folder, name, note));
    const bool here = removed(files, beside, leftover, note);
    if ((resolved != beside && removed(files, resolved, leftover, note)) || here) {
      found.push_back(leftover);
    }
  }
  if (removed(files, new_file_of(folder / kJournalFile), kJournalFile + std::string(kNewFileSuffix),
              note)) {
    found.push_back(kJournalFile + std::string(kNewFileSuffix));
  }
  const std::string record = kRecordName + std::string(kNewFileSuffix);
  if (removed(files, new_file_of(record_path(folder)), record, note)) found.push_back(record);
  return found;
}

// Takes back an update that is not to be completed: the log first, so that
// a journal stays as long as its blocks may be in the log, then the new
// versions and kept files, then the journal.
void discard_journal(FileSystem& files, const fs::path& folder, const Journal& journal,
                     FileHandle log, Warnings& warnings) {
  const LogCutResult cut = cut_log(files, folder, log, journal);
  check_io(cut.error, kLogFile, "truncate", kSeasonUnchanged);
  if (cut.cut == LogCut::left) warnings.add(WarningKind::log_left, log_left_text(journal));
  for (const JournalEntry& e : journal.entries) {
    remove_if_there(files, new_file_of(location_of(folder, e)), e.name + kNewFileSuffix,
                    kSeasonUnchanged);
  }
  if (journal.step == HistoryStep::keep) {
    remove_kept_files(files, folder, journal, journal.generation, kSeasonUnchanged);
  }
  remove_leftovers(files, folder, kSeasonUnchanged);
  remove_if_there(files, folder / kJournalFile, kJournalFile, kSeasonUnchanged);
  sync_folders(files, folder, journal.entries, "");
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
  const bool readable = format >= kOldestJournalFormat && format <= kJournalFormat;
  const std::string why = format != 0 && !readable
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

InterruptedUpdate find_interrupted_update(FileSystem& files, const fs::path& folder) {
  InterruptedUpdate update;
  check_own(files, folder / kJournalFile, kJournalFile, kSeasonUnchanged);
  check_own(files, new_file_of(folder / kJournalFile), kJournalFile + std::string(kNewFileSuffix),
            kSeasonUnchanged);
  const ReadResult journal = files.read_file(folder / kJournalFile);
  if (journal.error == kNotFound) {
    // A whole journal beside its name: the run stopped before its commit,
    // perhaps after its blocks reached the log. One cut short was still
    // being written, before anything of the update reached the log.
    const std::string name = kJournalFile + std::string(kNewFileSuffix);
    const ReadResult prepared = files.read_file(new_file_of(folder / kJournalFile));
    if (prepared.error == kNotFound) return update;
    check_io(prepared.error, name, "read", kSeasonUnchanged);
    if (std::optional<Journal> parsed = parse_journal(prepared.content.view())) {
      update.waiting = update.prepared = true;
      update.action = Recovery::discard;
      update.journal = std::move(*parsed);
      update.pending.assign(update.journal.entries.size(), false);
    }
    return update;
  }
  check_io(journal.error, kJournalFile, "read", kSeasonUnchanged);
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
    update.read.emplace_back();
    const std::optional<Digest> digest =
        digest_of_file(files, location, e.name, &update.read.back());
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

void clear_leftovers(FileSystem& files, const fs::path& folder, Warnings& warnings) {
  // Looked at once more: a journal that the first look missed (a file
  // system that answered "not there" once) still needs its new versions.
  const PathInfo journal = files.examine(folder / kJournalFile);
  if (journal.kind == PathKind::failed) {
    check_io(journal.error, kJournalFile, "examine", kSeasonUnchanged);
  }
  if (journal.kind != PathKind::not_found) return;
  const fs::path prepared = new_file_of(folder / kJournalFile);
  const ReadResult text = files.read_file(prepared);
  if (text.error != kNotFound) {
    check_io(text.error, kJournalFile + std::string(kNewFileSuffix), "read", kSeasonUnchanged);
    if (parse_journal(text.content.view())) return;  // whole: its blocks may be in the log
  }
  const std::vector<std::string> found = remove_leftovers(files, folder, kSeasonUnchanged);
  if (!found.empty()) {
    warnings.add(WarningKind::leftovers_removed,
                 "removed what an interrupted task left, which no journal names: " + listed(found));
  }
}

std::string recover_season(FileSystem& files, const fs::path& folder,
                           const InterruptedUpdate& update, FileHandle log, Warnings& warnings) {
  // With no journal, what a task stopped before its commit left is
  // clear_leftovers' to remove, after a second look for a journal.
  if (!update.waiting) return "";
  switch (update.action) {
    case Recovery::complete: {
      // A file is replaced only while it holds what the journal says it
      // held before: what another program saved since stands.
      std::vector<FileAsRead> to_replace;
      for (std::size_t i = 0; i < update.pending.size(); ++i) {
        if (update.pending[i]) to_replace.push_back(update.read[i]);
      }
      const std::vector<std::string> changed =
          changed_since_read(files, to_replace, kSeasonUnchanged);
      if (!changed.empty()) {
        abort_run(FailureKind::season_file_changed,
                  said_of(changed, "was", "were",
                          "changed by another program while this run completed an interrupted "
                          "update; no file was replaced, and the update still waits"));
      }
      put_new_versions_in_place(files, folder, update.journal, update.pending);
      clear_away(files, folder, update.journal);
      // The update is complete: what cannot be cleared away is only clutter.
      remove_leftovers(files, folder, " (the interrupted update was completed)");
      return "Completed an interrupted update of the season files.\n";
    }
    case Recovery::discard:
      discard_journal(files, folder, update.journal, log, warnings);
      if (update.changed.empty()) return "Discarded an incomplete update of the season files.\n";
      return "Discarded an interrupted update of the season files: " +
             said_of(update.changed, "was", "were", "changed since") + ".\n";
    case Recovery::refuse:
      break;
  }
  abort_run(FailureKind::interrupted_update_conflict, update.refusal);
}

}  // namespace shootout
