/*
 * Turns the arguments and SHOOTOUT_SEED into a CommandLine, and supplies the help, version and
 * refusal texts. read_command_line walks the arguments once and returns at once for help, version
 * or the first problem, through asking_for and refused. The checks that need the whole line come
 * after the loop: whether a seed fits the task, and whether the folder exists and holds season
 * files, which is examined through the FileSystem it is given.
 */
#include "driver/command_line.h"

#include <charconv>
#include <cstring>

#include "season/season_files.h"

#ifndef SHOOTOUT_VERSION
// A build that does not define the version prints "shootout unknown".
#define SHOOTOUT_VERSION "unknown"
#endif

namespace shootout {

namespace {

// A fresh CommandLine, so options read before --help or --version are dropped from the answer.
CommandLine asking_for(Request request) {
  CommandLine out;
  out.request = request;
  return out;
}

CommandLine refused(std::string problem) {
  CommandLine out = asking_for(Request::refused);
  out.problem = std::move(problem);
  return out;
}

// The text between quotes, built by appending: GCC 12 mistakes a literal
// added to a string for an overlapping copy.
std::string in_quotes(std::string_view text) {
  std::string out = "'";
  return out.append(text).append("'");
}

// For example, "--seed" with "12x" gives: --seed '12x' is not a whole number from 0 to
// 18446744073709551615.
std::string bad_seed(std::string_view where, std::string_view text) {
  return std::string(where)
      .append(" ")
      .append(in_quotes(text))
      .append(" is not a whole number from 0 to 18446744073709551615");
}

// Whether the folder holds any of the five season files, or may: a file
// that cannot be examined is left to the run, which says why.
bool holds_a_season_file(FileSystem& files, const std::filesystem::path& folder) {
  // Stops at the first name that exists or that fails to be examined.
  for (const char* name : kSeasonFiles) {
    if (files.examine(folder / name).kind != PathKind::not_found) return true;
  }
  return false;
}

// The refusal of a folder that holds no season file, named in full: "." says
// little to a person who ran the tool in the wrong folder.
std::string not_a_league(FileSystem& files, const std::filesystem::path& folder) {
  std::filesystem::path shown;
  // When the path cannot be resolved, it is shown as given.
  if (files.resolve(folder, shown) != 0) shown = folder;
  return in_quotes(shown.string())
      .append(
          " holds none of the season files (players.lgs, reports.lgs, boxscores.lgs, "
          "schedule.lgs, teams.lgs): is it the league's folder?");
}

}  // namespace

std::optional<std::uint64_t> parse_seed(std::string_view text) {
  std::uint64_t value = 0;
  const char* const end = text.data() + text.size();
  // from_chars takes no sign and no space, so digits alone get through.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "42" gives 42; "", "-1", " 7" and "4x" give none; "18446744073709551616" is out of range and
  // gives none.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

CommandLine read_command_line(int argc, const char* const* argv, const char* seed_variable,
                              FileSystem& files) {
  CommandLine out;
  bool folder_given = false, options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone "-", and every argument after "--", is taken as the folder.
    if (!options_ended && arg.starts_with('-') && arg != "-") {
      // Returns at once: "--help --bogus" shows the help, while "--bogus --help" is refused at the
      // unknown option.
      if (arg == "--help" || arg == "-h") return asking_for(Request::help);
      if (arg == "--version") return asking_for(Request::version);
      if (arg == "--") {
        options_ended = true;
      } else if (arg == "--dry-run" || arg == "-n") {
        out.request = Request::dry_run;
      } else if (arg == "--stats" || arg == "--undo") {
        const Task task = arg == "--stats" ? Task::record_page : Task::undo;
        // Repeating the same task option is accepted; giving the other one is refused.
        if (out.task != Task::settle && out.task != task) {
          return refused("options '--stats' and '--undo' make no sense together");
        }
        out.task = task;
      } else if (arg == "--seed" || arg.starts_with("--seed=")) {
        std::string_view value;
        if (arg != "--seed") {
          // The text after "--seed="; an empty value fails parse_seed and is refused.
          value = arg.substr(7);
        } else if (i + 1 < argc) {
          // Takes the next argument whatever it is, so "--seed -n" is refused as a bad seed rather
          // than read as a dry run.
          value = argv[++i];
        } else {
          return refused("option '--seed' needs a value");
        }
        // A later --seed replaces an earlier one.
        out.seed = parse_seed(value);
        if (!out.seed) return refused(bad_seed("--seed", value));
      } else {
        return refused("unknown option " + in_quotes(arg));
      }
    } else if (folder_given) {
      // For example, "a b" is refused, naming 'b'.
      return refused("one league folder only, but " + in_quotes(arg) + " is a second");
    } else {
      out.folder = arg;
      folder_given = true;
    }
  }
  // Checked after the loop, so "--seed 1 --stats" and "--stats --seed 1" are both refused.
  if (out.task != Task::settle) {
    // Nothing is drawn, so no seed applies: one given is a mistake, while
    // SHOOTOUT_SEED may be set for the runs in between.
    if (out.seed) {
      return refused(std::string("option '--seed' makes no sense with '")
                         .append(out.task == Task::undo ? "--undo" : "--stats")
                         .append("'"));
    }
  } else if (!out.seed && seed_variable != nullptr) {
    // The variable is read only when settling with no --seed given; a bad value is then refused
    // just as the option would be.
    out.seed = parse_seed(seed_variable);
    if (!out.seed) return refused(bad_seed("SHOOTOUT_SEED", seed_variable));
  }
  // Examines "." when no folder was given.
  const PathInfo folder = files.examine(out.folder);
  switch (folder.kind) {
    case PathKind::folder:
      // A folder without any of those files, an empty one included, is refused with its full path.
      return holds_a_season_file(files, out.folder) ? out
                                                    : refused(not_a_league(files, out.folder));
    case PathKind::not_found:
      return refused(in_quotes(out.folder.string()).append(" does not exist"));
    // The reason comes from the error number that examine reported.
    case PathKind::failed:
      return refused(in_quotes(out.folder.string())
                         .append(" cannot be examined: ")
                         .append(std::strerror(folder.error)));
    case PathKind::file:
    case PathKind::other:
      // A file or another kind falls through to the refusal below.
      break;
  }
  return refused(in_quotes(out.folder.string()).append(" is not a folder"));
}

std::string usage_text() {
  return "usage: shootout [-n | --dry-run] [--seed N] [FOLDER]\n"
         "       shootout --stats [-n | --dry-run] [FOLDER]\n"
         "       shootout --undo [-n | --dry-run] [FOLDER]\n"
         "\n"
         "Settles every game of the league in FOLDER (the current folder when none\n"
         "is given) that schedule.lgs and reports.lgs both record as tied by a\n"
         "simulated shootout, and rewrites the season: the score lines of\n"
         "schedule.lgs and reports.lgs, a shootout section in boxscores.lgs, the\n"
         "standings lines in teams.lgs (games outside May to September), and one\n"
         "block per game appended to shootout.html. players.lgs is only read.\n"
         "\n"
         "  -n, --dry-run  settle every tied game in memory and show each result,\n"
         "                 but write no file, not even shootout.html; ends with the\n"
         "                 --seed that settles the games the same way in a run\n"
         "      --seed N   seed the shootouts with N (0 to 18446744073709551615);\n"
         "                 the same season and seed settle the same way. Without\n"
         "                 it, SHOOTOUT_SEED if set, else the clock\n"
         "      --stats    change no season file; count every shootout the season\n"
         "                 holds and write the page shootout-stats.html into FOLDER\n"
         "                 (teams, shooters, goalies, games, and the games not\n"
         "                 counted); with --dry-run, print the summary only\n"
         "      --undo     put back the season as it was before the last run that\n"
         "                 changed it (kept in shootout.undo), unless a season file\n"
         "                 changed since; with --dry-run, say what it would do\n"
         "  -h, --help     show this text\n"
         "      --version  show the version\n"
         "\n"
         "Exit status: 0 done; 1 the season was updated but the last console lines\n"
         "were lost; 2 the command line was refused (or FOLDER holds no season\n"
         "file), nothing was read or written;\n"
         "3 --undo found no run to undo;\n"
         "255 the run failed (standard error says why) and changed no season file,\n"
         "unless its message says that the season was updated in part: then the\n"
         "next run completes the update.\n";
}

std::string version_text() { return "shootout " SHOOTOUT_VERSION "\n"; }

// For example, the problem "one league folder only, but 'b' is a second" gives that text between
// the "shootout: " prefix and the help hint.
std::string refusal_text(const CommandLine& command_line) {
  return "shootout: " + command_line.problem + " (see 'shootout --help')\n";
}

}  // namespace shootout
