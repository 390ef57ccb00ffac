// Another program saves a season file while a run or an undo works, in
// memory: the run holds at its first sync, as a slow disk holds it, and the
// file is appended to, replaced by a rename, or rewritten in place at the
// same size. The update never overwrites that file: it stops naming it and
// changes no season file, and the next run settles the season as it then
// stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "memory_run.h"
#include "season/season_files.h"

namespace shootout {
namespace {

enum class Save { append_in_place, by_rename, same_size_in_place };

struct ChangeCase {
  const char* name;
  const char* file;
  Save save;
  bool coarse_stamps;  // a save at the same size keeps the whole stamp
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// The same bytes with the last digit changed: a later save by the league's
// engine (for the schedule, game 3 is no longer tied).
std::string with_last_digit_changed(std::string text) {
  const auto digit = std::find_if(text.rbegin(), text.rend(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
  *digit = *digit == '9' ? '8' : static_cast<char>(*digit + 1);
  return text;
}

// What the other program does to `path`; what it saved goes to `saved`,
// where given.
std::function<void()> save(MemoryFileSystem& files, const std::string& path, Save how,
                           std::string* saved = nullptr) {
  return [&files, path, how, saved] {
    const std::string now = files.files.at(path);
    switch (how) {
      case Save::append_in_place:
        files.save_in_place(path, now + "\n");
        break;
      case Save::by_rename:
        files.save_by_rename(path, now);
        break;
      case Save::same_size_in_place:
        files.save_in_place(path, with_last_digit_changed(now));
        break;
    }
    if (saved != nullptr) *saved = files.files.at(path);
  };
}

// The index of the first call of `op` in a run of `task` from `start`.
std::size_t first_call(const MemoryFileSystem& start, Task task, FileOp op) {
  MemoryFileSystem probe = start;
  run_in(probe, task);
  const auto found =
      std::find_if(probe.calls.begin(), probe.calls.end(),
                   [&](const MemoryFileSystem::Call& call) { return call.op == op; });
  EXPECT_NE(found, probe.calls.end());
  return static_cast<std::size_t>(found - probe.calls.begin());
}

bool has_leftovers(const MemoryFileSystem& files) {
  return std::any_of(files.files.begin(), files.files.end(), [](const auto& file) {
    return file.first.ends_with(".shootout-new") || file.first.ends_with("shootout.journal");
  });
}

class ChangedDuringRun : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedDuringRun, IsNeverOverwrittenAndTheNextRunSettlesItAsItStands) {
  const ChangeCase& c = GetParam();
  const std::string path = "/league/" + std::string(c.file);
  MemoryFileSystem files = league_files();
  files.coarse_stamps = c.coarse_stamps;
  std::string saved;
  files.before_call(first_call(files, Task::settle, FileOp::sync),
                    save(files, path, c.save, &saved));
  const auto before = files.files;

  const Ran ran = run_in(files);
  EXPECT_EQ(ran.status, 255);
  EXPECT_EQ(ran.errors, "shootout: " + std::string(c.file) +
                            " was changed by another program while this run worked (no season "
                            "file was changed); run shootout again to settle the season as it now "
                            "stands\n");
  // The other program's file stands; every other season file is as it was.
  for (const char* name : kSeasonFiles) {
    const std::string at = "/league/" + std::string(name);
    if (at != path) {
      EXPECT_EQ(files.files.at(at), before.at(at)) << name;
    }
  }
  EXPECT_EQ(files.files.at(path), saved);
  EXPECT_FALSE(has_leftovers(files));
  EXPECT_EQ(files.files.count("/league/shootout.undo/record"), 0u);
  EXPECT_EQ(files.files.at("/league/shootout.html").find("(SO)"), std::string::npos);

  // The next run settles the season as the other program left it.
  MemoryFileSystem as_it_stands = league_files();
  as_it_stands.files[path] = files.files.at(path);
  ASSERT_EQ(run_in(as_it_stands).status, 0);
  files.clear_faults();
  EXPECT_EQ(run_in(files).status, 0);
  for (const char* name : kSeasonFiles) {
    const std::string at = "/league/" + std::string(name);
    EXPECT_EQ(files.files.at(at), as_it_stands.files.at(at)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ChangedDuringRun,
    ::testing::Values(
        ChangeCase{"ScheduleAppended", "schedule.lgs", Save::append_in_place, false},
        ChangeCase{"ScheduleReplaced", "schedule.lgs", Save::by_rename, false},
        ChangeCase{"ScheduleRewritten", "schedule.lgs", Save::same_size_in_place, false},
        ChangeCase{"TeamsAppended", "teams.lgs", Save::append_in_place, false},
        ChangeCase{"TeamsReplaced", "teams.lgs", Save::by_rename, false},
        ChangeCase{"TeamsRewritten", "teams.lgs", Save::same_size_in_place, false},
        ChangeCase{"BoxScoresAppended", "boxscores.lgs", Save::append_in_place, false},
        ChangeCase{"BoxScoresReplaced", "boxscores.lgs", Save::by_rename, false},
        ChangeCase{"BoxScoresRewritten", "boxscores.lgs", Save::same_size_in_place, false},
        ChangeCase{"ReportsRewritten", "reports.lgs", Save::same_size_in_place, false},
        ChangeCase{"PlayersRewritten", "players.lgs", Save::same_size_in_place, false},
        // Where the stamp cannot tell, the content read again does.
        ChangeCase{"ScheduleRewrittenCoarse", "schedule.lgs", Save::same_size_in_place, true},
        ChangeCase{"PlayersRewrittenCoarse", "players.lgs", Save::same_size_in_place, true}),
    [](const auto& info) { return info.param.name; });

// With stamps that cannot tell, a season nobody else saved is read again
// and settled as usual.
TEST(ChangedDuringRun, CoarseStampsAloneStopNothing) {
  MemoryFileSystem files = league_files();
  files.coarse_stamps = true;
  const Ran ran = run_in(files);
  EXPECT_EQ(ran.status, 0) << ran.errors;
  const auto read_again = std::count_if(files.calls.begin(), files.calls.end(), [](const auto& c) {
    return c.op == FileOp::read && c.path == "/league/schedule.lgs";
  });
  EXPECT_EQ(read_again, 2);
  EXPECT_NE(files.files.at("/league/reports.lgs").find("(SO)"), std::string::npos);
}

// An undo checks the same way: the file saved meanwhile stands, the season
// stays as the run left it, and the record stays for a later undo.
TEST(ChangedDuringRun, UndoNeverOverwritesIt) {
  MemoryFileSystem files = league_files();
  ASSERT_EQ(run_in(files).status, 0);
  files.calls.clear();
  files.before_call(first_call(files, Task::undo, FileOp::sync),
                    save(files, "/league/teams.lgs", Save::same_size_in_place));
  const auto before = files.files;
  const Ran ran = run_in(files, Task::undo);
  EXPECT_EQ(ran.status, 255);
  EXPECT_EQ(ran.errors,
            "shootout: teams.lgs was changed by another program while this run worked (no season "
            "file was changed); run shootout --undo again to undo the run as the season now "
            "stands\n");
  for (const char* name : {"reports.lgs", "boxscores.lgs", "schedule.lgs"}) {
    const std::string at = "/league/" + std::string(name);
    EXPECT_EQ(files.files.at(at), before.at(at)) << name;
  }
  EXPECT_EQ(files.files.at("/league/teams.lgs"),
            with_last_digit_changed(before.at("/league/teams.lgs")));
  EXPECT_EQ(files.files.at("/league/shootout.undo/record"),
            before.at("/league/shootout.undo/record"));
  EXPECT_FALSE(has_leftovers(files));
}

// A folder that cannot be written is named as the folder, not as a season
// file that exists.
TEST(SeasonUpdate, FolderThatCannotBeWrittenIsNamed) {
  for (const int error : {EACCES, EROFS}) {
    MemoryFileSystem files = league_files();
    files.fail_call(first_call(files, Task::settle, FileOp::create), error);
    const Ran ran = run_in(files);
    EXPECT_EQ(ran.status, 255);
    EXPECT_EQ(ran.errors, "shootout: the folder /league cannot be written: " +
                              std::string(std::strerror(error)) +
                              " (no season file was changed)\n");
  }
}

// A save while the file is read: it is read again and settled as saved,
// or, while the other program keeps saving, the task stops naming it.
TEST(ChangedDuringRead, IsReadAgainOrTheTaskStopsNamingIt) {
  for (const int saves : {1, 2, 3}) {
    MemoryFileSystem files = league_files();
    const std::string saved = files.files.at("/league/schedule.lgs") + "\n";
    files.save_during_read("/league/schedule.lgs", saved, saves);
    const Ran ran = run_in(files);
    if (saves < 3) {
      EXPECT_EQ(ran.status, 0) << ran.errors;
      MemoryFileSystem as_saved = league_files();
      as_saved.files["/league/schedule.lgs"] = saved;
      ASSERT_EQ(run_in(as_saved).status, 0);
      EXPECT_EQ(files.files, as_saved.files) << saves;
    } else {
      EXPECT_EQ(ran.status, 255);
      EXPECT_EQ(ran.errors,
                "shootout: schedule.lgs changed each time this run read it: another program is "
                "saving it; run shootout again once that program is done\n");
      EXPECT_EQ(files.files.at("/league/schedule.lgs"), saved);
      EXPECT_FALSE(has_leftovers(files));
    }
  }
}

// Another program saves a file just before each call of a task in turn:
// its save is kept, or the task stops naming the file. The only calls
// before which a save can still be lost are those from the task's last
// look at the file to its rename over it: the window the manual's BUGS
// section names.
struct SaveCase {
  const char* name;
  Task task;
  bool killed_first;  // an update waits: a run died at its third rename
  const char* file;
  Save save;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SavedBeforeEachCall : public ::testing::TestWithParam<SaveCase> {};

MemoryFileSystem start_of(const SaveCase& c) {
  MemoryFileSystem files = league_files();
  if (c.task == Task::undo) {
    EXPECT_EQ(run_in(files).status, 0);
  }
  if (c.killed_first) {
    MemoryFileSystem probe = files;
    run_in(probe);
    std::size_t renames = 0, at = 0;
    for (std::size_t i = 0; i < probe.calls.size() && renames < 3; ++i) {
      if (probe.calls[i].op == FileOp::rename) {
        ++renames;
        at = i;
      }
    }
    files.calls.clear();
    files.crash_at(files.calls.size() + at);
    EXPECT_THROW(run_in(files), MemoryFileSystem::Crash);
    files.clear_faults();
  }
  files.calls.clear();
  return files;
}

TEST_P(SavedBeforeEachCall, IsKeptOrTheTaskStopsNamingTheFile) {
  const SaveCase& c = GetParam();
  const std::string path = "/league/" + std::string(c.file);
  const MemoryFileSystem start = start_of(c);
  ASSERT_FALSE(start.files.at(path).ends_with("\n\n"));
  MemoryFileSystem probe = start;
  ASSERT_EQ(run_in(probe, c.task).status, 0);
  const std::vector<MemoryFileSystem::Call> calls = probe.calls;
  // The window: after the task's last look at the file (its stamp) before
  // the file's rename, up to that rename.
  std::size_t rename = calls.size(), last_look = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].op == FileOp::rename && calls[i].path == path + ".shootout-new") rename = i;
  }
  for (std::size_t i = 0; i < rename && rename < calls.size(); ++i) {
    if ((calls[i].op == FileOp::stamp || calls[i].op == FileOp::read) && calls[i].path == path) {
      last_look = i;
    }
  }
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const std::string context = std::string("before call ") + std::to_string(i) + ": " +
                                name_of(calls[i].op) + " " + calls[i].path;
    MemoryFileSystem files = start;
    std::string saved;
    files.before_call(i, [&] {
      // A save that leaves a mark: a line end more at the end, or (for a
      // file the task never writes) a digit changed.
      const std::string now = files.files.at(path);
      switch (c.save) {
        case Save::append_in_place:
          files.save_in_place(path, now + "\n");
          break;
        case Save::by_rename:
          files.save_by_rename(path, now + "\n");
          break;
        case Save::same_size_in_place:
          files.save_in_place(path, with_last_digit_changed(now));
          break;
      }
      saved = files.files.at(path);
    });
    const Ran ran = run_in(files, c.task);
    ASSERT_FALSE(saved.empty()) << context;
    const std::string now = files.files.at(path);
    const bool kept = c.save == Save::same_size_in_place ? now == saved : now.ends_with("\n\n");
    if (ran.status != 0) {
      EXPECT_EQ(ran.status, 255) << context;
      EXPECT_NE(ran.errors.find(c.file), std::string::npos) << context << "\n" << ran.errors;
      EXPECT_EQ(now, saved) << context << ": the save was lost";
      // The log holds what it held and the failure's text, byte for byte:
      // the blocks that were appended are taken out whole.
      const auto log = start.files.find("/league/shootout.html");
      const std::string log_before = log == start.files.end() ? "" : log->second;
      EXPECT_EQ(files.files.at("/league/shootout.html"),
                log_before + ran.errors.substr(std::string("shootout: ").size()))
          << context;
    } else if (i <= last_look || i > rename) {
      EXPECT_TRUE(kept) << context << ": the save was lost\n" << ran.console;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, SavedBeforeEachCall,
    ::testing::Values(
        SaveCase{"RunScheduleAppended", Task::settle, false, "schedule.lgs", Save::append_in_place},
        SaveCase{"RunTeamsReplaced", Task::settle, false, "teams.lgs", Save::by_rename},
        SaveCase{"RunPlayersRewritten", Task::settle, false, "players.lgs",
                 Save::same_size_in_place},
        SaveCase{"UndoScheduleAppended", Task::undo, false, "schedule.lgs", Save::append_in_place},
        SaveCase{"UndoTeamsReplaced", Task::undo, false, "teams.lgs", Save::by_rename},
        SaveCase{"RecoveryScheduleAppended", Task::settle, true, "schedule.lgs",
                 Save::append_in_place},
        SaveCase{"RecoveryTeamsReplaced", Task::settle, true, "teams.lgs", Save::by_rename}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace shootout
