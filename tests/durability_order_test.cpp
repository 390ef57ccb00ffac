// The order in which an update makes its work durable, as a property of the
// calls a run, an undo and the completion of an interrupted update make: a
// power loss at any moment leaves either the old season with the means to
// discard the update, or the journal with the means to complete it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "memory_file_system.h"
#include "memory_run.h"

namespace shootout {
namespace {

using Calls = std::vector<MemoryFileSystem::Call>;

const std::string kJournalNew = "/league/shootout.journal.shootout-new";

std::size_t index_of(const Calls& calls, FileOp op, const std::string& path, std::size_t from = 0) {
  for (std::size_t i = from; i < calls.size(); ++i) {
    if (calls[i].op == op && calls[i].path == path) return i;
  }
  return calls.size();
}

bool any_between(const Calls& calls, std::size_t from, std::size_t to, FileOp op,
                 const std::string& path) {
  return index_of(calls, op, path, from) < to;
}

void expect_durable_order(const Calls& calls, const std::string& task) {
  const std::size_t commit = index_of(calls, FileOp::rename, kJournalNew);
  std::vector<std::size_t> season_renames;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const MemoryFileSystem::Call& call = calls[i];
    if (call.op != FileOp::rename) continue;
    // Whatever is renamed into place was synced after it was created.
    std::size_t created = 0;
    for (std::size_t j = 0; j < i; ++j) {
      if (calls[j].op == FileOp::create && calls[j].path == call.path) created = j;
    }
    EXPECT_TRUE(any_between(calls, created, i, FileOp::sync, call.path))
        << task << ": " << call.path << " renamed unsynced at call " << i;
    if (call.path != kJournalNew && !call.path.starts_with("/league/shootout.undo/")) {
      season_renames.push_back(i);
    }
  }
  if (commit == calls.size()) {
    EXPECT_TRUE(season_renames.empty()) << task << ": a season file renamed with no commit";
    return;
  }
  // The journal is written and synced, with the folder, before it is
  // renamed to its name; the log's blocks are synced before the commit.
  const std::size_t journal_created = index_of(calls, FileOp::create, kJournalNew);
  EXPECT_TRUE(any_between(calls, journal_created, commit, FileOp::sync_folder, "/league")) << task;
  const std::size_t log_write = index_of(calls, FileOp::write, "/league/shootout.html");
  if (log_write < commit) {
    EXPECT_TRUE(any_between(calls, log_write, commit, FileOp::sync, "/league/shootout.html"))
        << task;
  }
  // The commit is durable before any season file is replaced, and the
  // renames are durable before the journal goes.
  ASSERT_FALSE(season_renames.empty()) << task;
  EXPECT_TRUE(any_between(calls, commit, season_renames.front(), FileOp::sync_folder, "/league"))
      << task << ": no folder sync between the commit and the first rename";
  const std::size_t removed = index_of(calls, FileOp::remove, "/league/shootout.journal");
  EXPECT_LT(season_renames.back(), removed) << task;
  EXPECT_TRUE(any_between(calls, season_renames.back(), removed, FileOp::sync_folder, "/league"))
      << task << ": the journal removed before the renames were durable";
}

TEST(DurabilityOrder, OfARunAnUndoAndACompletedUpdate) {
  MemoryFileSystem files = league_files();
  ASSERT_EQ(run_in(files).status, 0);
  expect_durable_order(files.calls, "run");
  files.calls.clear();
  ASSERT_EQ(run_in(files, Task::undo).status, 0);
  expect_durable_order(files.calls, "undo");

  // Killed just after its commit; the next run completes the update.
  files.calls.clear();
  MemoryFileSystem probe = files;
  ASSERT_EQ(run_in(probe).status, 0);
  files.crash_at(index_of(probe.calls, FileOp::rename, kJournalNew) + 1);
  EXPECT_THROW(run_in(files), MemoryFileSystem::Crash);
  files.clear_faults();
  files.calls.clear();
  ASSERT_EQ(run_in(files).status, 0);
  const std::size_t completed = index_of(files.calls, FileOp::remove, "/league/shootout.journal");
  ASSERT_LT(completed, files.calls.size());
  const Calls recovery(files.calls.begin(), files.calls.begin() + completed + 1);
  for (std::size_t i = 0; i < recovery.size(); ++i) {
    if (recovery[i].op != FileOp::rename) continue;
    EXPECT_LT(i, completed);
    // A new file is renamed within its folder: that folder is synced.
    const std::string folder = recovery[i].path.substr(0, recovery[i].path.rfind('/'));
    EXPECT_TRUE(any_between(recovery, i, completed, FileOp::sync_folder, folder))
        << "recovery: the journal removed before " << recovery[i].path << " was durable";
  }
}

}  // namespace
}  // namespace shootout
