#include "driver/command_line.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "memory_file_system.h"

namespace shootout {
namespace {

// The folder operand is examined once: a folder is taken, and anything else
// is refused with what was found, "could not look" included.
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
  };
  for (const auto& c : cases) {
    MemoryFileSystem files;
    files.folders.insert("league");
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
