#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/content_hash.h"
#include "season/season_files.h"

namespace shootout {

// Names of the files that an update leaves beside the season while it runs.
inline constexpr const char* kNewFileSuffix = ".shootout-new";
inline constexpr const char* kJournalFile = "shootout.journal";

// One season file of an update.
struct JournalEntry {
  std::string name;  // the season file's name in the league's folder
  Digest before;     // its content before the update
  Digest after;      // its content after the update
  // Where its content lives: the name itself, or the file its link
  // resolves to (an absolute path). The new version is written beside it.
  std::filesystem::path target;
};

// The file that `target` names, seen from the league's folder.
std::filesystem::path location_of(const std::filesystem::path& folder, const JournalEntry& entry);

// Where the new version of the file at `location` is written.
std::filesystem::path new_file_of(const std::filesystem::path& location);

// What an update does to the run history beside the season files.
enum class HistoryStep {
  none,     // nothing: the update keeps no record
  keep,     // a run: its replaced files and record become the undo record
  restore,  // an undo: the record it put back goes
};

// One update: the season files, the log's size before and after the
// update's blocks with the hash of those blocks (none in a journal of the
// format before, which did not record it), and the undo record's step with
// its generation (and, for keep, the generation it replaces, 0 for none).
struct Journal {
  std::vector<JournalEntry> entries;
  std::uint64_t log_before = 0, log_after = 0;
  std::optional<std::uint64_t> log_hash;
  HistoryStep step = HistoryStep::none;
  std::uint64_t generation = 0, previous_generation = 0;
};

// The journal of an update, in the current format:
//   shootout update 5
//   log <size before> <size after> <hash of the bytes between>
//   history <none | keep | restore> <generation> <previous generation>
//   <name> <size before> <hash before> <size after> <hash after> <target>
//   ...
//   end
// A target that holds a line end cannot be written: the caller must not
// give one.
std::string journal_text(const Journal& journal);

// The format a journal's first line names: the number N of "shootout update
// N", 1 for the first format's "shootout update", 0 for no journal header.
inline constexpr int kJournalFormat = 5;
inline constexpr int kOldestJournalFormat = 4;  // the oldest still read
int journal_format(std::string_view text);

// A journal of the current format, or of the format before (4, the same
// but for the log's hash, which it lacks): a journal that version left is
// completed or discarded as it would have been. Anything else (another
// format, a damaged journal, a name that is not a kept season file) is
// none.
std::optional<Journal> parse_journal(std::string_view text);

}  // namespace shootout
