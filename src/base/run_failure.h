#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace shootout {

// Every way a run can fail. The first five show the system's fixed texts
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
  season_file_io_error,  // reading or writing a season file failed
  // an interrupted update that can be neither completed nor discarded
  interrupted_update_conflict,
  // an undo that would overwrite what the run it undoes did not write
  undo_refused,
  // a season file saved by another program while the run worked
  season_file_changed,
  kind_count  // not a kind: the number of kinds, always last
};
inline constexpr std::size_t kFailureKindCount = static_cast<std::size_t>(FailureKind::kind_count);

// The one exception type of a failed run. It is raised where the failure is
// detected and turned into console text, log text and the exit status in one
// place only, run_shootout.
class RunFailure : public std::runtime_error {
 public:
  RunFailure(FailureKind kind, std::string detail);

  FailureKind kind() const { return kind_; }
  // For season_file_missing: the file's name. For the other fixed-text
  // kinds: the reason, for standard error. For the described kinds: the
  // whole description, without a line end.
  const std::string& detail() const { return detail_; }

  // The tied game being settled when the failure came, or 0.
  int game() const { return game_; }
  void set_game(int game) { game_ = game; }

 private:
  FailureKind kind_;
  std::string detail_;
  int game_ = 0;
};

// Raises the failure; never returns.
[[noreturn]] void abort_run(FailureKind kind, std::string detail = {});

// Raises season_file_invalid with "<file> line <n>: <problem>".
[[noreturn]] void abort_invalid(const std::string& file, std::size_t line,
                                const std::string& problem);

// "<file>: <step> failed: <system error>", the reason of a file operation
// that failed.
std::string io_failure_text(const std::string& file, const char* step, int error);

// Raises season_file_io_error with io_failure_text and `note` after it.
[[noreturn]] void abort_io(const std::string& file, const char* step, int error,
                           const char* note = "");

}  // namespace shootout
