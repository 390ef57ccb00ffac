// The league generator gives each team players of its own, and each report's
// rosters come from the two teams named on its score line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace shootout {
namespace {

std::string trimmed_field(const std::string& line) {
  std::string name = line.substr(2, 23);
  return name.erase(name.find_last_not_of(' ') + 1);
}

TEST(LeagueGenerator, EachTeamDressesPlayersOfItsOwn) {
  TempFolder league;
  const std::string command = "'" LEAGUE_GENERATOR_EXE "' --out '" + league.path().string() +
                              "' --seed 9 --players 200 --teams 6 --games 60";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> lines;
  std::istringstream in(league.read("reports.lgs"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  std::map<std::string, std::string> team_of;  // player name: team name
  std::map<std::string, std::set<std::string>> carried;
  int reports = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] != '#' || lines[i][1] == '#') continue;
    ++reports;
    const std::string& score = lines[i + 1];  // "<first> <n> , <second> <n>"
    const std::string first = score.substr(0, score.find_first_of("0123456789") - 1);
    const std::size_t comma = score.find(" , ");
    const std::string rest = score.substr(comma + 3);
    const std::string second = rest.substr(0, rest.find_first_of("0123456789") - 1);
    int roster_line = 0;
    for (std::size_t j = i + 2; j < lines.size() && lines[j] != "End of report"; ++j) {
      if (!lines[j].starts_with("  ")) continue;
      const std::string& team = roster_line++ < 20 ? first : second;
      const std::string name = trimmed_field(lines[j]);
      const auto [known, fresh] = team_of.emplace(name, team);
      EXPECT_EQ(known->second, team) << name << " plays for two teams";
      carried[team].insert(name);
    }
    EXPECT_EQ(roster_line, 40) << score;
  }
  EXPECT_EQ(reports, 60);
  EXPECT_EQ(carried.size(), 6u);
  for (const auto& [team, players] : carried) EXPECT_LE(players.size(), 23u) << team;
}

// A season of short lines carries the same games as the plain one: settled
// with the same seed, both give the same log, so the benchmark's short-line
// seasons measure the same work in fewer bytes.
TEST(LeagueGenerator, ShortLinesCarryTheSameGames) {
  std::string logs[2];
  std::size_t report_bytes[2] = {};
  for (int i = 0; i < 2; ++i) {
    TempFolder league;
    const std::string generate = "'" LEAGUE_GENERATOR_EXE "' --out '" + league.path().string() +
                                 "' --seed 4 --players 200 --teams 8 --games 60 --tie-share 0.5" +
                                 (i == 1 ? " --short-lines" : "");
    ASSERT_EQ(std::system(generate.c_str()), 0);
    const std::string settle =
        "cd '" + league.path().string() + "' && SHOOTOUT_SEED=3 '" + SHOOTOUT_EXE + "' >/dev/null";
    ASSERT_EQ(std::system(settle.c_str()), 0);
    logs[i] = league.read("shootout.html");
    report_bytes[i] = league.read("reports.lgs").size();
  }
  EXPECT_GT(logs[0].size(), 0u);
  EXPECT_EQ(logs[1], logs[0]);
  EXPECT_LT(report_bytes[1] * 2, report_bytes[0]);
}

// --help explains every option, --play among them, and exits 0.
TEST(LeagueGenerator, HelpExplainsEachOption) {
  TempFolder out;
  const std::string command =
      "'" LEAGUE_GENERATOR_EXE "' --help > '" + (out.path() / "help").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string help = out.read("help");
  for (const char* option : {"--out", "--seed", "--players", "--teams", "--games", "--tie-share",
                             "--tied-games", "--max", "--crlf", "--short-lines", "--play"}) {
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace shootout
