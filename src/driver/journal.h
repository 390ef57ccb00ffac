#pragma once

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

// The journal of an update, in the current format:
//   shootout update 3
//   <name> <size before> <hash before> <size after> <hash after> <target>
//   ...
//   end
// A target that holds a line end cannot be written: the caller must not
// give one.
std::string journal_text(const std::vector<JournalEntry>& entries);

// The format a journal's first line names: the number N of "shootout update
// N", 1 for the first format's "shootout update", 0 for no journal header.
inline constexpr int kJournalFormat = 3;
int journal_format(std::string_view text);

// The entries of a journal of the current format. Anything else (another
// format, a damaged journal, a name that is not a kept season file) is none.
std::optional<std::vector<JournalEntry>> parse_journal(std::string_view text);

}  // namespace shootout
