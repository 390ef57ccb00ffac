#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/file_system.h"

namespace shootout {

enum class Request { run, dry_run, help, version, refused };

// What a run does: settle the tied games, make the shootout record page, or
// undo the last run that changed the season.
enum class Task { settle, record_page, undo };

// What the command line asks for, read from left to right:
//   shootout [-n | --dry-run] [--seed N] [FOLDER]
//   shootout --stats [-n | --dry-run] [FOLDER]
//   shootout --undo [-n | --dry-run] [FOLDER]
// "-h"/"--help" and "--version" ask for the usage text or the version as soon
// as they come. "--" ends the options. Anything else, a second FOLDER, an
// option without its value, a seed that is not a whole number from 0 to
// 2^64 - 1 (in --seed or, without it, in SHOOTOUT_SEED), --seed with
// --stats or --undo (neither plays a shootout), --stats with --undo, or a
// FOLDER that is not a folder is refused, with the problem in `problem`.
struct CommandLine {
  Request request = Request::run;
  Task task = Task::settle;
  std::filesystem::path folder = ".";  // the league's folder
  std::optional<std::uint64_t> seed;   // none: the clock seeds the run
  std::string problem;                 // why a refused command line is refused
};

// `seed_variable` is SHOOTOUT_SEED's value, or null when it is not set. The
// folder is examined through `files`.
CommandLine read_command_line(int argc, const char* const* argv, const char* seed_variable,
                              FileSystem& files);

// A seed in decimal digits alone, or none.
std::optional<std::uint64_t> parse_seed(std::string_view text);

// The usage text printed by --help.
std::string usage_text();

// The version printed by --version, such as "shootout 0.3.0\n".
std::string version_text();

// The line that a refused command line prints on standard error.
std::string refusal_text(const CommandLine& command_line);

}  // namespace shootout
