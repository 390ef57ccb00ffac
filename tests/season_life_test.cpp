// A season's life in one folder, as a league lives with the tool: the
// league's engine (the generator's --play) adds a game day, the commissioner
// previews with a seed and settles with it, now and then undoes a run and
// settles again, and makes the record page. After every step the folder is
// checked by code of its own, not the tool's: every tied game settled
// exactly once, as previewed; one undo generation; nothing left behind.
// Now and then an undo is killed at a rename, and the next run finishes it.
// SHOOTOUT_LIFE_DAYS sets the number of days (6 by default; CI plays more).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace shootout {
namespace {

namespace fs = std::filesystem;

const char* const kStrace = "/usr/bin/strace";

const char* const kSeason[] = {"players.lgs", "reports.lgs", "boxscores.lgs", "schedule.lgs",
                               "teams.lgs"};

std::map<std::string, std::string> season_of(const TempFolder& folder) {
  std::map<std::string, std::string> season;
  for (const char* name : kSeason) season[name] = folder.read(name);
  return season;
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++n;
  }
  return n;
}

// Schedule entries whose two scores are equal.
int tied_in_schedule(const std::string& schedule) {
  std::istringstream in(schedule);
  int tied = 0;
  for (std::string date, score; std::getline(in, date) && std::getline(in, score);) {
    std::istringstream scores(score);
    int a = -1, b = -2;
    if (scores >> a >> b && a == b) ++tied;
  }
  return tied;
}

// The win lines in order: a preview's "  X win a-b" lines, or the log's
// "<h4>X win a-b" lines.
std::vector<std::string> win_lines(const std::string& text, const std::string& before) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(before) && line.find(" win ") != std::string::npos) {
      lines.push_back(line.substr(before.size()));
    }
  }
  return lines;
}

class SeasonLife : public ::testing::Test {
 protected:
  int tool(const TempFolder& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {SHOOTOUT_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_child(argv, {.folder = folder.path(), .output = output_.path()});
  }
  std::string out() const { return output_.read("out"); }
  // The tool under strace with a fault injected.
  int traced_tool(const TempFolder& folder, const std::vector<std::string>& args,
                  const std::string& inject) {
    std::vector<std::string> argv = {kStrace,     "-f", "-qq",  "-o",
                                     "/dev/null", "-e", inject, SHOOTOUT_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_child(argv, {.folder = folder.path(), .output = output_.path(), .traced = true});
  }

  // What holds after every step.
  void expect_sound(const TempFolder& folder, int settled, const std::string& when) {
    EXPECT_EQ(tied_in_schedule(folder.read("schedule.lgs")), 0) << when;
    EXPECT_EQ(count_of(folder.read("reports.lgs"), "(SO)"), settled) << when;
    EXPECT_EQ(count_of(folder.read("boxscores.lgs"), "\nShootout\n"), settled) << when;
    std::vector<std::string> left, history;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".shootout-new") || name.starts_with("shootout.journal")) {
        left.push_back(name);
      }
    }
    EXPECT_EQ(left, std::vector<std::string>{}) << when;
    if (fs::exists(folder.path() / "shootout.undo")) {
      for (const auto& entry : fs::directory_iterator(folder.path() / "shootout.undo")) {
        history.push_back(entry.path().filename().string());
      }
      EXPECT_EQ(history.size(), 5u) << when << ": one generation and its record";
    }
  }

  TempFolder output_;
};

TEST_F(SeasonLife, EveryTiedGameIsSettledOnceAsPreviewed) {
  const char* days_variable = std::getenv("SHOOTOUT_LIFE_DAYS");
  const int days = days_variable != nullptr ? std::atoi(days_variable) : 6;
  TempFolder league;
  const std::string make = "'" LEAGUE_GENERATOR_EXE "' --out '" + league.path().string() +
                           "' --seed 21 --players 200 --teams 6 --games 12 --tie-share 0.3";
  ASSERT_EQ(std::system(make.c_str()), 0);
  int settled = 0;
  std::string log_wins;  // what the log shows the runs settled, in order
  for (int day = 1; day <= days; ++day) {
    const std::string when = "day " + std::to_string(day);
    const std::string play = "'" LEAGUE_GENERATOR_EXE "' --out '" + league.path().string() +
                             "' --play 1 --tie-share 0.4 --seed " + std::to_string(day);
    ASSERT_EQ(std::system(play.c_str()), 0) << when;
    const int tied = tied_in_schedule(league.read("schedule.lgs"));
    const auto before = season_of(league);
    const std::string seed = std::to_string(100 + day);

    ASSERT_EQ(tool(league, {"-n", "--seed", seed}), 0) << when << out();
    const std::vector<std::string> previewed = win_lines(out(), "  ");
    EXPECT_EQ(static_cast<int>(previewed.size()), tied) << when;
    EXPECT_EQ(season_of(league), before) << when << ": the preview wrote";

    const std::string log_before =
        league.exists("shootout.html") ? league.read("shootout.html") : "";
    ASSERT_EQ(tool(league, {"--seed", seed}), 0) << when << out();
    settled += tied;
    const std::string log = league.read("shootout.html");
    ASSERT_TRUE(log.starts_with(log_before)) << when;
    EXPECT_EQ(win_lines(log.substr(log_before.size()), "<h4>"), previewed) << when;
    expect_sound(league, settled, when);

    // Taken back, and settled again with the same seed (a day without a tie
    // changed nothing to take back).
    if (day % 3 == 0 && tied > 0) {
      const auto settled_season = season_of(league);
      ASSERT_EQ(tool(league, {"--undo"}), 0) << when << out();
      EXPECT_EQ(season_of(league), before) << when << ": the undo";
      EXPECT_EQ(tool(league, {"--undo"}), 3) << when;
      ASSERT_EQ(tool(league, {"--seed", seed}), 0) << when << out();
      EXPECT_EQ(season_of(league), settled_season) << when << ": settled again";
      expect_sound(league, settled, when + ", settled again");
    }
    // Killed at a rename (as a power cut kills), a run or an undo is
    // finished by the next task: the season is settled once all the same.
    if (day % 4 == 1 && tied > 0 && fs::exists(kStrace)) {
      const auto settled_season = season_of(league);
      ASSERT_EQ(traced_tool(league, {"--undo"}, "inject=rename:signal=SIGKILL:when=2"), 128 + 9)
          << when;
      ASSERT_EQ(tool(league, {"--seed", seed}), 0) << when << out();
      EXPECT_TRUE(out().starts_with("Completed an interrupted update of the season files.\n"))
          << when << out();
      EXPECT_EQ(season_of(league), settled_season) << when << ": the undo finished, settled again";
      expect_sound(league, settled, when + ", after a killed undo");
    }
    if (day % 2 == 0) {
      ASSERT_EQ(tool(league, {"--stats"}), 0) << when << out();
      EXPECT_NE(league.read("shootout-stats.html").find("<table id=\"teams\">"), std::string::npos);
      expect_sound(league, settled, when + ", page");
    }
  }
  EXPECT_GT(settled, days) << "the season's days tied too few games to tell";
}

}  // namespace
}  // namespace shootout
