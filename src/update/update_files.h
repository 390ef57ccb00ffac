#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_system.h"
#include "update/journal.h"

namespace shootout {

// Raises season_file_io_error "<name>: <step> failed: <reason><note>"
// unless `error` is 0.
void check_io(int error, const std::string& name, const char* step, const char* note);

// "<name>: belongs to another user, or others may write it; ...": why a
// control file (or a link in the log's place) is not used.
std::string foreign_file_text(const std::string& name);

// Whether `info` (of a path that is there, or a link) belongs to another
// user, or, where `writers_matter`, others may write it.
bool foreign(const PathInfo& info, bool writers_matter = true);

// Stops the task (season_file_io_error), with foreign_file_text and
// `note`, where `path` is foreign: the journal, the undo record and its
// folder steer what the tool renames, cuts and truncates, and are trusted
// only as the user's own. For a kept file, whose content the undo record's
// digest checks, only its owner matters (`writers_matter` false): it takes
// the bits of the season file it keeps.
void check_own(FileSystem& files, const std::filesystem::path& path, const std::string& name,
               const char* note, bool writers_matter = true);

// Reads a whole file of the league (a season file, a kept file, a control
// file) that another program may be saving: where the stamp changed while
// it was read, it is read again, up to three times in all, and a file still
// changing then stops the task (season_file_changed) naming it. A file
// larger than kLargestSeasonFile is refused before it is read, naming its
// size. Answers with the content, or kNotFound; any other failure stops the
// task naming `name`, with `note` after the reason.
ReadResult read_whole(FileSystem& files, const std::filesystem::path& path, const std::string& name,
                      const char* note);

// Where the content of a season file lives: its name, or for a symbolic link
// the absolute path of the file it resolves to. A link that cannot be
// resolved stops the run, with `note` after the reason.
std::filesystem::path content_location(FileSystem& files, const std::filesystem::path& folder,
                                       const std::string& name, const char* note);

// Removes a file that may not be there.
void remove_if_there(FileSystem& files, const std::filesystem::path& path, const std::string& name,
                     const char* note);

// Makes renames and removals in the league's folder, and in the folders
// of the files the entries' links resolve to, durable.
void sync_folders(FileSystem& files, const std::filesystem::path& folder,
                  const std::vector<JournalEntry>& entries, const char* note);

// Removes the kept files of one generation, for the journal's season files.
void remove_kept_files(FileSystem& files, const std::filesystem::path& folder,
                       const Journal& journal, std::uint64_t generation, const char* note);

// What became of the blocks an update that did not commit appended to the
// log.
enum class LogCut {
  none_there,  // the log ends where it ended before them (or there is no log)
  cut,         // they were where they were appended, and were taken out
  left,        // the log ends otherwise: it is left as it is
};
struct LogCutResult {
  int error = 0;  // the failing call's error; then nothing is known
  LogCut cut = LogCut::none_there;
};

// Takes the blocks of `journal`'s update out of the log of `folder` (open
// for appending as `log`) only where the log holds exactly those blocks
// where they were appended: the hash of the bytes between the sizes before
// and after them is the journal's. What follows them (a later run's failure
// text) stays. Anything else (other bytes in their place, a log cut short,
// or a journal that does not say what its blocks were) is left as it is,
// and the caller says so. The run that appended the blocks gives them as
// `blocks`, which also tells a part of them that a write cut short left.
LogCutResult cut_log(FileSystem& files, const std::filesystem::path& folder, FileHandle log,
                     const Journal& journal, std::optional<std::string_view> blocks = std::nullopt);

// "shootout.html may hold blocks of an update that was discarded: ...",
// the warning of a log left as it is.
std::string log_left_text(const Journal& journal);

}  // namespace shootout
