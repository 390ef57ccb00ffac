/*
 * Builds and throws the run's one exception type, and formats the text of a failed file operation.
 */
#include "base/run_failure.h"

#include <utility>

#include "base/file_system.h"

namespace shootout {

// The base is built first and copies detail before detail_ moves it.
RunFailure::RunFailure(FailureKind kind, std::string detail)
    : std::runtime_error(detail), kind_(kind), detail_(std::move(detail)) {}

void abort_run(FailureKind kind, std::string detail) { throw RunFailure(kind, std::move(detail)); }

std::string io_failure_text(const std::string& file, const char* step, int error) {
  return file + ": " + step + " failed: " + error_reason(error);
}

}  // namespace shootout
