#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>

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

}  // namespace
}  // namespace shootout
