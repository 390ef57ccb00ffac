#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace shootout {

// The kinds of failure are the tool's own (season/failure_kind.h): here a
// kind is only carried from where a failure is found to where it is told.
enum class FailureKind;

// The one exception type of a failed run. It is raised where the failure is
// detected and turned into console text, log text and the exit status in one
// place only, run_shootout.
class RunFailure : public std::runtime_error {
 public:
  RunFailure(FailureKind kind, std::string detail);

  FailureKind kind() const { return kind_; }
  // What the kind asks for: a file's name, a reason for standard error, or
  // a whole description without a line end.
  const std::string& detail() const { return detail_; }

  // The number of the item being worked on when the failure came, or 0.
  int game() const { return game_; }
  void set_game(int game) { game_ = game; }

 private:
  FailureKind kind_;
  std::string detail_;
  int game_ = 0;
};

// Raises the failure; never returns.
[[noreturn]] void abort_run(FailureKind kind, std::string detail = {});

// "<file>: <step> failed: <system error>", the reason of a file operation
// that failed.
std::string io_failure_text(const std::string& file, const char* step, int error);

}  // namespace shootout
