/*
 * Writes and reads the undo record's text, names the record and the kept files, and formats times.
 * record_text writes lines in a fixed order. parse_record takes them back in that order and
 * returns none on any line that differs, or when the text stops before "end". read_undo_record
 * checks who owns the undo folder and the record before it reads. It tells a missing record apart
 * from one that is found but cannot be parsed.
 */
#include "update/undo_record.h"

#include <charconv>
#include <ctime>
#include <sstream>

#include "base/decimal.h"
#include "season/failure_kind.h"
#include "season/season_files.h"
#include "update/update_files.h"
#include "update/update_notes.h"

namespace shootout {

namespace {

// parse_record accepts only this exact first line.
constexpr std::string_view kHeader = "shootout undo 1";

// The rest of the line after "<word> ", which may hold blanks.
bool rest_after(const std::string& line, std::string_view word, std::string& out) {
  // With the word "first", the line "first Red Sox" gives "Red Sox". Both "firstX" and a bare
  // "first" fail, because a space must follow the word.
  if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ') {
    return false;
  }
  out = line.substr(word.size() + 1);
  return true;
}

}  // namespace

std::string record_text(const UndoRecord& record) {
  std::string out;
  out.reserve(128 + record.games.size() * 48);
  out.append(kHeader).append("\ngeneration ");
  append_decimal(out, static_cast<std::int64_t>(record.generation)).append("\ntime ");
  append_decimal(out, record.time).append("\nseed ");
  if (record.seed) {
    // Seeds run to 2^64 - 1: beyond what a signed number holds.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, *record.seed).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits)).append("\n");
  } else {
    out.append("none\n");
  }
  for (const SettledGame& game : record.games) {
    append_decimal(out.append("game "), game.number)
        .append("\nfirst ")
        .append(game.first_team)
        .append("\nsecond ")
        .append(game.second_team)
        .append("\n");
  }
  // The hash is written as lowercase hex, with no prefix or leading zeros; 16 digits at most fit
  // in the buffer.
  auto hex = [&](std::uint64_t value) {
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
  };
  for (const KeptVersion& file : record.files) {
    // For example, "file teams 120 1f3a 130 2b4c": the sizes are decimal and the hashes hex,
    // matching how parse_record reads them back.
    append_decimal(out.append("file ").append(file.name).append(" "),
                   static_cast<std::int64_t>(file.before.size))
        .append(" ");
    hex(file.before.hash);
    append_decimal(out.append(" "), static_cast<std::int64_t>(file.after.size)).append(" ");
    hex(file.after.hash);
    out.append("\n");
  }
  return out.append("end\n");
}

std::optional<UndoRecord> parse_record(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line, value;
  UndoRecord record;
  // A number of digits alone (a sign only for a time).
  auto number_line = [&](std::string_view word, auto& out) {
    if (!std::getline(in, line) || !rest_after(line, word, value)) return false;
    // Only the time line may start with a minus. A value of "-" alone fails, because its size
    // equals first.
    const std::size_t first = word == "time" && value.starts_with('-') ? 1 : 0;
    if (value.size() == first ||
        value.find_first_not_of("0123456789", first) != std::string::npos) {
      return false;
    }
    std::istringstream field(value);
    // A value beyond the range of out's type fails the extraction. Anything after the number fails
    // the eof test.
    return static_cast<bool>(field >> out) && (field >> std::ws).eof();
  };
  if (!std::getline(in, line) || line != kHeader) return std::nullopt;
  // Generation 0 is refused, so a parsed record always names its kept files by a positive
  // generation.
  if (!number_line("generation", record.generation) || record.generation == 0) return std::nullopt;
  if (!number_line("time", record.time)) return std::nullopt;
  if (!std::getline(in, line) || !rest_after(line, "seed", value)) return std::nullopt;
  if (value != "none") {
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    std::istringstream field(value);
    std::uint64_t seed = 0;
    if (!(field >> seed) || !(field >> std::ws).eof()) return std::nullopt;
    record.seed = seed;
  }
  while (std::getline(in, line)) {
    // An "end" with no file line before it gives none. Lines after "end" are never read.
    if (line == "end") return record.files.empty() ? std::nullopt : std::optional(record);
    if (rest_after(line, "game", value)) {
      SettledGame game;
      std::istringstream field(value);
      if (!(field >> game.number) || !(field >> std::ws).eof() || !std::getline(in, line) ||
          !rest_after(line, "first", game.first_team) || !std::getline(in, line) ||
          !rest_after(line, "second", game.second_team)) {
        return std::nullopt;
      }
      record.games.push_back(std::move(game));
      continue;
    }
    KeptVersion file;
    // A line that is neither game nor file gets an empty stream, so the extraction fails and the
    // parse returns none.
    std::istringstream fields(rest_after(line, "file", value) ? value : std::string());
    // std::hex stays set on the stream, so each size needs std::dec again before it is read.
    if (!(fields >> file.name >> std::dec >> file.before.size >> std::hex >> file.before.hash >>
          std::dec >> file.after.size >> std::hex >> file.after.hash) ||
        !(fields >> std::ws).eof() || kept_season_file(file.name) == nullptr) {
      return std::nullopt;
    }
    record.files.push_back(std::move(file));
  }
  // Text that stops before "end" (cut short) is no record.
  return std::nullopt;
}

StoredRecord read_undo_record(FileSystem& files, const std::filesystem::path& folder) {
  check_own(files, folder / kUndoFolder, kUndoFolder, kSeasonUnchanged);
  check_own(files, record_path(folder), kRecordName, kSeasonUnchanged);
  const ReadResult file = files.read_file(record_path(folder));
  // A missing record gives found false with no record. A damaged one gives found true with none.
  if (file.error == kNotFound) return {};
  if (file.error != 0) abort_io(kRecordName, "read", file.error, kSeasonUnchanged);
  return {true, parse_record(file.content.view())};
}

std::filesystem::path record_path(const std::filesystem::path& folder) {
  return folder / kUndoFolder / kRecordFile;
}

std::string kept_file_name(std::string_view name, std::uint64_t generation) {
  // For example, name "teams" with generation 7 gives "shootout.undo/teams.7".
  return std::string(kUndoFolder) + "/" + std::string(name) + "." + std::to_string(generation);
}

std::filesystem::path kept_file_of(const std::filesystem::path& folder, std::string_view name,
                                   std::uint64_t generation) {
  return folder / kept_file_name(name, generation);
}

std::string time_text(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  char text[32] = "";
  // One thread: the shared result of gmtime is read at once.
  if (const std::tm* utc = std::gmtime(&time)) {
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", utc);
  }
  return text;
}

}  // namespace shootout
