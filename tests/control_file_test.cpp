// The files that steer what a task renames, cuts and truncates (the
// journal, its prepared version, the undo record and its folder, the kept
// files, a link in the log's place) are trusted only as the user's own: one
// that belongs to another user, or that others may write, stops the task
// naming it, and nothing is changed through it.

#include <gtest/gtest.h>

#include <string>

#include "memory_file_system.h"
#include "memory_run.h"
#include "season/season_files.h"

namespace shootout {
namespace {

constexpr const char* kLogFileName = "shootout.html";

struct ControlCase {
  const char* name;
  const char* path;  // below /league
  bool others_own;   // else: others may write it
  Task task;
  bool refused;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlFile : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlFile, OfAnotherUserStopsTheTask) {
  const ControlCase& c = GetParam();
  const std::string path = "/league/" + std::string(c.path);
  MemoryFileSystem files = league_files();
  // An undo finds the record and kept files of a run; a run still has tied
  // games to settle.
  if (c.task == Task::undo) {
    ASSERT_EQ(run_in(files).status, 0);
  }
  files.files.try_emplace("/league/shootout.html");
  if (files.files.count(path) == 0 && files.folders.count(path) == 0) {
    files.files[path] = "shootout update 5\nlog 0 0 0\nhistory none 0 0\nend\n";
  }
  (c.others_own ? files.others_own : files.others_write).insert(path);
  const auto before = files.files;
  const Ran ran = run_in(files, c.task);
  if (!c.refused) {
    EXPECT_EQ(ran.status, 0) << ran.errors;
    return;
  }
  EXPECT_EQ(ran.status, 255);
  EXPECT_EQ(ran.errors,
            "shootout: " + std::string(c.path) +
                ": belongs to another user, or others may write it; shootout "
                "follows, cuts and renames nothing through such a file: check who "
                "made it, and remove it if it is not yours" +
                (c.path == std::string(kLogFileName) ? "" : " (no season file was changed)") +
                "\n");
  auto after = files.files;
  // Only the failure's own text may reach a log that is the user's own.
  if (c.path != std::string(kLogFileName)) {
    EXPECT_TRUE(after.at("/league/shootout.html").starts_with(before.at("/league/shootout.html")));
    after.erase("/league/shootout.html");
    auto expected = before;
    expected.erase("/league/shootout.html");
    EXPECT_EQ(after, expected);
  } else {
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ControlFile,
    ::testing::Values(
        ControlCase{"JournalOfAnotherUser", "shootout.journal", true, Task::settle, true},
        ControlCase{"JournalOthersWrite", "shootout.journal", false, Task::undo, true},
        ControlCase{"PreparedJournal", "shootout.journal.shootout-new", true, Task::settle, true},
        ControlCase{"RecordAtARun", "shootout.undo/record", true, Task::settle, true},
        ControlCase{"RecordAtAnUndo", "shootout.undo/record", false, Task::undo, true},
        ControlCase{"UndoFolder", "shootout.undo", false, Task::undo, true},
        ControlCase{"KeptFileOfAnotherUser", "shootout.undo/teams.lgs.1", true, Task::undo, true},
        // Its content is checked against the record's digest.
        ControlCase{"KeptFileOthersWrite", "shootout.undo/teams.lgs.1", false, Task::undo, false},
        ControlCase{"LogOfAnotherUser", "shootout.html", true, Task::settle, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace shootout
