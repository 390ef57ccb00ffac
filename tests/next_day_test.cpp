// A run killed after it replaced every season file, then the league's
// engine plays its next day onto the updated season: the next run finishes
// what the killed one left (the undo record, the journal's removal) and
// keeps the new day; nothing refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "memory_run.h"
#include "season/season_files.h"

namespace shootout {
namespace {

TEST(NextDayAfterACrash, EveryFileReplacedThenChangedIsFinished) {
  MemoryFileSystem files = league_files();
  MemoryFileSystem probe = files;
  ASSERT_EQ(run_in(probe).status, 0);
  const MemoryFileSystem settled = probe;
  // Killed at the last season file's rename's folder sync: all four replaced.
  std::size_t renames = 0, at = 0;
  for (std::size_t i = 0; i < probe.calls.size() && renames < 5; ++i) {
    if (probe.calls[i].op == FileOp::rename && ++renames == 5) at = i + 1;
  }
  ASSERT_EQ(probe.calls[at].op, FileOp::sync_folder);
  files.crash_at(at);
  EXPECT_THROW(run_in(files), MemoryFileSystem::Crash);
  files.clear_faults();
  ASSERT_EQ(files.files.count("/league/shootout.journal"), 1u);

  // The engine's next day: a game added to the schedule and its standings.
  const std::string day = "2 2 2026 1 2\n3 1\n";
  files.save_in_place("/league/schedule.lgs", files.files.at("/league/schedule.lgs") + day);
  files.save_in_place("/league/teams.lgs", files.files.at("/league/teams.lgs") + "\n");

  const Ran ran = run_in(files);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.console.rfind("Completed an interrupted update of the season files.\n", 0), 0u)
      << ran.console;
  EXPECT_EQ(files.files.count("/league/shootout.journal"), 0u);
  EXPECT_EQ(files.files.at("/league/schedule.lgs"), settled.files.at("/league/schedule.lgs") + day);
  EXPECT_EQ(files.files.at("/league/reports.lgs"), settled.files.at("/league/reports.lgs"));
  EXPECT_EQ(files.files.at("/league/shootout.undo/record"),
            settled.files.at("/league/shootout.undo/record"));
  // The undo then refuses to overwrite the league's new day.
  const Ran undo = run_in(files, Task::undo);
  EXPECT_EQ(undo.status, 255);
  EXPECT_NE(undo.errors.find("schedule.lgs, teams.lgs were changed since"), std::string::npos)
      << undo.errors;
}

// An undo killed while it wrote its new versions leaves them, with no
// journal that names them: the next task that holds the lock alone (here
// the record page) removes them and says so once; a dry run leaves them.
TEST(LeftoversOfAKilledTask, AreRemovedByTheNextTaskThatHoldsTheLockAlone) {
  MemoryFileSystem files = league_files();
  ASSERT_EQ(run_in(files).status, 0);
  MemoryFileSystem probe = files;
  probe.calls.clear();
  ASSERT_EQ(run_in(probe, Task::undo).status, 0);
  const auto second_sync =
      std::find_if(std::find_if(probe.calls.begin(), probe.calls.end(),
                                [](const auto& c) { return c.op == FileOp::sync; }) +
                       1,
                   probe.calls.end(), [](const auto& c) { return c.op == FileOp::sync; });
  files.calls.clear();
  files.crash_at(static_cast<std::size_t>(second_sync - probe.calls.begin()));
  EXPECT_THROW(run_in(files, Task::undo), MemoryFileSystem::Crash);
  files.clear_faults();
  const auto left = [&] {
    return std::count_if(files.files.begin(), files.files.end(),
                         [](const auto& f) { return f.first.ends_with(".shootout-new"); });
  };
  ASSERT_EQ(left(), 2);

  EXPECT_EQ(run_in(files, Task::settle, true).status, 0);
  EXPECT_EQ(left(), 2);
  const Ran page = run_in(files, Task::record_page);
  EXPECT_EQ(page.status, 0) << page.errors;
  EXPECT_EQ(page.errors,
            "shootout: warning: removed what an interrupted task left, which no journal names: "
            "boxscores.lgs.shootout-new, schedule.lgs.shootout-new\n");
  EXPECT_EQ(left(), 0);
  EXPECT_EQ(run_in(files, Task::record_page).errors, "");
}

// A day replayed onto box scores that still hold an earlier day's: a game
// number heads two box scores (or two reports), and which is the game's
// cannot be told. The run says so, naming both lines, and writes no
// shootout into either: the game stays tied.
TEST(GameNumberTwice, IsWarnedOfAndTheGameLeftTied) {
  MemoryFileSystem files = league_files();
  files.files.at("/league/boxscores.lgs") += League::box(2);
  files.files.at("/league/reports.lgs") += League::report(3, "Lakeside 1 , Riverton 1", 'S', 'F');
  const auto before = files.files;
  const Ran ran = run_in(files);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.errors,
            "shootout: warning: reports.lgs lines 115 and 172: two reports of game 3; which is the "
            "game's cannot be told, so a tied game 3 is not settled\n"
            "shootout: warning: boxscores.lgs lines 19 and 55: two box scores of game 2; which is "
            "the game's cannot be told, so a tied game 2 is not settled\n");
  EXPECT_NE(ran.console.find("No tie games found.\n"), std::string::npos) << ran.console;
  for (const char* name : kSeasonFiles) {
    const std::string at = "/league/" + std::string(name);
    EXPECT_EQ(files.files.at(at), before.at(at)) << name;
  }
}

// The league's next day: one more game, tied, in each of the files (in July,
// so that the standings need no tie to take away).
void play_next_day(MemoryFileSystem& files) {
  files.save_in_place("/league/reports.lgs",
                      files.files.at("/league/reports.lgs") +
                          League::report(4, "Riverton 1 , Lakeside 1", 'F', 'S'));
  files.save_in_place("/league/boxscores.lgs",
                      files.files.at("/league/boxscores.lgs") + League::box(4));
  files.save_in_place("/league/schedule.lgs",
                      files.files.at("/league/schedule.lgs") + "10 7 2026 1 2\n1 1\n");
}

// A second run in one folder keeps its own undo history: the first run's
// kept files go, the record is of the second run, and the undo puts back
// the season the second run found, once.
TEST(SecondRun, KeepsOneGenerationAndItsUndoPutsBackWhatItFound) {
  MemoryFileSystem files = league_files();
  ASSERT_EQ(run_in(files).status, 0);
  play_next_day(files);
  const auto before_second = files.files;
  const Ran second = run_in(files);
  ASSERT_EQ(second.status, 0) << second.errors;
  EXPECT_NE(files.files.at("/league/reports.lgs").find("Riverton 1 , Lakeside 2 (SO)"),
            std::string::npos);
  std::vector<std::string> history;
  for (const auto& [path, text] : files.files) {
    if (path.starts_with("/league/shootout.undo/")) history.push_back(path.substr(22));
  }
  EXPECT_EQ(history, (std::vector<std::string>{"boxscores.lgs.2", "record", "reports.lgs.2",
                                               "schedule.lgs.2", "teams.lgs.2"}));
  EXPECT_NE(files.files.at("/league/shootout.undo/record").find("generation 2\n"),
            std::string::npos);

  const Ran undo = run_in(files, Task::undo);
  ASSERT_EQ(undo.status, 0) << undo.errors;
  for (const char* name : kSeasonFiles) {
    const std::string at = "/league/" + std::string(name);
    EXPECT_EQ(files.files.at(at), before_second.at(at)) << name;
  }
  EXPECT_EQ(run_in(files, Task::undo).status, 3);
}

// Killed halfway through its renames, then a file not yet replaced is
// changed: no task can finish the update, and the record page says so as
// the run does, rather than sending the commissioner to a run that refuses.
TEST(NextDayAfterACrash, AnUpdateNoTaskCanFinishIsToldAlikeByEachTask) {
  MemoryFileSystem files = league_files();
  MemoryFileSystem probe = files;
  ASSERT_EQ(run_in(probe).status, 0);
  std::size_t renames = 0, at = 0;
  for (std::size_t i = 0; i < probe.calls.size() && renames < 3; ++i) {
    if (probe.calls[i].op == FileOp::rename && ++renames == 3) at = i;
  }
  files.crash_at(at);
  EXPECT_THROW(run_in(files), MemoryFileSystem::Crash);
  files.clear_faults();
  files.save_in_place("/league/reports.lgs", files.files.at("/league/reports.lgs") + "\n");
  const Ran run = run_in(files);
  const Ran page = run_in(files, Task::record_page);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(page.status, 255);
  EXPECT_NE(run.errors.find("reports.lgs was changed since"), std::string::npos) << run.errors;
  EXPECT_EQ(page.errors, run.errors);
}

}  // namespace
}  // namespace shootout
