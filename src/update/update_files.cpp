/*
 * Helpers that the update steps share. They raise I/O failures with the step and a note, refuse
 * files that others own or may write, and read whole files again while a read sees them change.
 * They also find where a linked season file's content lives, sync every folder an update touches,
 * remove kept files, and cut an update's blocks back out of the log. Most of them stop the run
 * through abort_io or abort_run rather than returning an error.
 */
#include "update/update_files.h"

#include <algorithm>
#include <set>

#include "season/failure_kind.h"
#include "season/season_files.h"
#include "update/run_lock.h"
#include "update/undo_record.h"

namespace shootout {

namespace fs = std::filesystem;

void check_io(int error, const std::string& name, const char* step, const char* note) {
  if (error != 0) abort_io(name, step, error, note);
}

std::string foreign_file_text(const std::string& name) {
  return name +
         ": belongs to another user, or others may write it; shootout follows, cuts and renames "
         "nothing through such a file: check who made it, and remove it if it is not yours";
}

// A path counts only when something is there, a link or any existing kind. not_found and failed
// never count. Write access by others counts only when writers_matter.
bool foreign(const PathInfo& info, bool writers_matter) {
  const bool there = info.link || info.kind == PathKind::file || info.kind == PathKind::folder ||
                     info.kind == PathKind::other;
  return there && (info.others_own || (writers_matter && info.others_write));
}

void check_own(FileSystem& files, const fs::path& path, const std::string& name, const char* note,
               bool writers_matter) {
  const PathInfo info = files.examine(path);
  if (info.kind == PathKind::failed) check_io(info.error, name, "examine", note);
  if (foreign(info, writers_matter)) {
    abort_run(FailureKind::season_file_io_error, foreign_file_text(name) + note);
  }
}

ReadResult read_whole(FileSystem& files, const fs::path& path, const std::string& name,
                      const char* note) {
  // A file too large stops the run at once. A missing file is returned with kNotFound for the
  // caller to judge. A file seen changing on each of three reads stops the run.
  constexpr int kTries = 3;
  for (int tries = 1;; ++tries) {
    ReadResult file = files.read_file(path, kLargestSeasonFile);
    if (file.error == kTooLarge) {
      abort_run(FailureKind::season_file_invalid,
                name + " holds " + std::to_string(file.stamp.size) +
                    " bytes, more than a season file can (at most " +
                    std::to_string(kLargestSeasonFile) + "); it was not read" + note);
    }
    if (file.error != 0 && file.error != kNotFound) abort_io(name, "read", file.error, note);
    if (file.error != 0 || !file.changed_while_read) return file;
    if (tries == kTries) {
      abort_run(FailureKind::season_file_changed,
                name + " changed each time this run read it: another program is saving it" + note +
                    "; run shootout again once that program is done");
    }
  }
}

fs::path content_location(FileSystem& files, const fs::path& folder, const std::string& name,
                          const char* note) {
  const PathInfo info = files.examine(folder / name);
  if (info.kind == PathKind::failed) check_io(info.error, name, "examine", note);
  // Anything but a link, and a link examined as not found, gives the bare name, relative to the
  // folder.
  if (!info.link || info.kind == PathKind::not_found) return name;
  fs::path target;
  check_io(files.resolve(folder / name, target), name, "resolve", note);
  return target;
}

void remove_if_there(FileSystem& files, const fs::path& path, const std::string& name,
                     const char* note) {
  const int error = files.remove(path);
  if (error != kNotFound) check_io(error, name, "remove", note);
}

void sync_folders(FileSystem& files, const fs::path& folder,
                  const std::vector<JournalEntry>& entries, const char* note) {
  // The set syncs each folder once, even when several files resolve into it.
  std::set<fs::path> folders{folder};
  for (const JournalEntry& e : entries) folders.insert(location_of(folder, e).parent_path());
  for (const fs::path& each : folders)
    check_io(files.sync_folder(each), kJournalFile, "sync", note);
}

void remove_kept_files(FileSystem& files, const fs::path& folder, const Journal& journal,
                       std::uint64_t generation, const char* note) {
  for (const JournalEntry& e : journal.entries) {
    remove_if_there(files, kept_file_of(folder, e.name, generation),
                    kept_file_name(e.name, generation), note);
  }
}

LogCutResult cut_log(FileSystem& files, const fs::path& folder, FileHandle log,
                     const Journal& journal, std::optional<std::string_view> blocks) {
  // Without a log handle there is nothing to cut. The same holds when the log is no longer than it
  // was before the blocks.
  if (log < 0) return {};
  std::uint64_t now = 0;
  if (const int error = files.size_of(log, now); error != 0) return {error};
  if (now <= journal.log_before) return {};
  // Without the blocks in hand, the log must reach log_after and the journal must hold a hash, so
  // below the whole span is checked against that hash.
  if (!blocks && (now < journal.log_after || !journal.log_hash)) return {0, LogCut::left};
  const ReadResult content = files.read_file(folder / kLogFile, kLargestSeasonFile);
  if (content.error != 0) return {content.error};
  const std::string_view bytes = content.content.view();
  // A write cut short leaves a part of the blocks, which only their
  // writer, holding them, can tell.
  const std::uint64_t end = std::min(now, journal.log_after);
  const std::string_view there = bytes.substr(journal.log_before, end - journal.log_before);
  const bool theirs =
      bytes.size() == now && (blocks ? blocks->substr(0, there.size()) == there
                                     : digest_of(there) == Digest{there.size(), *journal.log_hash});
  if (!theirs) return {0, LogCut::left};
  // What was appended after the blocks (a later run's failure text) stays.
  const std::string_view after = bytes.substr(end);
  // With now 200 and log_after 160, the 40 bytes after 160 are written back starting at byte 100
  // and synced.
  int error = files.truncate(log, journal.log_before);
  if (error == 0 && !after.empty()) error = files.write(log, {&after, 1});
  if (error == 0 && !after.empty()) error = files.sync(log);
  return {error, LogCut::cut};
}

// The text used when cut_log leaves the log: it names the offset after which the discarded
// update's blocks were expected.
std::string log_left_text(const Journal& journal) {
  return std::string(kLogFile) + " may hold the blocks of an update that was discarded: its end " +
         "is not what that update appended after byte " + std::to_string(journal.log_before) +
         ", so it was left as it is";
}

}  // namespace shootout
