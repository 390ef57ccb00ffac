#pragma once

// Runs the built executable, or another command named by
// SHOOTOUT_TOOL_COMMAND, on leagues made by the league generator.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "temp_folder.h"

namespace shootout {

struct Ran {
  int status;
  std::string out, err;
};

// The command that runs the tool: the built executable, unless
// SHOOTOUT_TOOL_COMMAND names another (such as a Windows build under wine).
inline std::string tool_command() {
  const char* other = std::getenv("SHOOTOUT_TOOL_COMMAND");
  return other != nullptr ? other : "'" SHOOTOUT_EXE "'";
}

// Runs the tool in the league's folder, or in `cwd` when one is given, with
// SHOOTOUT_SEED set to `seed`, or unset when `seed` is empty.
inline Ran run_tool(const TempFolder& league, const TempFolder& scratch, const std::string& seed,
                    const std::string& args = "", const std::string& cwd = "") {
  const std::string environment =
      seed.empty() ? "env -u SHOOTOUT_SEED " : "env SHOOTOUT_SEED='" + seed + "' ";
  const std::string command = "cd '" + (cwd.empty() ? league.path().string() : cwd) + "' && " +
                              environment + tool_command() + " " + args + " > '" +
                              (scratch.path() / "out").string() + "' 2> '" +
                              (scratch.path() / "err").string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.read("out"), scratch.read("err")};
}

inline void generate(const TempFolder& folder, const std::string& options) {
  const std::string command =
      "'" LEAGUE_GENERATOR_EXE "' --out '" + folder.path().string() + "' " + options;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace shootout
