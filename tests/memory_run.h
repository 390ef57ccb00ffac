#pragma once

// Runs of the tool in memory on the small league, for the tests that fail
// or stop file operations: the league in a MemoryFileSystem, and one run of
// any task with a fixed seed and start time.

#include <filesystem>
#include <sstream>
#include <string>

#include "base/random_source.h"
#include "driver/run.h"
#include "memory_file_system.h"
#include "small_league.h"

namespace shootout {

inline const std::filesystem::path kLeague = "/league";
inline constexpr std::uint64_t kSeed = 7;

struct Ran {
  int status;
  std::string console, errors;
};

inline Ran run_in(MemoryFileSystem& files, Task task = Task::settle, bool dry_run = false) {
  std::ostringstream console, errors;
  SeededRandomSource random(kSeed);
  RunState run(kLeague, console, random, files);
  run.errors = &errors;
  run.task = task;
  run.dry_run = dry_run;
  run.seed = kSeed;
  run.started = 1765583110;  // 2025-12-12 23:45:10 UTC
  const int status = run_shootout(run);
  return {status, console.str(), errors.str()};
}

// The small league's five files in the folder /league.
inline MemoryFileSystem league_files() {
  MemoryFileSystem files;
  files.folders.insert(kLeague.string());
  for (const auto& [name, text] : League().files()) files.files["/league/" + name] = text;
  return files;
}

}  // namespace shootout
