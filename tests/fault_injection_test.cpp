// Faults of the real world injected into runs of the built executable: a
// full disk, a process killed at every step of write-back, failing system
// calls, files in the way, a season file cut short while it is read, and two
// runs at once. Whatever happens, no season
// file is ever cut or mixed, and a later normal run completes the season.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/content_hash.h"
#include "child_process.h"
#include "temp_folder.h"

namespace shootout {
namespace {

const char* const kStrace = "/usr/bin/strace";

std::string hex(std::uint64_t value) {
  std::ostringstream out;
  out << std::hex << value;
  return out.str();
}

using Season = std::map<std::string, std::string>;

Season season_of(const TempFolder& folder) {
  Season s;
  for (const char* name : kSeasonFiles) s[name] = folder.read(name);
  return s;
}

// The names of the files in which two seasons differ, for short messages.
std::string differing(const Season& a, const Season& b) {
  std::string names;
  for (const auto& [name, text] : a) {
    if (b.count(name) == 0 || b.at(name) != text) names += name + " ";
  }
  return names;
}

void copy_season(const TempFolder& from, const TempFolder& to) {
  for (const char* name : kSeasonFiles) to.write(name, from.read(name));
}

// The log and the undo folder, as copies.
void copy_history(const TempFolder& from, const TempFolder& to) {
  to.write("shootout.html", from.read("shootout.html"));
  std::filesystem::copy(from.path() / "shootout.undo", to.path() / "shootout.undo");
}

// Files that an update leaves beside the season while it runs.
std::vector<std::string> leftovers(const TempFolder& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".shootout-new") || name.starts_with("shootout.journal")) {
      found.push_back(name);
    }
  }
  return found;
}

class FaultInjection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Thirty teams and few games: teams.lgs, written last, is the largest
    // kept file, so a size limit can fall inside the first or the last file.
    const std::string command = "'" LEAGUE_GENERATOR_EXE "' --out '" + original_.path().string() +
                                "' --seed 11 --players 700 --teams 30 --games 6 --tie-share 0.5";
    ASSERT_EQ(std::system(command.c_str()), 0);
    old_ = season_of(original_);
    TempFolder reference;
    copy_season(original_, reference);
    ASSERT_EQ(run(reference), 0);
    settled_ = season_of(reference);
    log_size_ = reference.read("shootout.html").size();
    blocks_ = blocks_in(reference.read("shootout.html"));
    ASSERT_NE(old_, settled_);
    ASSERT_GT(blocks_, 0);
  }

  // The settled games' blocks in a log.
  static int blocks_in(const std::string& log) {
    int blocks = 0;
    for (std::size_t at = log.find("(SO)\n</h2>"); at != std::string::npos;
         at = log.find("(SO)\n</h2>", at + 1)) {
      ++blocks;
    }
    return blocks;
  }

  int run(const TempFolder& folder, const std::vector<std::string>& wrapper = {},
          std::optional<rlim_t> limit = std::nullopt, const std::vector<std::string>& args = {}) {
    std::vector<std::string> argv = wrapper;
    argv.push_back(SHOOTOUT_EXE);
    argv.insert(argv.end(), args.begin(), args.end());
    return run_child(argv, {.folder = folder.path(),
                            .output = output_.path(),
                            .seed = "5",
                            .file_size_limit = limit,
                            .traced = !wrapper.empty()});
  }

  std::string console() const { return output_.read("out"); }

  // A later normal run leaves the settled season and nothing beside it, the
  // log shows each settled game once, and an undo then puts back the season
  // as it was before any run.
  void expect_next_run_settles(const TempFolder& folder, const std::string& context) {
    EXPECT_EQ(run(folder), 0) << context << "\n" << console();
    EXPECT_EQ(differing(season_of(folder), settled_), "") << context;
    EXPECT_TRUE(leftovers(folder).empty()) << context;
    EXPECT_EQ(blocks_in(folder.read("shootout.html")), blocks_) << context;
    EXPECT_EQ(run(folder, {}, std::nullopt, {"--undo"}), 0) << context << "\n" << console();
    EXPECT_EQ(differing(season_of(folder), old_), "") << context << ": the undo";
  }

  // Each season file is wholly its old or wholly its settled version.
  void expect_no_cut_file(const TempFolder& folder, const std::string& context) {
    const Season now = season_of(folder);
    for (const auto& [name, text] : now) {
      EXPECT_TRUE(text == old_.at(name) || text == settled_.at(name)) << context << ": " << name;
    }
  }

  // The calls of `syscall` that a run makes on the original season, or with
  // `args` on a copy of `start`.
  int count_calls(const std::string& syscall, const TempFolder* start = nullptr,
                  const std::vector<std::string>& args = {}) {
    TempFolder folder;
    copy_season(start != nullptr ? *start : original_, folder);
    if (start != nullptr) copy_history(*start, folder);
    const std::filesystem::path trace = output_.path() / "trace";
    EXPECT_EQ(run(folder, {kStrace, "-f", "-qq", "-o", trace.string(), "-e", "trace=" + syscall},
                  std::nullopt, args),
              0);
    // Each line starts with the number of the process that made the call,
    // padded with spaces.
    std::ifstream in(trace);
    int calls = 0;
    for (std::string line; std::getline(in, line);) {
      const std::size_t call = line.find_first_not_of("0123456789 ");
      calls +=
          call != std::string::npos && line.compare(call, syscall.size() + 1, syscall + "(") == 0;
    }
    return calls;
  }

  TempFolder original_, output_;
  Season old_, settled_;
  std::size_t log_size_ = 0;  // of a settling run's shootout.html
  int blocks_ = 0;            // the settled games' blocks in it
};

TEST_F(FaultInjection, DiskFullDuringWriteBackChangesNoSeasonFile) {
  const std::size_t first = settled_["boxscores.lgs"].size();
  const std::size_t last = settled_["teams.lgs"].size();
  std::size_t others = 0;
  for (const char* name : kKeptSeasonFiles) {
    if (std::string(name) != "teams.lgs") others = std::max(others, settled_[name].size());
  }
  ASSERT_LT(others, last);
  // The log, written first, must fit under every limit.
  ASSERT_LT(log_size_ + 1, first / 2);
  const struct {
    const char* where;
    rlim_t limit;
    const char* file;
  } cases[] = {
      {"early in the first file", log_size_ + 1, "boxscores.lgs"},
      {"at the end of the first file", first - 1, "boxscores.lgs"},
      {"inside the last file", (others + last) / 2, "teams.lgs"},
      {"one byte short of the last file", last - 1, "teams.lgs"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    copy_season(original_, folder);
    EXPECT_EQ(run(folder, {}, c.limit), 255) << c.where;
    EXPECT_TRUE(console().ends_with(
        std::string(c.file) + ": write failed: File too large (no season file was changed)\n"))
        << c.where << ": " << console();
    EXPECT_EQ(differing(season_of(folder), old_), "") << c.where;
    EXPECT_TRUE(leftovers(folder).empty()) << c.where;
    expect_next_run_settles(folder, c.where);
  }
}

TEST_F(FaultInjection, KilledAtAnyStepOfWriteBackLeavesWholeSeason) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  int kills = 0;
  for (const std::string syscall :
       {"write", "writev", "fsync", "rename", "unlink", "link", "mkdir"}) {
    const int calls = count_calls(syscall);
    EXPECT_GT(calls, 0) << syscall;
    for (int n = 1; n <= calls; ++n) {
      const std::string context = "killed at " + syscall + " " + std::to_string(n);
      TempFolder folder;
      copy_season(original_, folder);
      run(folder, {kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + syscall, "-e",
                   "inject=" + syscall + ":signal=SIGKILL:when=" + std::to_string(n)});
      ++kills;
      expect_no_cut_file(folder, context);
      if (leftovers(folder).empty()) {
        const Season now = season_of(folder);
        EXPECT_TRUE(now == old_ || now == settled_)
            << context << ": mixed season, new: " << differing(now, old_);
      }
      expect_next_run_settles(folder, context);
    }
  }
  EXPECT_GT(kills, 15);
}

TEST_F(FaultInjection, FailingSystemCallsNeverCutOrMixTheSeason) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  for (const auto& [syscall, error] :
       std::vector<std::pair<std::string, std::string>>{{"write", "ENOSPC"},
                                                        {"writev", "ENOSPC"},
                                                        {"fsync", "EIO"},
                                                        {"rename", "EIO"},
                                                        {"openat", "EACCES"},
                                                        // the kept files are copied instead
                                                        {"link", "EXDEV"},
                                                        {"mkdir", "EACCES"}}) {
    const int calls = count_calls(syscall);
    EXPECT_GT(calls, 0) << syscall;
    for (int n = 1; n <= calls; ++n) {
      const std::string context = syscall + " " + std::to_string(n) + " failing with " + error;
      TempFolder folder;
      copy_season(original_, folder);
      const int status =
          run(folder, {kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + syscall, "-e",
                       "inject=" + syscall + ":error=" + error + ":when=" + std::to_string(n)});
      expect_no_cut_file(folder, context);
      if (status == 255 && leftovers(folder).empty()) {
        EXPECT_EQ(differing(season_of(folder), old_), "")
            << context << ": a failed run changed the season";
      }
      if (status == 1) {  // settled, but its last console lines were lost
        EXPECT_EQ(differing(season_of(folder), settled_), "") << context;
      }
      expect_next_run_settles(folder, context);
    }
  }
}

// An undo of the settled season killed at each of its system calls that
// change files, or with each failing: the season is wholly the settled one
// or the one before the run, and the next undo leaves the one before.
TEST_F(FaultInjection, KilledOrFailingAtAnyStepOfAnUndo) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  TempFolder settled;
  copy_season(original_, settled);
  ASSERT_EQ(run(settled), 0);
  int cases = 0;
  for (const auto& [syscall, fault] :
       std::vector<std::pair<std::string, std::string>>{{"write", "signal=SIGKILL"},
                                                        {"fsync", "signal=SIGKILL"},
                                                        {"rename", "signal=SIGKILL"},
                                                        {"unlink", "signal=SIGKILL"},
                                                        {"write", "error=ENOSPC"},
                                                        {"fsync", "error=EIO"},
                                                        {"rename", "error=EIO"},
                                                        {"unlink", "error=EIO"},
                                                        {"openat", "error=EACCES"}}) {
    const int calls = count_calls(syscall, &settled, {"--undo"});
    EXPECT_GT(calls, 0) << syscall;
    for (int n = 1; n <= calls; ++n) {
      const std::string context = "undo, " + syscall + " " + std::to_string(n) + ": " + fault;
      TempFolder folder;
      copy_season(settled, folder);
      copy_history(settled, folder);
      run(folder,
          {kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + syscall, "-e",
           "inject=" + syscall + ":" + fault + ":when=" + std::to_string(n)},
          std::nullopt, {"--undo"});
      ++cases;
      expect_no_cut_file(folder, context);
      if (leftovers(folder).empty()) {
        const Season now = season_of(folder);
        EXPECT_TRUE(now == old_ || now == settled_) << context << ": mixed season";
      }
      const int next = run(folder, {}, std::nullopt, {"--undo"});
      EXPECT_TRUE(next == 0 || next == 3) << context << "\n" << console();
      EXPECT_EQ(differing(season_of(folder), old_), "") << context << ": the next undo";
      EXPECT_TRUE(leftovers(folder).empty()) << context;
      EXPECT_FALSE(folder.exists("shootout.undo/record")) << context;
    }
  }
  EXPECT_GT(cases, 30);
}

// The log's blocks reach the disk before the season changes: a log that
// cannot be synced fails the run like a season file that cannot be written.
TEST_F(FaultInjection, LogThatCannotBeSyncedChangesNoSeasonFile) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  TempFolder folder;
  copy_season(original_, folder);
  const std::string log = (folder.path() / "shootout.html").string();
  EXPECT_EQ(run(folder, {kStrace, "-f", "-qq", "-o", "/dev/null", "-P", log, "-e", "trace=fsync",
                         "-e", "inject=fsync:error=EIO:when=1"}),
            255);
  EXPECT_TRUE(console().ends_with(
      "shootout.html: sync failed: Input/output error (no season file was changed)\n"))
      << console();
  EXPECT_EQ(differing(season_of(folder), old_), "");
  EXPECT_TRUE(leftovers(folder).empty());
  expect_next_run_settles(folder, "log not synced");
}

// Whether some process has the file open.
bool open_anywhere(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const auto& process : std::filesystem::directory_iterator("/proc", ignored)) {
    for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", ignored)) {
      if (std::filesystem::read_symlink(fd.path(), ignored) == file) return true;
    }
  }
  return false;
}

// Another program cuts reports.lgs short after the run has opened it and
// learnt its size, before the run reads it: the run reads what is there and
// ends as it would on that file, never by a signal.
TEST_F(FaultInjection, SeasonFileCutShortWhileItIsReadEndsTheRunCleanly) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  for (const bool to_nothing : {true, false}) {
    const std::string context = to_nothing ? "cut to nothing" : "cut to half";
    TempFolder folder;
    copy_season(original_, folder);
    const std::filesystem::path reports = folder.path() / "reports.lgs";
    // The run's first read of reports.lgs waits two seconds.
    const pid_t child = start_child(
        {kStrace, "-f", "-qq", "-o", "/dev/null", "-P", reports.string(), "-e", "trace=read", "-e",
         "inject=read:delay_enter=2000000:when=1", SHOOTOUT_EXE},
        {.folder = folder.path(), .output = output_.path(), .seed = "5", .traced = true});
    for (int wait = 0; wait < 500 && !open_anywhere(reports); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(open_anywhere(reports)) << context;
    std::filesystem::resize_file(reports, to_nothing ? 0 : old_.at("reports.lgs").size() / 2);
    const int status = wait_child(child);
    EXPECT_TRUE(status == 0 || status == 255) << context << ": status " << status;
    if (to_nothing) {
      EXPECT_EQ(status, 0) << context;
      EXPECT_NE(console().find("No tie games found.\n"), std::string::npos) << console();
      Season expected = old_;
      expected["reports.lgs"] = "";
      EXPECT_EQ(differing(season_of(folder), expected), "") << context;
    }
  }
}

// What a run settles the season to, starting from these files.
Season settled_from(const Season& season) {
  TempFolder folder, output;
  for (const auto& [name, text] : season) folder.write(name, text);
  EXPECT_EQ(
      run_child({SHOOTOUT_EXE}, {.folder = folder.path(), .output = output.path(), .seed = "5"}),
      0);
  return season_of(folder);
}

// A run is killed at each rename of its commit (the journal's first, then
// the four files', then the undo record's); before the next run, another program (the league's
// engine, say) changes a season file: one the update had already replaced,
// or one it had not. The next run never overwrites that change and never
// leaves some files settled and others not.
TEST_F(FaultInjection, FileChangedAfterAnInterruptedUpdateIsNeverOverwritten) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  const int renames = count_calls("rename");
  ASSERT_EQ(renames, 6);
  int cases = 0;
  for (int n = 1; n <= renames; ++n) {
    for (const bool change_replaced : {false, true}) {
      TempFolder folder;
      copy_season(original_, folder);
      run(folder, {kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=rename", "-e",
                   std::string("inject=rename:signal=SIGKILL:when=").append(std::to_string(n))});
      std::vector<std::string> replaced, waiting;
      for (const char* name : kKeptSeasonFiles) {
        (folder.read(name) == settled_.at(name) ? replaced : waiting).push_back(name);
      }
      const std::vector<std::string>& candidates = change_replaced ? replaced : waiting;
      if (candidates.empty()) continue;
      const std::string changed = candidates.front();
      const std::string context =
          std::string("killed at rename ").append(std::to_string(n)) + ", " + changed + " changed";
      folder.write(changed, folder.read(changed) + "written by another program\n");
      const Season before = season_of(folder);
      const int status = run(folder);
      ++cases;
      if (replaced.empty()) {
        // Nothing of the update was in place: the season as it now stands is
        // settled afresh.
        EXPECT_EQ(status, 0) << context << "\n" << console();
        if (n > 1) {
          EXPECT_TRUE(console().starts_with(
              "Discarded an interrupted update of the season files: " + changed +
              " was changed since.\n"))
              << context << "\n"
              << console();
        }
        EXPECT_EQ(differing(season_of(folder), settled_from(before)), "") << context;
        EXPECT_TRUE(leftovers(folder).empty()) << context;
      } else if (waiting.empty()) {
        // Every file was replaced: the change is the league's own later
        // work on the updated season, and only the clearing away was left.
        EXPECT_EQ(status, 0) << context << "\n" << console();
        EXPECT_TRUE(console().starts_with("Completed an interrupted update of the season files.\n"))
            << context << "\n"
            << console();
        EXPECT_EQ(differing(season_of(folder), before), "") << context;
        EXPECT_TRUE(leftovers(folder).empty()) << context;
      } else {
        // Some files hold the update, another holds a change made since:
        // nothing is touched, and everything is kept for the commissioner.
        auto listed = [](const std::vector<std::string>& names, const char* suffix) {
          std::string text;
          for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name + suffix;
          return text.empty() ? "none" : text;
        };
        const std::string message =
            "An interrupted update of the season files cannot be completed: " + changed +
            " was changed since. This run changed nothing. Already replaced: " +
            listed(replaced, "") +
            "; waiting beside the season files: " + listed(waiting, ".shootout-new") +
            ". To finish by hand, move each waiting <file>.shootout-new over its file (a change "
            "made to that file since is lost), then delete shootout.journal; never delete "
            "shootout.journal alone, or the next run settles the updated games again (see "
            "shootout(1)).\n";
        EXPECT_EQ(status, 255) << context;
        EXPECT_EQ(console(), message) << context;
        EXPECT_TRUE(folder.read("shootout.html").ends_with(message)) << context;
        EXPECT_EQ(differing(season_of(folder), before), "") << context;
        std::vector<std::string> kept = {"shootout.journal"};
        for (const std::string& name : waiting) kept.push_back(name + ".shootout-new");
        std::vector<std::string> left = leftovers(folder);
        std::sort(left.begin(), left.end());
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(left, kept) << context;
      }
    }
  }
  // 1 + 1 + 2 + 2 + 2 + 1: each kill with what it leaves to change (at the
  // undo record's rename, every season file is replaced).
  EXPECT_EQ(cases, 9);
}

// A run is killed at its third rename (boxscores.lgs replaced, the rest
// waiting); the next run cannot open the journal (EACCES, EMFILE). It must
// not take that for "no journal" and settle the games again: it stops and
// changes nothing, a dry run as well, and the run after it completes the
// update.
TEST_F(FaultInjection, JournalThatCannotBeOpenedIsNeverTakenForNone) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "strace is not installed";
  for (const char* error : {"EACCES", "EMFILE"}) {
    for (const bool dry_run : {false, true}) {
      const std::string context = std::string(error) + (dry_run ? ", dry run" : "");
      TempFolder folder;
      copy_season(original_, folder);
      run(folder, {kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=rename", "-e",
                   "inject=rename:signal=SIGKILL:when=3"});
      const auto before = folder.snapshot();
      // The journal as the run names it, from the league's folder.
      const std::string inject = std::string("inject=openat:error=") + error;
      std::vector<std::string> argv = {
          kStrace, "-f",           "-qq", "-o",   "/dev/null", "-P", "./shootout.journal",
          "-e",    "trace=openat", "-e",  inject, SHOOTOUT_EXE};
      if (dry_run) argv.push_back("--dry-run");
      const int status = run_child(
          argv, {.folder = folder.path(), .output = output_.path(), .seed = "5", .traced = true});
      EXPECT_EQ(status, 255) << context;
      // (strace says first how it resolved the path.)
      EXPECT_NE(output_.read("err").find("\nshootout: shootout.journal: read failed: "),
                std::string::npos)
          << context << ": " << output_.read("err");
      auto after = folder.snapshot();
      after.erase("shootout.html");
      auto unchanged = before;
      unchanged.erase("shootout.html");
      EXPECT_TRUE(after == unchanged) << context << ": a file changed";
      expect_next_run_settles(folder, context);
    }
  }
}

// A commissioner keeps the season elsewhere and links its five files into
// the league's folder: the links stay links and the files they point to are
// settled, also when a run is killed while renaming and the next completes.
TEST_F(FaultInjection, LinkedSeasonFilesStayLinksAndTheirTargetsAreSettled) {
  const bool traced = std::filesystem::exists(kStrace);
  for (int kill_at = 0; kill_at <= (traced ? 5 : 0); ++kill_at) {
    const std::string context =
        kill_at == 0 ? "a plain run"
                     : std::string("killed at rename ").append(std::to_string(kill_at));
    TempFolder league, store;
    copy_season(original_, store);
    for (const char* name : kSeasonFiles) {
      std::filesystem::create_symlink(store.path() / name, league.path() / name);
    }
    if (kill_at > 0) {
      run(league,
          {kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=rename", "-e",
           std::string("inject=rename:signal=SIGKILL:when=").append(std::to_string(kill_at))});
    }
    EXPECT_EQ(run(league), 0) << context << "\n" << console();
    for (const char* name : kSeasonFiles) {
      EXPECT_TRUE(std::filesystem::is_symlink(league.path() / name)) << context << ": " << name;
    }
    EXPECT_EQ(differing(season_of(store), settled_), "") << context;
    EXPECT_TRUE(leftovers(league).empty()) << context;
    EXPECT_TRUE(leftovers(store).empty()) << context;
  }
}

// The console is a file that cannot grow (a full disk, say) at a point of
// the run, or standard output is closed: a run never claims success over
// lost messages, and never changes the season when it stops for them.
TEST_F(FaultInjection, ConsoleThatCannotBeWrittenIsNeverReportedAsSuccess) {
  TempFolder reference;
  copy_season(original_, reference);
  ASSERT_EQ(run(reference), 0);
  const std::string printed = console();
  const std::size_t commit = printed.find("Freeing memory\n");  // the lines after the commit
  ASSERT_NE(commit, std::string::npos);
  constexpr rlim_t kLimit = 1 << 20;  // above the size of every season file
  const struct {
    const char* where;
    std::size_t room;  // bytes of console output that fit
    int status;
  } cases[] = {
      {"at the first line", 3, 255},
      {"at the last Updating line", commit - 1, 255},
      {"at Freeing memory, after the commit", commit, 1},
      {"at Done!, after the commit", printed.size() - 1, 1},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    copy_season(original_, folder);
    const ChildOptions options{.folder = folder.path(),
                               .output = output_.path(),
                               .seed = "5",
                               .file_size_limit = kLimit,
                               .stdout_offset = static_cast<off_t>(kLimit - c.room)};
    EXPECT_EQ(run_child({SHOOTOUT_EXE}, options), c.status) << c.where;
    const bool settled = c.status == 1;
    EXPECT_EQ(differing(season_of(folder), settled ? settled_ : old_), "") << c.where;
    EXPECT_TRUE(leftovers(folder).empty()) << c.where;
    EXPECT_EQ(
        folder.read("shootout.html").ends_with("standard output: write failed: File too large\n"),
        !settled)
        << c.where;
  }

  // Closed, standard output would be the first file opened: the log. A
  // console whose reader is gone is a failing write too, not a signal that
  // kills the run.
  const struct {
    bool closed, no_reader;
    const char* reason;
  } consoles[] = {{true, false, "Bad file descriptor"}, {false, true, "Broken pipe"}};
  for (const auto& c : consoles) {
    TempFolder folder;
    copy_season(original_, folder);
    const ChildOptions options{.folder = folder.path(),
                               .output = output_.path(),
                               .seed = "5",
                               .broken_pipe = c.no_reader,
                               .close_stdout = c.closed};
    EXPECT_EQ(run_child({SHOOTOUT_EXE}, options), 255) << c.reason;
    EXPECT_EQ(differing(season_of(folder), old_), "") << c.reason;
    EXPECT_EQ(folder.read("shootout.html"),
              std::string("standard output: write failed: ") + c.reason + "\n");
  }
}

TEST_F(FaultInjection, FileInTheWayOfANewFileIsReported) {
  TempFolder folder;
  copy_season(original_, folder);
  std::filesystem::create_directories(folder.path() / "teams.lgs.shootout-new" / "inside");
  EXPECT_EQ(run(folder), 255);
  EXPECT_TRUE(
      console().ends_with("teams.lgs.shootout-new: remove failed: Is a directory (no season file "
                          "was changed)\n"))
      << console();
  EXPECT_EQ(differing(season_of(folder), old_), "");
  EXPECT_EQ(leftovers(folder), std::vector<std::string>{"teams.lgs.shootout-new"});
  std::filesystem::remove_all(folder.path() / "teams.lgs.shootout-new");
  expect_next_run_settles(folder, "after the obstacle is gone");
}

// Another program saves a season file while the run is held at its first
// sync (as a slow disk or a busy machine holds it): appended to in place,
// replaced by a rename, or rewritten in place at the same size with its
// modification time put back. The run stops naming the file and changes
// no season file; the next run settles the season as it then stands.
TEST_F(FaultInjection, FileSavedByAnotherProgramDuringTheRunIsNeverOverwritten) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "needs " << kStrace;
  namespace fs = std::filesystem;
  const struct {
    const char* file;
    const char* how;
  } cases[] = {
      {"schedule.lgs", "appended"}, {"teams.lgs", "replaced"}, {"boxscores.lgs", "rewritten"}};
  for (const auto& c : cases) {
    const std::string context = std::string(c.file) + " " + c.how;
    TempFolder folder;
    copy_season(original_, folder);
    const pid_t pid = start_child(
        {kStrace, "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
         "inject=fsync:delay_enter=1000000:when=1", SHOOTOUT_EXE},
        {.folder = folder.path(), .output = output_.path(), .seed = "5", .traced = true});
    // The new versions are written once every season file has been read.
    while (!fs::exists(folder.path() / "boxscores.lgs.shootout-new")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string saved = old_.at(c.file);
    const fs::path path = folder.path() / c.file;
    if (std::string(c.how) == "appended") {
      std::ofstream(path, std::ios::binary | std::ios::app) << "\n";
      saved += "\n";
    } else if (std::string(c.how) == "replaced") {
      folder.write("saved.tmp", saved);
      fs::rename(folder.path() / "saved.tmp", path);
    } else {
      const fs::file_time_type modified = fs::last_write_time(path);
      saved.back() = saved.back() == '\n' ? ' ' : '\n';
      folder.write(c.file, saved);
      fs::last_write_time(path, modified);
    }
    EXPECT_EQ(wait_child(pid), 255) << context << "\n" << console();
    EXPECT_EQ(output_.read("err"), "shootout: " + std::string(c.file) +
                                       " was changed by another program while this run worked (no "
                                       "season file was changed); run shootout again to settle the "
                                       "season as it now stands\n")
        << context;
    Season expected = old_;
    expected[c.file] = saved;
    EXPECT_EQ(differing(season_of(folder), expected), "") << context;
    EXPECT_TRUE(leftovers(folder).empty()) << context;
    EXPECT_EQ(blocks_in(folder.read("shootout.html")), 0) << context;
    TempFolder as_it_stands;
    for (const auto& [name, text] : expected) as_it_stands.write(name, text);
    ASSERT_EQ(run(as_it_stands), 0) << context;
    EXPECT_EQ(run(folder), 0) << context << "\n" << console();
    EXPECT_EQ(differing(season_of(folder), season_of(as_it_stands)), "") << context;
  }
}

// Another program saves the schedule in place while the run is held inside
// its read (a slow disk or network share): the bytes already read are the
// old ones, those after them the new. The stamps before and after the read
// differ, so the run reads the file again and settles the season as saved.
TEST_F(FaultInjection, FileSavedWhileItIsReadIsReadAgain) {
  if (!std::filesystem::exists(kStrace)) GTEST_SKIP() << "needs " << kStrace;
  TempFolder folder;
  copy_season(original_, folder);
  const std::filesystem::path schedule = folder.path() / "schedule.lgs";
  const pid_t pid =
      start_child({kStrace, "-f", "-qq", "-o", "/dev/null", "-P", schedule.string(), "-e",
                   "trace=read", "-e", "inject=read:delay_exit=700000:when=1", SHOOTOUT_EXE},
                  {.folder = folder.path(), .output = output_.path(), .seed = "5", .traced = true});
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  // The first game's day changes, and a line end more: in place.
  std::string saved = old_.at("schedule.lgs");
  saved[0] = saved[0] == '1' ? '2' : '1';
  saved += "\n";
  std::ofstream(schedule, std::ios::binary | std::ios::in | std::ios::out) << saved;
  EXPECT_EQ(wait_child(pid), 0) << console() << output_.read("err");
  TempFolder as_saved;
  copy_season(original_, as_saved);
  as_saved.write("schedule.lgs", saved);
  ASSERT_EQ(run(as_saved), 0);
  EXPECT_EQ(differing(season_of(folder), season_of(as_saved)), "");
}

// Another user with write access to a shared league folder puts a link in
// the log's place to a file of the invoker's, and a prepared journal of
// their own whose log sizes would cut it: the run follows, cuts and
// appends to nothing.
TEST_F(FaultInjection, FilesPlantedByAnotherUserSteerNothing) {
  TempFolder folder, elsewhere;
  copy_season(original_, folder);
  elsewhere.write("notes.txt", "the invoker's own notes\n");
  const std::filesystem::path log = folder.path() / "shootout.html";
  std::filesystem::create_symlink(elsewhere.path() / "notes.txt", log);
  const std::string planted = "shootout update 5\nlog 0 0 0\nhistory none 0 0\nend\n";
  folder.write("shootout.journal.shootout-new", planted);
  const uid_t other = geteuid() + 4321;
  ASSERT_EQ(lchown(log.c_str(), other, static_cast<gid_t>(-1)), 0) << "the suite runs as root";
  ASSERT_EQ(lchown((folder.path() / "shootout.journal.shootout-new").c_str(), other,
                   static_cast<gid_t>(-1)),
            0);
  EXPECT_EQ(run(folder), 255);
  EXPECT_EQ(console(), "Failed to open log file.   No write permission in folder?");
  EXPECT_EQ(elsewhere.read("notes.txt"), "the invoker's own notes\n");

  // The log the user's own: the planted journal still stops the run.
  std::filesystem::remove(log);
  folder.write("shootout.html", "earlier blocks\n");
  EXPECT_EQ(run(folder), 255);
  EXPECT_EQ(output_.read("err"),
            "shootout: shootout.journal.shootout-new: belongs to another user, or others may "
            "write it; shootout follows, cuts and renames nothing through such a file: check who "
            "made it, and remove it if it is not yours (no season file was changed)\n");
  EXPECT_TRUE(folder.read("shootout.html").starts_with("earlier blocks\n"));
  EXPECT_EQ(folder.read("shootout.journal.shootout-new"), planted);
  EXPECT_EQ(differing(season_of(folder), old_), "");
}

TEST_F(FaultInjection, LogThatCannotBeOpenedStopsTheRun) {
  TempFolder folder;
  copy_season(original_, folder);
  std::filesystem::create_directory(folder.path() / "shootout.html");
  EXPECT_EQ(run(folder), 255);
  EXPECT_EQ(console(), "Failed to open log file.   No write permission in folder?");
  EXPECT_EQ(differing(season_of(folder), old_), "");
}

TEST_F(FaultInjection, LeftoversOfAKilledRunAreCleanedUp) {
  TempFolder folder;
  copy_season(original_, folder);
  folder.write("boxscores.lgs.shootout-new", "half a file");
  folder.write("shootout.journal.shootout-new", "shootout upd");
  expect_next_run_settles(folder, "stale new files");

  // A journal whose one new version was cut before the commit: nothing of
  // the update is in place, so it goes and the season is settled as it is.
  TempFolder journaled;
  copy_season(original_, journaled);
  const Digest teams = digest_of(old_.at("teams.lgs"));
  journaled.write("shootout.journal", "shootout update 4\nlog 0 0\nhistory none 0 0\nteams.lgs " +
                                          std::to_string(teams.size) + " " + hex(teams.hash) +
                                          " 5 0 teams.lgs\nend\n");
  journaled.write("teams.lgs.shootout-new", "cut");
  EXPECT_EQ(run(journaled), 0);
  EXPECT_TRUE(console().starts_with("Discarded an incomplete update of the season files.\n"))
      << console();
  EXPECT_EQ(differing(season_of(journaled), settled_), "");
  EXPECT_TRUE(leftovers(journaled).empty());
}

// A journal that cannot be read is never guessed at: the run changes
// nothing and keeps the journal and every new version for the commissioner.
TEST_F(FaultInjection, JournalThatCannotBeReadStopsTheRunAndKeepsEverything) {
  const struct {
    const char* journal;
    const char* why;
  } cases[] = {
      {"shootout update\nteams.lgs 5 0\nend\n",
       "was written by another version of shootout: format 1"},
      {"shootout update 2\nteams.lgs 1 2", "was written by another version of shootout: format 2"},
      {"shootout update 3\nteams.lgs 1 2", "was written by another version of shootout: format 3"},
      {"shootout update 4\nlog 0 0\nteams.lgs 1 2", "is damaged"},
      {"\x01\x02", "is damaged"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    copy_season(original_, folder);
    folder.write("shootout.journal", c.journal);
    folder.write("teams.lgs.shootout-new", "a new version");
    const auto before = folder.snapshot();
    EXPECT_EQ(run(folder), 255) << c.journal;
    const std::string message =
        "An interrupted update of the season files cannot be completed: shootout.journal " +
        std::string(c.why) +
        ". This run changed nothing. To finish by hand, complete the update with the version of "
        "shootout that wrote the journal, or put back the four season files from a copy made "
        "before that run and then delete shootout.journal and every <file>.shootout-new; never "
        "delete shootout.journal alone, or the next run settles the updated games again (see "
        "shootout(1)).\n";
    EXPECT_EQ(console(), message) << c.journal;
    auto after = folder.snapshot();
    EXPECT_EQ(after["shootout.html"], message);
    after.erase("shootout.html");
    EXPECT_EQ(after, before) << c.journal;
  }
}

TEST_F(FaultInjection, SecondRunWaitsForTheFirstAndSettlesNothingTwice) {
  TempFolder folder;
  copy_season(original_, folder);
  // Hold the lock the way a running tool does, on the folder itself; the
  // started tasks must wait, and say once on which folder. The log taken
  // away meanwhile (a sync client, a tidy commissioner) lets none of them in.
  const int held = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  folder.write("shootout.html", "");
  TempFolder second_output, stats_output;
  const pid_t waiting = start_child(
      {SHOOTOUT_EXE}, {.folder = folder.path(), .output = second_output.path(), .seed = "5"});
  const pid_t stats = start_child({SHOOTOUT_EXE, "--stats"},
                                  {.folder = folder.path(), .output = stats_output.path()});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::filesystem::remove(folder.path() / "shootout.html");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int status = 0;
  EXPECT_EQ(waitpid(waiting, &status, WNOHANG), 0) << "the run did not wait for the lock";
  EXPECT_EQ(waitpid(stats, &status, WNOHANG), 0) << "--stats did not wait for the lock";
  EXPECT_EQ(differing(season_of(folder), old_), "");
  const std::string waits = "shootout: waiting for another run of shootout to finish with " +
                            std::filesystem::canonical(folder.path()).string() + "\n";
  EXPECT_EQ(second_output.read("err"), waits);
  close(held);
  EXPECT_EQ(wait_child(waiting), 0);
  EXPECT_EQ(wait_child(stats), 0);
  EXPECT_EQ(differing(season_of(folder), settled_), "");

  // Two league folders whose season files are links to the same files are
  // one league: a run in either waits while the files' folder is locked.
  TempFolder shared, linked;
  copy_season(original_, shared);
  for (const char* name :
       {"players.lgs", "reports.lgs", "boxscores.lgs", "schedule.lgs", "teams.lgs"}) {
    std::filesystem::create_symlink(shared.path() / name, linked.path() / name);
  }
  const int files_held = open(shared.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(files_held, 0);
  ASSERT_EQ(flock(files_held, LOCK_EX), 0);
  TempFolder linked_output;
  const pid_t through_links = start_child(
      {SHOOTOUT_EXE}, {.folder = linked.path(), .output = linked_output.path(), .seed = "5"});
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(waitpid(through_links, &status, WNOHANG), 0) << "the linked league did not wait";
  EXPECT_EQ(linked_output.read("err"),
            "shootout: waiting for another run of shootout to finish with " +
                std::filesystem::canonical(shared.path()).string() + "\n");
  close(files_held);
  EXPECT_EQ(wait_child(through_links), 0);
  EXPECT_EQ(differing(season_of(shared), settled_), "");

  // Two runs started together on an unsettled season: one settles, the
  // other then finds nothing left.
  TempFolder together;
  copy_season(original_, together);
  TempFolder out_a, out_b;
  const pid_t a =
      start_child({SHOOTOUT_EXE}, {.folder = together.path(), .output = out_a.path(), .seed = "5"});
  const pid_t b =
      start_child({SHOOTOUT_EXE}, {.folder = together.path(), .output = out_b.path(), .seed = "5"});
  EXPECT_EQ(wait_child(a), 0);
  EXPECT_EQ(wait_child(b), 0);
  EXPECT_EQ(differing(season_of(together), settled_), "");
  const bool a_found = out_a.read("out").find("No tie games found.") == std::string::npos;
  const bool b_found = out_b.read("out").find("No tie games found.") == std::string::npos;
  EXPECT_NE(a_found, b_found) << out_a.read("out") << out_b.read("out");
}

}  // namespace
}  // namespace shootout
