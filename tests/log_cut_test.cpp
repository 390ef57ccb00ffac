// The blocks of an update that did not commit are taken out of the log only
// where the log holds exactly those bytes where they were appended; a log
// that another program changed meanwhile is left as it is, with a warning.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "memory_file_system.h"
#include "memory_run.h"
#include "update/update_files.h"

namespace shootout {
namespace {

const std::string kLog = "/league/shootout.html";
const std::string kEarlier = "<h2>an earlier block</h2>\n";
const std::string kWarning =
    "shootout: warning: shootout.html may hold the blocks of an update that was discarded: its "
    "end is not what that update appended after byte ";

// A run that died at its commit, its blocks in the log after `kEarlier`.
MemoryFileSystem died_at_commit() {
  MemoryFileSystem files = league_files();
  files.files[kLog] = kEarlier;
  MemoryFileSystem probe = files;
  EXPECT_EQ(run_in(probe).status, 0);
  const auto commit = std::find_if(probe.calls.begin(), probe.calls.end(), [](const auto& c) {
    return c.op == FileOp::rename && c.path == "/league/shootout.journal.shootout-new";
  });
  files.crash_at(static_cast<std::size_t>(commit - probe.calls.begin()));
  EXPECT_THROW(run_in(files), MemoryFileSystem::Crash);
  files.clear_faults();
  EXPECT_GT(files.files.at(kLog).size(), kEarlier.size());
  return files;
}

struct CutCase {
  const char* name;
  std::function<void(std::string&)> other_program;          // what it does to the log
  bool cut;                                                 // the blocks are taken out
  std::function<std::string(const std::string&)> expected;  // the log from the one before the run
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class LogOfADiscardedUpdate : public ::testing::TestWithParam<CutCase> {};

TEST_P(LogOfADiscardedUpdate, IsCutOnlyWhereItHoldsTheBlocks) {
  const CutCase& c = GetParam();
  MemoryFileSystem files = died_at_commit();
  std::string log = files.files.at(kLog);
  c.other_program(log);
  files.save_in_place(kLog, log);
  const Ran ran = run_in(files);
  ASSERT_EQ(ran.status, 0) << ran.errors;
  EXPECT_EQ(ran.console.rfind("Discarded an incomplete update of the season files.\n", 0), 0u);
  EXPECT_EQ(ran.errors.find(kWarning) != std::string::npos, !c.cut) << ran.errors;
  // The run's own blocks follow what the discard left.
  const std::string& now = files.files.at(kLog);
  const std::string left = c.cut ? c.expected(kEarlier) : log;
  EXPECT_EQ(now.substr(0, left.size()), left);
  EXPECT_EQ(now.find("(SO)", left.size()) != std::string::npos, true);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, LogOfADiscardedUpdate,
    ::testing::Values(
        CutCase{"AsTheRunLeftIt", [](std::string&) {}, true,
                [](const std::string& l) { return l; }},
        CutCase{"ALineAppendedAfterTheBlocks", [](std::string& l) { l += "a later line\n"; }, true,
                [](const std::string& l) { return l + "a later line\n"; }},
        CutCase{"TwentyLinesPutAtItsHead",
                [](std::string& l) { l.insert(0, std::string(20, '\n')); }, false, nullptr},
        CutCase{"ABlockChangedInPlace", [](std::string& l) { l.back() = '\t'; }, false, nullptr},
        CutCase{"CutShortInsideTheBlocks", [](std::string& l) { l.resize(l.size() - 3); }, false,
                nullptr}),
    [](const auto& info) { return info.param.name; });

// A journal of the format before does not say what its blocks were: the log
// is left as it is, and the warning says so.
TEST(LogOfADiscardedUpdate, FromAJournalWithoutTheBlocksHashIsLeft) {
  MemoryFileSystem files = died_at_commit();
  std::string& journal = files.files.at("/league/shootout.journal.shootout-new");
  const std::size_t log_line = journal.find("\nlog ") + 1;
  const std::size_t hash = journal.rfind(' ', journal.find('\n', log_line));
  journal.erase(hash, journal.find('\n', log_line) - hash);
  journal.replace(0, journal.find('\n'), "shootout update 4");
  const std::string log = files.files.at(kLog);
  const Ran ran = run_in(files);
  ASSERT_EQ(ran.status, 0) << ran.errors;
  EXPECT_NE(ran.errors.find(kWarning + std::to_string(kEarlier.size())), std::string::npos)
      << ran.errors;
  EXPECT_EQ(files.files.at(kLog).substr(0, log.size()), log);
}

// The cut itself: the blocks where they were appended go, whole or (for
// their writer, who holds them) in part; what follows them stays; other
// bytes in their place leave the log as it is.
TEST(CutLog, TakesOutExactlyTheBlocks) {
  const std::string blocks = "<h2>game 2</h2>\n<h2>game 3</h2>\n";
  Journal journal;
  journal.log_before = kEarlier.size();
  journal.log_after = kEarlier.size() + blocks.size();
  journal.log_hash = digest_of(blocks).hash;
  const struct {
    const char* name;
    std::string log;
    bool writer;  // the cut is the writer's, with the blocks at hand
    LogCut cut;
    std::string left;
  } cases[] = {
      {"whole", kEarlier + blocks, false, LogCut::cut, kEarlier},
      {"whole, then a failure's text", kEarlier + blocks + "a failure\n", false, LogCut::cut,
       kEarlier + "a failure\n"},
      {"a part, for the writer", kEarlier + blocks.substr(0, 9), true, LogCut::cut, kEarlier},
      {"a part, from the journal alone", kEarlier + blocks.substr(0, 9), false, LogCut::left,
       kEarlier + blocks.substr(0, 9)},
      {"other bytes in their place", kEarlier + "x" + blocks.substr(1), false, LogCut::left,
       kEarlier + "x" + blocks.substr(1)},
      {"nothing appended", kEarlier, false, LogCut::none_there, kEarlier},
  };
  for (const auto& c : cases) {
    MemoryFileSystem files = league_files();
    files.files[kLog] = c.log;
    FileHandle log = -1;
    ASSERT_EQ(files.open_append(kLog, log), 0);
    const LogCutResult result =
        cut_log(files, kLeague, log, journal,
                c.writer ? std::optional<std::string_view>(blocks) : std::nullopt);
    EXPECT_EQ(result.error, 0) << c.name;
    EXPECT_EQ(result.cut, c.cut) << c.name;
    EXPECT_EQ(files.files.at(kLog), c.left) << c.name;
  }
}

}  // namespace
}  // namespace shootout
