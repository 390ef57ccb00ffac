/*
 * Carries a run's failure as an exception tagged with its kind and a detail text, and turns it
 * into two messages, one for the console and one for the log. The abort helpers build the detail
 * for a bad line or a failed file step and then throw. Whoever catches the failure picks each
 * message by its kind: some kinds show only the detail, others a fixed text.
 */
#include "driver/run_failure.h"

#include <cstring>
#include <utility>

namespace shootout {

// The base is built first from a copy of the detail, and only then is it moved into detail_, so
// what() and detail() hold the same text.
RunFailure::RunFailure(FailureKind kind, std::string detail)
    : std::runtime_error(detail), kind_(kind), detail_(std::move(detail)) {}

void abort_run(FailureKind kind, std::string detail) {
  throw RunFailure(kind, std::move(detail));
}

void abort_invalid(const std::string& file, std::size_t line,
                   const std::string& problem) {
  abort_run(FailureKind::season_file_invalid,
            file + " line " + std::to_string(line) + ": " + problem);
}

void abort_io(const std::string& file, const char* step, int error,
              const char* note) {
  abort_run(FailureKind::season_file_io_error, file + ": " + step +
                                                   " failed: " +
                                                   std::strerror(error) + note);
}

std::string console_text(const RunFailure& failure) {
  switch (failure.kind()) {
    case FailureKind::log_unavailable:
      return "Failed to open log file.   No write permission in folder?";
    case FailureKind::season_file_missing:
      return "";  // the file's opening message is already on the console
    case FailureKind::shootout_unresolved:
      return "Error - - -";
    case FailureKind::negative_ties:
      return "Negative ties.  Abnormal termination\n";
    case FailureKind::boxscore_block_missing:
      return "General Failure\n";
    // These kinds carry a whole message in their detail, so the console gets just that detail and
    // a line end.
    case FailureKind::season_file_invalid:
    case FailureKind::season_file_io_error:
    case FailureKind::interrupted_update_conflict:
      return failure.detail() + "\n";
  }
  // Returned only for a kind value that no case names.
  return "";
}

std::string log_text(const RunFailure& failure) {
  switch (failure.kind()) {
    // The log could not be opened, so there is nothing to write to it.
    case FailureKind::log_unavailable:
      return "";
    case FailureKind::season_file_missing:
      return failure.detail() + " file not found.\n";
    case FailureKind::shootout_unresolved:
      return "Failed to resolve shooutout correctly.  Abnormal termination";
    case FailureKind::negative_ties:
      return "Failed to update team records correctly.  Abnormal termination";
    case FailureKind::boxscore_block_missing:
      return "Failed to resolve shooutout correctly.  Abnormal termination 2 ";
    case FailureKind::season_file_invalid:
    case FailureKind::season_file_io_error:
    case FailureKind::interrupted_update_conflict:
      return failure.detail() + "\n";
  }
  return "";
}

}  // namespace shootout
