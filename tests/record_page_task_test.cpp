// The record page made in memory: the season is only read, the page is
// replaced whole or not at all, and an update that waits stops it.

#include "driver/record_page_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "base/random_source.h"
#include "driver/run.h"
#include "memory_file_system.h"
#include "memory_run.h"
#include "small_league.h"

namespace shootout {
namespace {

const std::string kPage = "/league/shootout-stats.html";
// The page's path as the console names it, with this system's separator.
const std::string kPageShown = (kLeague / "shootout-stats.html").string();

// The small league with its two tied games settled.
MemoryFileSystem settled_league() {
  MemoryFileSystem files = league_files();
  EXPECT_EQ(run_in(files, Task::settle).status, 0);
  files.calls.clear();
  return files;
}

// Everything but the page.
std::map<std::string, std::string> without_page(std::map<std::string, std::string> files) {
  files.erase(kPage);
  return files;
}

TEST(RecordPage, IsWrittenWholeAndTheSeasonIsOnlyRead) {
  MemoryFileSystem files = settled_league();
  const auto before = files.files;
  const Ran ran = run_in(files, Task::record_page);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.errors, "");
  EXPECT_EQ(without_page(files.files), before);  // the log too
  EXPECT_TRUE(ran.console.starts_with(
      "Shootout record of league: 2 shootouts counted, through 7-3-2026\nLeading shooter: "))
      << ran.console;
  EXPECT_TRUE(ran.console.ends_with("\nPage written: " + kPageShown + "\n")) << ran.console;
  const std::string& page = files.files.at(kPage);
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n"));
  for (const char* id : {"teams", "shooters", "goalies", "games"}) {
    EXPECT_NE(page.find(std::string("<table id=\"") + id + "\">"), std::string::npos) << id;
  }
}

TEST(RecordPage, DryRunPrintsTheSummaryAndWritesNothing) {
  MemoryFileSystem files = settled_league();
  const auto before = files.files;
  const Ran ran = run_in(files, Task::record_page, true);
  EXPECT_EQ(ran.status, 0);
  EXPECT_TRUE(ran.console.starts_with("Shootout record of league: 2 shootouts counted"));
  EXPECT_TRUE(ran.console.ends_with("\nDry run: no page was written.\n")) << ran.console;
  EXPECT_EQ(files.files, before);
}

TEST(RecordPage, SeasonWithoutShootoutsGivesAPageThatSaysSo) {
  MemoryFileSystem files = league_files();
  const Ran ran = run_in(files, Task::record_page);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.console,
            "Shootout record of league: no shootout counted\nPage written: " + kPageShown + "\n");
  EXPECT_NE(files.files.at(kPage).find("No shootout is recorded in this season yet."),
            std::string::npos);
}

// A run killed after its commit leaves an update waiting: the season is
// half replaced, so nothing is counted until a run completes it.
TEST(RecordPage, UpdateWaitingStopsItWithNothingWritten) {
  MemoryFileSystem files = league_files();
  MemoryFileSystem probe = files;
  run_in(probe, Task::settle);
  std::size_t renames = 0, second_rename = 0;
  for (std::size_t i = 0; i < probe.calls.size() && renames < 2; ++i) {
    if (probe.calls[i].op == FileOp::rename && ++renames == 2) second_rename = i;
  }
  files.crash_at(second_rename);
  EXPECT_THROW(run_in(files, Task::settle), MemoryFileSystem::Crash);
  files.clear_faults();
  const auto before = files.files;
  const Ran ran = run_in(files, Task::record_page);
  EXPECT_EQ(ran.status, 255);
  EXPECT_EQ(files.files, before);
  EXPECT_EQ(ran.errors,
            "shootout: an interrupted update of the season files is waiting "
            "(shootout.journal); a plain 'shootout' in this folder finishes it first, then "
            "--stats can count the season. No page was written\n");
}

TEST(RecordPage, GameNotCountedIsWarnedOfAndTheRestCounts) {
  MemoryFileSystem files = settled_league();
  std::string& boxscores = files.files.at("/league/boxscores.lgs");
  const std::size_t section = boxscores.find("Shootout\n");
  boxscores.insert(section, boxscores.substr(section, boxscores.find("#3") - section));
  const Ran ran = run_in(files, Task::record_page);
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.errors,
            "shootout: warning: game 2 is not counted: its box score holds 2 shootout "
            "sections\n");
  EXPECT_NE(ran.console.find("1 shootout counted"), std::string::npos) << ran.console;
  EXPECT_NE(ran.console.find("\n1 game is not counted; the page lists why\n"), std::string::npos);
}

// Whatever file operation fails, the season stays as it was and the page is
// the old one or the new one, never a part, and nothing is left beside it.
TEST(RecordPage, EachFileCallFailingLeavesTheOldPageOrTheNew) {
  MemoryFileSystem start = settled_league();
  start.files[kPage] = "the old page";
  MemoryFileSystem probe = start;
  ASSERT_EQ(run_in(probe, Task::record_page).status, 0);
  const std::string new_page = probe.files.at(kPage);
  for (std::size_t i = 0; i < probe.calls.size(); ++i) {
    for (const int error : {ENOENT, EACCES, EIO}) {
      const std::string context = std::to_string(i) + " " + name_of(probe.calls[i].op) + " " +
                                  probe.calls[i].path + ": " + std::strerror(error);
      MemoryFileSystem files = start;
      files.fail_call(i, error);
      const Ran ran = run_in(files, Task::record_page);
      EXPECT_TRUE(ran.status == 0 || ran.status == 255) << context;
      if (ran.status == 255) {
        EXPECT_EQ(std::count(ran.errors.begin(), ran.errors.end(), '\n'), 1) << context;
      }
      EXPECT_EQ(without_page(files.files), without_page(start.files)) << context;
      const std::string& page = files.files.at(kPage);
      EXPECT_TRUE(page == "the old page" || page == new_page) << context;
      // Only a folder sync fails after the new page is in place, and says so.
      if (ran.status == 0 || probe.calls[i].op == FileOp::sync_folder) {
        EXPECT_EQ(page, new_page) << context;
      } else {
        EXPECT_EQ(page, "the old page") << context;
      }
    }
  }
}

}  // namespace
}  // namespace shootout
