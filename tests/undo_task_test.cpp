// The undo in memory: what it refuses, and how recovery decides on an undo
// stopped at each of its renames.

#include "driver/undo_task.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/random_source.h"
#include "driver/run.h"
#include "memory_file_system.h"
#include "memory_run.h"
#include "small_league.h"
#include "update/recovery.h"

namespace shootout {
namespace {

MemoryFileSystem settled_league() {
  MemoryFileSystem files = league_files();
  EXPECT_EQ(run_in(files, Task::settle).status, 0);
  files.calls.clear();
  return files;
}

struct Refusal {
  const char* name;
  const char* path;   // changed, or removed when `text` is null
  const char* text;   // appended
  const char* named;  // what the refusal names
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class UndoRefuses : public ::testing::TestWithParam<Refusal> {};

// Whatever changed since the run, the undo writes nothing but its failure
// text to the log and keeps the record; once the file is back, it undoes.
TEST_P(UndoRefuses, NamesWhatChangedAndChangesNothing) {
  MemoryFileSystem files = settled_league();
  const std::string path = std::string("/league/") + GetParam().path;
  const std::string original = files.files.at(path);
  if (GetParam().text != nullptr) {
    files.files[path] += GetParam().text;
  } else {
    files.files.erase(path);
  }
  const auto before = files.files;
  const Ran ran = run_in(files, Task::undo);
  EXPECT_EQ(ran.status, 255);
  EXPECT_TRUE(
      ran.errors.starts_with("shootout: Cannot undo the run of 2025-12-12 23:45:10 UTC (seed 7): "))
      << ran.errors;
  EXPECT_NE(ran.errors.find(GetParam().named), std::string::npos) << ran.errors;
  auto after = files.files;
  const std::string log = after.at("/league/shootout.html");
  EXPECT_TRUE(log.starts_with(before.at("/league/shootout.html")));
  after["/league/shootout.html"] = before.at("/league/shootout.html");
  EXPECT_EQ(after, before);

  files.files[path] = original;
  EXPECT_EQ(run_in(files, Task::undo).status, 0);
  for (const auto& [name, text] : League().files()) {
    EXPECT_EQ(files.files.at("/league/" + name), text) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changed, UndoRefuses,
    ::testing::Values(
        Refusal{"BoxScores", "boxscores.lgs", "more\n", "boxscores.lgs was changed since"},
        Refusal{"Schedule", "schedule.lgs", "1 1 2027 1 2\n0 0\n", "schedule.lgs was changed"},
        Refusal{"Reports", "reports.lgs", "#4\n", "reports.lgs was changed"},
        Refusal{"TeamsMissing", "teams.lgs", nullptr, "teams.lgs was changed since (or missing)"},
        Refusal{"KeptFileChanged", "shootout.undo/reports.lgs.1", "x",
                "the kept shootout.undo/reports.lgs.1 is missing or changed"},
        Refusal{"KeptFileMissing", "shootout.undo/teams.lgs.1", nullptr,
                "the kept shootout.undo/teams.lgs.1 is missing or changed"}),
    [](const auto& info) { return info.param.name; });

// An undo stopped at each of its renames (the journal's, then the four
// files', then the record's removal) is decided on as a run's update: not
// committed, it is discarded (the record stays, the season is the settled
// one); committed, it is completed (the record goes, the season is the one
// before the run).
TEST(UndoRecovery, StoppedAtEachRenameIsCompletedOnceCommitted) {
  const MemoryFileSystem start = settled_league();
  MemoryFileSystem probe = start;
  ASSERT_EQ(run_in(probe, Task::undo).status, 0);
  std::vector<std::size_t> renames;
  for (std::size_t i = 0; i < probe.calls.size(); ++i) {
    if (probe.calls[i].op == FileOp::rename) renames.push_back(i);
  }
  ASSERT_EQ(renames.size(), 5u);
  for (std::size_t n = 0; n < renames.size(); ++n) {
    MemoryFileSystem files = start;
    files.crash_at(renames[n]);
    EXPECT_THROW(run_in(files, Task::undo), MemoryFileSystem::Crash);
    files.clear_faults();
    const InterruptedUpdate update = find_interrupted_update(files, kLeague);
    EXPECT_TRUE(update.waiting) << n;
    EXPECT_EQ(update.journal.step, HistoryStep::restore) << n;
    EXPECT_EQ(update.prepared, n == 0) << n;
    EXPECT_EQ(update.action, n == 0 ? Recovery::discard : Recovery::complete) << n;
    const Ran next = run_in(files, Task::undo);
    if (n == 0) {
      // Discarded: the record is still there, and this undo carries it out.
      EXPECT_EQ(next.status, 0) << next.console;
    } else {
      EXPECT_EQ(next.status, kNothingToUndo) << next.console;
      EXPECT_TRUE(next.console.starts_with("Completed an interrupted update")) << next.console;
    }
    for (const auto& [name, text] : League().files()) {
      EXPECT_EQ(files.files.at("/league/" + name), text) << n << " " << name;
    }
  }
}

}  // namespace
}  // namespace shootout
