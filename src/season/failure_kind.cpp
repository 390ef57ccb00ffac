/*
 * Builds the one-line text for the two season-file failure kinds and passes it, with its kind, to
 * abort_run.
 */
#include "season/failure_kind.h"

namespace shootout {

void abort_invalid(const std::string& file, std::size_t line, const std::string& problem) {
  abort_run(FailureKind::season_file_invalid,
            file + " line " + std::to_string(line) + ": " + problem);
}

void abort_io(const std::string& file, const char* step, int error, const char* note) {
  // `note` is appended straight after io_failure_text with no separator, so any spacing must be
  // part of the note itself.
  abort_run(FailureKind::season_file_io_error, io_failure_text(file, step, error) + note);
}

}  // namespace shootout
