#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/content_hash.h"
#include "base/file_system.h"

namespace shootout {

// The folder, in the league's folder, that holds what the last run that
// changed the season replaced, and the record of that run.
inline constexpr const char* kUndoFolder = "shootout.undo";
inline constexpr const char* kRecordFile = "record";
// The record as messages name it.
inline constexpr const char* kRecordName = "shootout.undo/record";

// A game the run settled, as its report names the teams.
struct SettledGame {
  std::int32_t number = 0;
  std::string first_team, second_team;
};

// A season file the run replaced: its content before (kept in the undo
// folder) and after the run.
struct KeptVersion {
  std::string name;
  Digest before, after;
};

// The record of the last run that changed the season.
struct UndoRecord {
  std::uint64_t generation = 0;  // names the kept files: "<name>.<generation>"
  std::int64_t time = 0;         // when the run started, in seconds since 1970 (UTC)
  std::optional<std::uint64_t> seed;
  std::vector<SettledGame> games;
  std::vector<KeptVersion> files;
};

// The record as its file holds it:
//   shootout undo 1
//   generation <G>
//   time <seconds>
//   seed <N | none>
//   game <number>            (then "first <name>" and "second <name>")
//   file <name> <size before> <hash before> <size after> <hash after>
//   end
std::string record_text(const UndoRecord& record);

// A record of the current format, or none for anything else.
std::optional<UndoRecord> parse_record(std::string_view text);

// The record in the undo folder of `folder`: not found, found but damaged
// or of another format (no record), or found and read. A record that
// cannot be read for another reason stops the run with
// season_file_io_error.
struct StoredRecord {
  bool found = false;
  std::optional<UndoRecord> record;
};
StoredRecord read_undo_record(FileSystem& files, const std::filesystem::path& folder);

// Where the record lies.
std::filesystem::path record_path(const std::filesystem::path& folder);

// The kept version of `name` of generation `generation`: its name in the
// league's folder, "shootout.undo/<name>.<generation>", and where it lies.
std::string kept_file_name(std::string_view name, std::uint64_t generation);
std::filesystem::path kept_file_of(const std::filesystem::path& folder, std::string_view name,
                                   std::uint64_t generation);

// "2026-12-12 23:45:10 UTC".
std::string time_text(std::int64_t seconds);

}  // namespace shootout
