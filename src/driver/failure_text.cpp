#include "driver/failure_text.h"

#include <array>
#include <cstddef>

namespace shootout {

namespace {

// A text of the table: a fixed text, or the failure's detail followed by
// `suffix`.
struct Text {
  bool detail;
  const char* fixed_or_suffix;
};

struct FailureTexts {
  FailureKind kind;
  Text console;
  Text log;
};

constexpr Text fixed(const char* text) { return {false, text}; }
constexpr Text detail(const char* suffix) { return {true, suffix}; }

// One row per kind, in the order of FailureKind. The fixed texts are the
// ones the league's other tools and its commissioners know: they are copied
// exactly, the misspelling "shooutout", the doubled and trailing spaces and
// the missing line ends included. Do not correct them.
constexpr std::array<FailureTexts, kFailureKindCount> kTexts{{
    {FailureKind::log_unavailable,
     fixed("Failed to open log file.   No write permission in folder?"), fixed("")},
    // The file's opening message is already on the console.
    {FailureKind::season_file_missing, fixed(""), detail(" file not found.\n")},
    {FailureKind::shootout_unresolved, fixed("Error - - -"),
     fixed("Failed to resolve shooutout correctly.  Abnormal termination")},
    {FailureKind::negative_ties, fixed("Negative ties.  Abnormal termination\n"),
     fixed("Failed to update team records correctly.  Abnormal termination")},
    {FailureKind::boxscore_block_missing, fixed("General Failure\n"),
     fixed("Failed to resolve shooutout correctly.  Abnormal termination 2 ")},
    {FailureKind::season_file_invalid, detail("\n"), detail("\n")},
    {FailureKind::season_file_io_error, detail("\n"), detail("\n")},
    {FailureKind::interrupted_update_conflict, detail("\n"), detail("\n")},
    {FailureKind::undo_refused, detail("\n"), detail("\n")},
    {FailureKind::season_file_changed, detail("\n"), detail("\n")},
}};

constexpr bool rows_follow_the_kinds() {
  for (std::size_t i = 0; i < kTexts.size(); ++i) {
    if (static_cast<std::size_t>(kTexts[i].kind) != i) return false;
  }
  return true;
}
// A kind without its row leaves a zero row, which names the first kind.
static_assert(rows_follow_the_kinds(), "one row per FailureKind, in its order");

std::string text_of(const Text& text, const RunFailure& failure) {
  return text.detail ? failure.detail() + text.fixed_or_suffix : text.fixed_or_suffix;
}

const FailureTexts& row_of(const RunFailure& failure) {
  return kTexts[static_cast<std::size_t>(failure.kind())];
}

}  // namespace

std::string console_text(const RunFailure& failure) {
  return text_of(row_of(failure).console, failure);
}

std::string log_text(const RunFailure& failure) { return text_of(row_of(failure).log, failure); }

std::string error_text(const RunFailure& failure, const std::filesystem::path& folder,
                       FileSystem& files) {
  std::string text = "shootout: ";
  if (failure.kind() == FailureKind::season_file_missing) {
    std::filesystem::path shown;
    if (files.resolve(folder, shown) != 0) shown = folder;
    return text.append(failure.detail())
        .append(" cannot be opened in the league folder ")
        .append(shown.string())
        .append("\n");
  }
  if (failure.game() != 0) text.append("game ").append(std::to_string(failure.game())).append(": ");
  return text.append(failure.detail()).append("\n");
}

}  // namespace shootout
