#pragma once

#include <cstddef>
#include <string>

#include "base/run_failure.h"

namespace shootout {

// Every way a run can fail. The first five show the league's fixed texts
// (driver/failure_text.cpp) and carry the reason for standard error; the
// others carry a one-line description that names the file and, where it
// applies, the line. A new kind needs a row there too, which the table's
// size, kFailureKindCount, enforces.
enum class FailureKind {
  log_unavailable,
  season_file_missing,
  shootout_unresolved,
  negative_ties,
  boxscore_block_missing,
  season_file_invalid,   // a season file whose content cannot be used
  season_file_io_error,  // reading or writing a season file (or the tool's own) failed
  // an interrupted update that can be neither completed nor discarded
  interrupted_update_conflict,
  // an undo that would overwrite what the run it undoes did not write
  undo_refused,
  // a season file saved by another program while the run worked
  season_file_changed,
  kind_count  // not a kind: the number of kinds, always last
};
inline constexpr std::size_t kFailureKindCount = static_cast<std::size_t>(FailureKind::kind_count);

// Raises season_file_invalid with "<file> line <n>: <problem>".
[[noreturn]] void abort_invalid(const std::string& file, std::size_t line,
                                const std::string& problem);

// Raises season_file_io_error with io_failure_text and `note` after it.
[[noreturn]] void abort_io(const std::string& file, const char* step, int error,
                           const char* note = "");

}  // namespace shootout
