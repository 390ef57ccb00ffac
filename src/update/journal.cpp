/*
 * Writes and reads an update's journal text and maps its entries to paths on disk. parse_journal
 * accepts the current text or format 4, which lacks the log hash. It returns none on another
 * header, a bad field, an unknown step, a name that is not a kept season file, or no end line.
 * journal_format reads only the header's number, so a caller can tell another format from damage.
 */
#include "update/journal.h"

#include <algorithm>
#include <iterator>
#include <sstream>

namespace shootout {

namespace {

constexpr std::string_view kHeader = "shootout update 5";
constexpr std::string_view kHeaderBefore = "shootout update 4";
constexpr std::string_view kHeaderStart = "shootout update";

bool read_digest(std::istream& in, Digest& digest) {
  // The size is read in decimal and the hash in hex, as journal_text writes them, and the stream
  // goes back to decimal for the next field.
  return static_cast<bool>(in >> std::dec >> digest.size >> std::hex >> digest.hash >> std::dec);
}

}  // namespace

std::filesystem::path location_of(const std::filesystem::path& folder, const JournalEntry& entry) {
  return folder / entry.target;  // an absolute target stands for itself
}

std::filesystem::path new_file_of(const std::filesystem::path& location) {
  std::filesystem::path file = location;
  // For location a/x, the result is a/x.shootout-new, in the file's own folder.
  return file.replace_filename(location.filename().string() + kNewFileSuffix);
}

namespace {

// Indexed by the HistoryStep value, so the order must stay none, keep, restore, as in the enum.
constexpr std::string_view kSteps[] = {"none", "keep", "restore"};

}  // namespace

std::string journal_text(const Journal& journal) {
  std::ostringstream out;
  out << kHeader << "\n"
      << "log " << journal.log_before << " " << journal.log_after << " " << std::hex
      << journal.log_hash.value_or(0) << std::dec << "\n"
      << "history " << kSteps[static_cast<std::size_t>(journal.step)] << " " << journal.generation
      << " " << journal.previous_generation << "\n";
  for (const JournalEntry& e : journal.entries) {
    out << e.name << " " << e.before.size << " " << std::hex << e.before.hash << std::dec << " "
        << e.after.size << " " << std::hex << e.after.hash << std::dec << " " << e.target.string()
        << "\n";
  }
  out << "end\n";
  return out.str();
}

int journal_format(std::string_view text) {
  const std::string_view first = text.substr(0, text.find('\n'));
  if (!first.starts_with(kHeaderStart)) return 0;
  std::string_view rest = first.substr(kHeaderStart.size());
  if (rest.empty()) return 1;
  // A space and one to three digits must follow: "shootout update 5" gives 5, while "shootout
  // update 10000" and "shootout updated" give 0.
  if (rest.size() > 4 || rest[0] != ' ' || rest.size() < 2) return 0;
  int format = 0;
  for (const char c : rest.substr(1)) {
    if (c < '0' || c > '9') return 0;
    format = format * 10 + (c - '0');
  }
  return format;
}

std::optional<Journal> parse_journal(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line, word, step;
  Journal journal;
  if (!std::getline(in, line) || (line != kHeader && line != kHeaderBefore)) return std::nullopt;
  const bool with_hash = line == kHeader;
  if (!std::getline(in, line)) return std::nullopt;
  std::istringstream log(line);
  if (!(log >> word >> journal.log_before >> journal.log_after) || word != "log" ||
      journal.log_after < journal.log_before) {
    return std::nullopt;
  }
  if (std::uint64_t hash = 0; with_hash) {
    if (!(log >> std::hex >> hash >> std::dec)) return std::nullopt;
    journal.log_hash = hash;
  }
  // A field left over on the log line makes the journal damaged.
  if (!(log >> std::ws).eof()) return std::nullopt;
  if (!std::getline(in, line)) return std::nullopt;
  std::istringstream history(line);
  if (!(history >> word >> step >> journal.generation >> journal.previous_generation) ||
      word != "history" || !(history >> std::ws).eof()) {
    return std::nullopt;
  }
  const auto known = std::find(std::begin(kSteps), std::end(kSteps), step);
  if (known == std::end(kSteps)) return std::nullopt;
  journal.step = static_cast<HistoryStep>(known - std::begin(kSteps));
  while (std::getline(in, line)) {
    if (line == "end") return journal;
    std::istringstream fields(line);
    JournalEntry e;
    std::string target;
    // After the second digest, exactly one space must follow, and the rest of the line is the
    // target, so a target holding spaces comes back whole.
    if (!(fields >> e.name) || kept_season_file(e.name) == nullptr ||
        !read_digest(fields, e.before) || !read_digest(fields, e.after) || fields.get() != ' ' ||
        !std::getline(fields, target) || target.empty()) {
      return std::nullopt;
    }
    e.target = target;
    journal.entries.push_back(std::move(e));
  }
  // Lines that run out before end mean a journal cut short.
  return std::nullopt;
}

}  // namespace shootout
