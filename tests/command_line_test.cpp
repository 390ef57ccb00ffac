#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "memory_file_system.h"

namespace shootout {
namespace {

// The folder operand is examined: a folder that holds a season file is
// taken, and anything else is refused with what was found, "could not
// look" included; a folder with none of the five files is not a league's.
TEST(CommandLine, FolderIsRefusedForWhatWasFound) {
  const struct {
    const char* name;
    int error;  // of the examine, or 0
    const char* problem;
  } cases[] = {
      {"league", 0, ""},
      {"missing", 0, "'missing' does not exist"},
      {"players.lgs", 0, "'players.lgs' is not a folder"},
      {"league", EACCES, "'league' cannot be examined: Permission denied"},
      {"league", EIO, "'league' cannot be examined: Input/output error"},
      {"home", 0,
       "'home' holds none of the season files (players.lgs, reports.lgs, boxscores.lgs, "
       "schedule.lgs, teams.lgs): is it the league's folder?"},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.folders.insert("league");
    files.folders.insert("home");
    files.files["home/notes.txt"] = "";
    files.files["league/teams.lgs"] = "";
    files.files["players.lgs"] = "";
    if (c.error != 0) files.fail_call(0, c.error);
    const char* argv[] = {"shootout", c.name};
    const CommandLine line = read_command_line(2, argv, nullptr, files);
    EXPECT_EQ(line.request, *c.problem ? Request::refused : Request::run) << c.name;
    EXPECT_EQ(line.problem, c.problem) << c.name;
  }
}

// The seed given on the command line wins over SHOOTOUT_SEED: the run then
// settles exactly what a preview with that seed showed.
TEST(CommandLine, SeedOptionWinsOverTheEnvironment) {
  const struct {
    std::vector<const char*> argv;
    const char* environment;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {{"shootout", "--seed", "7"}, "5", 7},
      {{"shootout", "--seed", "7"}, nullptr, 7},
      {{"shootout"}, "5", 5},
      {{"shootout"}, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.folders.insert("league");
    files.files["league/teams.lgs"] = "";
    std::vector<const char*> argv = c.argv;
    argv.push_back("league");
    const CommandLine line =
        read_command_line(static_cast<int>(argv.size()), argv.data(), c.environment, files);
    EXPECT_EQ(line.request, Request::run) << line.problem;
    EXPECT_EQ(line.seed, c.seed) << c.argv.size() << (c.environment ? c.environment : "-");
  }
}

}  // namespace
}  // namespace shootout
