#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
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

// Cuts the log back to `size`, taking out the blocks of an update that did
// not commit; a log shorter than that was cut already, and no log (negative)
// has nothing to cut.
int cut_log(FileSystem& files, FileHandle log, std::uint64_t size);

}  // namespace shootout
