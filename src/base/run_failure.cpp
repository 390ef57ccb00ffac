#include "base/run_failure.h"

#include <cstring>
#include <utility>

namespace shootout {

RunFailure::RunFailure(FailureKind kind, std::string detail)
    : std::runtime_error(detail), kind_(kind), detail_(std::move(detail)) {}

void abort_run(FailureKind kind, std::string detail) { throw RunFailure(kind, std::move(detail)); }

void abort_invalid(const std::string& file, std::size_t line, const std::string& problem) {
  abort_run(FailureKind::season_file_invalid,
            file + " line " + std::to_string(line) + ": " + problem);
}

std::string io_failure_text(const std::string& file, const char* step, int error) {
  return file + ": " + step + " failed: " + std::strerror(error);
}

void abort_io(const std::string& file, const char* step, int error, const char* note) {
  abort_run(FailureKind::season_file_io_error, io_failure_text(file, step, error) + note);
}

}  // namespace shootout
