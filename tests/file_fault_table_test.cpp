// Every file operation of a run fails in turn, in memory: with no update
// waiting, and with an update waiting after a run died at each of its
// renames. Whatever fails, no game is settled twice, no season is left
// mixed, no run ends by a signal, and the runs after it finish the season.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/random_source.h"
#include "driver/run.h"
#include "driver/undo_task.h"
#include "memory_file_system.h"
#include "memory_run.h"
#include "season/season_files.h"
#include "small_league.h"

namespace shootout {
namespace {

constexpr int kErrors[] = {ENOENT, EACCES, EIO, EMFILE};

using Season = std::map<std::string, std::string>;

Season season_of(const MemoryFileSystem& files) {
  Season season;
  for (const char* name : kSeasonFiles) {
    const auto file = files.files.find("/league/" + std::string(name));
    season[name] = file != files.files.end() ? file->second : "(none)";
  }
  return season;
}

// The names of the files in which two seasons differ, for short messages.
std::string differing(const Season& a, const Season& b) {
  std::string names;
  for (const auto& [name, text] : a) {
    if (b.at(name) != text) names += name + " ";
  }
  return names;
}

// The settled games' blocks in a log.
int blocks_in(const std::string& log) {
  int blocks = 0;
  for (std::size_t at = log.find("(SO)\n</h2>"); at != std::string::npos;
       at = log.find("(SO)\n</h2>", at + 1)) {
    ++blocks;
  }
  return blocks;
}

std::vector<std::string> leftovers(const MemoryFileSystem& files) {
  std::vector<std::string> found;
  for (const auto& [path, text] : files.files) {
    if (path.ends_with(".shootout-new") || path.ends_with("shootout.journal")) {
      found.push_back(path);
    }
  }
  return found;
}

// The season before any run, and as one run settles it.
struct Reference {
  Season old_season, settled;
  std::vector<std::size_t> renames;  // the calls of a settling run that rename
  Reference() {
    MemoryFileSystem files = league_files();
    old_season = season_of(files);
    EXPECT_EQ(run_in(files).status, 0);
    settled = season_of(files);
    for (std::size_t i = 0; i < files.calls.size(); ++i) {
      if (files.calls[i].op == FileOp::rename) renames.push_back(i);
    }
  }
};

const Reference& reference() {
  static const Reference r;
  return r;
}

std::string describe(const MemoryFileSystem::Call& call, int error) {
  return std::string(name_of(call.op)) + " " + call.path + " failing with " + std::strerror(error);
}

// After whatever happened: each file whole, the season wholly old or wholly
// settled once no update waits, and a run without faults settles the rest.
void expect_recoverable(MemoryFileSystem& files, const Ran& ran, const std::string& context) {
  const Reference& r = reference();
  EXPECT_TRUE(ran.status == 0 || ran.status == 255) << context << ": " << ran.status;
  if (ran.status == 255) {
    EXPECT_EQ(std::count(ran.errors.begin(), ran.errors.end(), '\n'), 1)
        << context << ": " << ran.errors;
  }
  const Season now = season_of(files);
  for (const char* name : kKeptSeasonFiles) {
    EXPECT_TRUE(now.at(name) == r.old_season.at(name) || now.at(name) == r.settled.at(name))
        << context << ": " << name << " cut or settled twice";
  }
  if (leftovers(files).empty()) {
    EXPECT_TRUE(now == r.old_season || now == r.settled)
        << context << ": mixed season, new: " << differing(now, r.old_season);
  }
  files.clear_faults();
  const Ran next = run_in(files);
  EXPECT_EQ(next.status, 0) << context << "\n" << next.console;
  EXPECT_EQ(differing(season_of(files), r.settled), "") << context << ": the next run";
  EXPECT_TRUE(leftovers(files).empty()) << context;
  // The log shows each settled game once, whatever failed or was discarded.
  const std::string& log = files.files.at("/league/shootout.html");
  EXPECT_EQ(blocks_in(log), 2) << context << "\n" << log;
  // And the run that settled it can be taken back.
  const Ran undo = run_in(files, Task::undo);
  EXPECT_EQ(undo.status, 0) << context << "\n" << undo.console << undo.errors;
  EXPECT_EQ(differing(season_of(files), r.old_season), "") << context << ": the undo";
}

// Runs from `start`, failing each of the run's calls in turn with each
// error; a dry run must also leave every file as it was.
void fail_each_call(const MemoryFileSystem& start, const std::string& where, bool dry_run) {
  MemoryFileSystem probe = start;
  run_in(probe, Task::settle, dry_run);
  const std::vector<MemoryFileSystem::Call> calls = probe.calls;
  ASSERT_FALSE(calls.empty());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    for (const int error : kErrors) {
      const std::string context = where + ", call " + std::to_string(i) + ": " +
                                  describe(calls[i], error) + (dry_run ? ", dry run" : "");
      MemoryFileSystem files = start;
      files.fail_call(i, error);
      const Ran ran = run_in(files, Task::settle, dry_run);
      if (dry_run) {
        EXPECT_EQ(files.files, start.files) << context;
        EXPECT_TRUE(ran.status == 0 || ran.status == 255) << context;
      } else {
        // The note a failure carries tells the truth about the season.
        if (ran.errors.find("(no season file was changed)") != std::string::npos) {
          EXPECT_EQ(differing(season_of(files), season_of(start)), "") << context;
        }
        if (ran.errors.find("updated in part") != std::string::npos) {
          EXPECT_EQ(files.files.count("/league/shootout.journal"), 1u) << context;
        }
        expect_recoverable(files, ran, context);
      }
    }
  }
}

// A run that died at its rename number `n` (from 0): the journal's, then
// the four files'.
MemoryFileSystem killed_at_rename(std::size_t n) {
  MemoryFileSystem files = league_files();
  files.crash_at(reference().renames.at(n));
  EXPECT_THROW(run_in(files), MemoryFileSystem::Crash);
  files.clear_faults();
  files.calls.clear();
  return files;
}

TEST(FileFaultTable, EachCallFailingWithNoUpdateWaiting) {
  fail_each_call(league_files(), "no update waiting", false);
  fail_each_call(league_files(), "no update waiting", true);
}

TEST(FileFaultTable, EachCallFailingWithAnUpdateWaitingAfterEachRename) {
  ASSERT_EQ(reference().renames.size(), 6u);
  for (std::size_t n = 0; n < reference().renames.size(); ++n) {
    const std::string where = "killed at rename " + std::to_string(n + 1);
    const MemoryFileSystem start = killed_at_rename(n);
    fail_each_call(start, where, false);
    fail_each_call(start, where, true);
  }
}

// The journal of a run killed halfway cannot be read for another reason
// than not being there: the run stops and changes nothing, never taking
// it for no journal (which settled the replaced files' games again).
TEST(FileFaultTable, JournalThatCannotBeReadIsNeverTakenForNone) {
  for (const int error : {EACCES, EMFILE, EIO}) {
    MemoryFileSystem files = killed_at_rename(2);
    const auto before = files.files;
    MemoryFileSystem probe = files;
    run_in(probe);
    const auto read = std::find_if(probe.calls.begin(), probe.calls.end(), [](const auto& c) {
      return c.op == FileOp::read && c.path == "/league/shootout.journal";
    });
    ASSERT_NE(read, probe.calls.end());
    files.fail_call(static_cast<std::size_t>(read - probe.calls.begin()), error);
    const Ran ran = run_in(files);
    EXPECT_EQ(ran.status, 255);
    EXPECT_EQ(ran.errors, std::string("shootout: shootout.journal: read failed: ") +
                              std::strerror(error) + " (no season file was changed)\n");
    auto after = files.files;
    after.erase("/league/shootout.html");
    auto unchanged = before;
    unchanged.erase("/league/shootout.html");
    EXPECT_EQ(after, unchanged);
  }
}

// With an update waiting, a dry run previews the season that the next run
// sees once it has dealt with the update: its results come true.
TEST(FileFaultTable, DryRunWithAnUpdateWaitingPreviewsWhatTheRunDoes) {
  for (std::size_t n = 0; n < reference().renames.size(); ++n) {
    MemoryFileSystem files = killed_at_rename(n);
    const auto before = files.files;
    const Ran dry = run_in(files, Task::settle, true);
    EXPECT_EQ(dry.status, 0) << n;
    EXPECT_EQ(files.files, before) << n;
    const Ran real = run_in(files);
    EXPECT_EQ(real.status, 0) << n;
    auto found = [](const std::string& console) {
      std::string lines;
      std::istringstream in(console);
      for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Found") || line.starts_with("No tie")) lines += line + "\n";
      }
      return lines;
    };
    EXPECT_EQ(found(dry.console), found(real.console)) << "killed at rename " << n + 1;
    EXPECT_EQ(differing(season_of(files), reference().settled), "");
  }
}

// An undo of the settled season with each of its file operations failing in
// turn, and killed at each of its renames: the season is the settled one or
// the one before the run, never a mix, and the next undo (or the one that
// completes it) leaves the season as it was before the run.
TEST(FileFaultTable, EachCallFailingOrDyingDuringAnUndo) {
  const Reference& r = reference();
  MemoryFileSystem start = league_files();
  ASSERT_EQ(run_in(start).status, 0);
  start.calls.clear();
  MemoryFileSystem probe = start;
  ASSERT_EQ(run_in(probe, Task::undo).status, 0);
  ASSERT_EQ(differing(season_of(probe), r.old_season), "");
  const std::vector<MemoryFileSystem::Call> calls = probe.calls;
  auto settle_and_check = [&](MemoryFileSystem& files, const std::string& context) {
    const Season now = season_of(files);
    if (leftovers(files).empty()) {
      EXPECT_TRUE(now == r.old_season || now == r.settled) << context << ": mixed season";
    }
    files.clear_faults();
    const Ran next = run_in(files, Task::undo);
    EXPECT_TRUE(next.status == 0 || next.status == kNothingToUndo) << context << "\n"
                                                                   << next.console << next.errors;
    EXPECT_EQ(differing(season_of(files), r.old_season), "") << context << ": the next undo";
    EXPECT_TRUE(leftovers(files).empty()) << context;
    EXPECT_EQ(files.files.count("/league/shootout.undo/record"), 0u) << context;
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    for (const int error : kErrors) {
      MemoryFileSystem files = start;
      files.fail_call(i, error);
      const Ran ran = run_in(files, Task::undo);
      const std::string context =
          "undo, call " + std::to_string(i) + ": " + describe(calls[i], error);
      // A record that is said not to be there leaves nothing to undo.
      EXPECT_TRUE(ran.status == 0 || ran.status == 255 || ran.status == kNothingToUndo) << context;
      settle_and_check(files, context);
    }
    if (calls[i].op != FileOp::rename) continue;
    MemoryFileSystem files = start;
    files.crash_at(i);
    EXPECT_THROW(run_in(files, Task::undo), MemoryFileSystem::Crash);
    settle_and_check(files, "undo killed at " + describe(calls[i], 0));
  }
}

// A rename that fails once the journal is committed leaves the season
// updated in part: the message says so, never that nothing changed, and
// the next run completes the update.
TEST(FileFaultTable, FailureAfterTheCommitSaysTheSeasonWasUpdatedInPart) {
  MemoryFileSystem files = league_files();
  files.fail_call(reference().renames.at(2), EIO);  // schedule.lgs, after boxscores.lgs
  const Ran ran = run_in(files);
  EXPECT_EQ(ran.status, 255);
  const std::string message =
      "schedule.lgs: rename failed: Input/output error (the season was updated in part; the "
      "next run completes the update)\n";
  EXPECT_TRUE(ran.console.ends_with(message)) << ran.console;
  EXPECT_EQ(ran.errors, "shootout: " + message);
  EXPECT_EQ(season_of(files).at("boxscores.lgs"), reference().settled.at("boxscores.lgs"));
  expect_recoverable(files, ran, "rename of schedule.lgs failing");
}

}  // namespace
}  // namespace shootout
