// The record page of a settled generated league, checked against counts this
// test makes itself from the settled box scores, reports and schedule.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "temp_folder.h"
#include "tool_run.h"

namespace shootout {
namespace {

using Row = std::vector<std::string>;

std::string unescaped(std::string text) {
  for (const auto& [entity, c] :
       {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, entity.size(), c);
    }
  }
  return text;
}

// The body rows of the page's table `id`, each cell's text.
std::vector<Row> table_rows(const std::string& page, const std::string& id) {
  std::vector<Row> rows;
  const std::size_t table = page.find("<table id=\"" + id + "\">");
  if (table == std::string::npos) {
    ADD_FAILURE() << "no table " << id;
    return rows;
  }
  const std::size_t body = page.find("<tbody>", table);
  const std::size_t end = page.find("</tbody>", body);
  for (std::size_t tr = page.find("<tr>", body); tr < end; tr = page.find("<tr>", tr + 1)) {
    Row row;
    const std::size_t tr_end = page.find("</tr>", tr);
    for (std::size_t td = page.find("<td", tr); td < tr_end; td = page.find("<td", td + 1)) {
      const std::size_t from = page.find('>', td) + 1;
      std::string cell = page.substr(from, page.find("</td>", from) - from);
      // A link's text is the cell's text.
      if (cell.starts_with("<a ")) cell = cell.substr(cell.find('>') + 1, cell.size());
      if (cell.ends_with("</a>")) cell.resize(cell.size() - 4);
      row.push_back(unescaped(cell));
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", std::floor(1000.0 * part / whole + 0.5) / 10);
  return text;
}

// What the page must show, counted from the season's text alone.
struct Expected {
  std::map<std::string, std::tuple<int, int, int, int, int>>
      teams;  // shootouts won lost for against
  std::map<std::pair<std::string, std::string>, std::pair<int, int>> shooters;  // attempts goals
  std::vector<Row> games;  // date, game, final score, teams, win line, shot logs
};

Expected count_season(const TempFolder& league) {
  Expected e;
  const std::vector<std::string> box = lines_of(league.read("boxscores.lgs"));
  const std::vector<std::string> schedule = lines_of(league.read("schedule.lgs"));
  int game = 0;
  for (std::size_t i = 0; i + 4 < box.size(); ++i) {
    if (box[i][0] == '#') game = std::stoi(box[i].substr(1));
    if (box[i] != "Shootout" || box[i + 1] != "--------") continue;
    std::string logs[2], teams[2];
    int goals[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      const std::string& line = box[i + 3 + static_cast<std::size_t>(side)];
      const std::size_t dash = line.find(" -  ");
      teams[side] = line.substr(0, dash);
      logs[side] = line.substr(dash + 4);
      std::istringstream entries(logs[side]);
      for (std::string entry; std::getline(entries, entry, ';');) {
        if (entry.starts_with(" ")) entry.erase(0, 1);
        if (entry.empty()) continue;
        const bool goal = entry.ends_with(", goal");
        const std::string name = entry.substr(0, entry.rfind(", "));
        auto& shooter = e.shooters[{name, teams[side]}];
        ++shooter.first;
        shooter.second += goal;
        goals[side] += goal;
      }
    }
    for (int side = 0; side < 2; ++side) {
      const int won = goals[side] > goals[1 - side];
      auto& [shootouts, w, l, for_, against] = e.teams[teams[side]];
      ++shootouts;
      w += won;
      l += 1 - won;
      for_ += goals[side];
      against += goals[1 - side];
    }
    std::istringstream date(schedule[2 * static_cast<std::size_t>(game - 1)]);
    std::istringstream score(schedule[2 * static_cast<std::size_t>(game - 1) + 1]);
    int day, month, year, first, second;
    date >> day >> month >> year;
    score >> first >> second;
    e.games.push_back(
        {std::to_string(month) + "-" + std::to_string(day) + "-" + std::to_string(year),
         std::to_string(game), std::to_string(first) + "-" + std::to_string(second), teams[0],
         teams[1], box[i + 2], logs[0], logs[1]});
  }
  return e;
}

int number(const std::string& text) { return std::stoi(text); }

TEST(RecordPageEndToEnd, AgreesWithCountsMadeFromTheSettledSeason) {
  TempFolder league, scratch;
  generate(league, "--seed 11 --players 300 --teams 10 --games 160 --tie-share 0.5");
  ASSERT_EQ(run_tool(league, scratch, "5").status, 0);
  const auto settled = league.snapshot();

  // SHOOTOUT_SEED plays no part in the page: even one a run refuses.
  const Ran ran = run_tool(league, scratch, "not a seed", "--stats");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  auto after = league.snapshot();
  const std::string page = after["shootout-stats.html"];
  after.erase("shootout-stats.html");
  EXPECT_EQ(after, settled);  // the season and the log, byte for byte

  const Expected e = count_season(league);
  ASSERT_GT(e.games.size(), 20u);
  EXPECT_TRUE(ran.out.starts_with("Shootout record of " + league.path().filename().string() + ": " +
                                  std::to_string(e.games.size()) + " shootouts counted"))
      << ran.out;
  // "./" or, on Windows, ".\".
  EXPECT_TRUE(ran.out.find("\nPage written: .") != std::string::npos &&
              ran.out.ends_with("shootout-stats.html\n"))
      << ran.out;

  const std::vector<Row> teams = table_rows(page, "teams");
  ASSERT_EQ(teams.size(), e.teams.size());
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const Row& t = teams[i];
    ASSERT_EQ(t.size(), 6u);
    EXPECT_EQ(std::make_tuple(number(t[1]), number(t[2]), number(t[3]), number(t[4]), number(t[5])),
              e.teams.at(t[0]))
        << t[0];
    if (i > 0) {  // by wins, then fewer losses, then name
      const Row& p = teams[i - 1];
      EXPECT_LE(std::make_tuple(-number(p[2]), number(p[3]), p[0]),
                std::make_tuple(-number(t[2]), number(t[3]), t[0]));
    }
  }

  const std::vector<Row> shooters = table_rows(page, "shooters");
  ASSERT_EQ(shooters.size(), e.shooters.size());
  for (std::size_t i = 0; i < shooters.size(); ++i) {
    const Row& s = shooters[i];
    ASSERT_EQ(s.size(), 5u);
    const auto [attempts, goals] = e.shooters.at({s[0], s[1]});
    EXPECT_EQ(Row({std::to_string(attempts), std::to_string(goals), percent(goals, attempts)}),
              Row(s.begin() + 2, s.end()))
        << s[0];
    if (i > 0) {  // by goals, then percentage, then fewer attempts, then name
      const Row& p = shooters[i - 1];
      EXPECT_LE(std::make_tuple(-number(p[3]), -std::stod(p[4]), number(p[2]), p[0]),
                std::make_tuple(-number(s[3]), -std::stod(s[4]), number(s[2]), s[0]));
    }
  }

  // Each team's goalies face the other teams' attempts and save their misses.
  std::map<std::string, std::pair<int, int>> goalies_by_team;
  for (const Row& g : table_rows(page, "goalies")) {
    ASSERT_EQ(g.size(), 5u);
    goalies_by_team[g[1]].first += number(g[2]);
    goalies_by_team[g[1]].second += number(g[3]);
    EXPECT_EQ(g[4], percent(number(g[3]), number(g[2])));
  }
  for (const auto& [team, counts] : e.teams) {
    const auto& [shootouts, won, lost, goals_for, goals_against] = counts;
    EXPECT_EQ(goalies_by_team[team].first - goalies_by_team[team].second, goals_against) << team;
  }

  EXPECT_EQ(table_rows(page, "games"), e.games);
}

TEST(RecordPageEndToEnd, DryRunAndWaitingUpdateWriteNothing) {
  TempFolder league, scratch;
  generate(league, "--seed 12 --games 40 --tie-share 0.5");
  ASSERT_EQ(run_tool(league, scratch, "5").status, 0);
  const auto settled = league.snapshot();

  const Ran dry = run_tool(league, scratch, "", "--stats --dry-run");
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_TRUE(dry.out.ends_with("\nDry run: no page was written.\n")) << dry.out;
  EXPECT_EQ(league.snapshot(), settled);

  // An update a plain run finishes, and one that it refuses as well: the
  // page says which.
  const std::pair<const char*, const char*> journals[] = {
      {"shootout update 5\nlog 0 0 0\nhistory none 0 0\nend\n",
       "a plain 'shootout' in this folder finishes it first"},
      {"shootout update 3\n", "written by another version of shootout: format 3"}};
  for (const auto& [journal, said] : journals) {
    league.write("shootout.journal", journal);
    const auto waiting = league.snapshot();
    const Ran refused = run_tool(league, scratch, "", "--stats");
    EXPECT_EQ(refused.status, 255);
    EXPECT_NE(refused.err.find(said), std::string::npos) << refused.err;
    EXPECT_EQ(league.snapshot(), waiting);
  }
}

// At the format's maximum (3,999 shootouts, the widest numbers), every text
// of every chart fits inside its picture: a right-aligned label does not
// begin before its left edge, and any other text does not run past its
// right edge, taking a byte of text as 7 pixels of the 12-pixel font, about
// the widest average of its letters and digits.
TEST(RecordPageEndToEnd, EveryChartTextFitsItsPictureAtTheMaximum) {
  TempFolder league, scratch;
  generate(league, "--max");
  ASSERT_EQ(run_tool(league, scratch, "5").status, 0);
  ASSERT_EQ(run_tool(league, scratch, "5", "--stats").status, 0);
  const std::string page = league.read("shootout-stats.html");
  constexpr double kPixelsPerByte = 7;
  int charts = 0, texts = 0;
  for (std::size_t svg = page.find("<svg "); svg != std::string::npos;
       svg = page.find("<svg ", svg + 1)) {
    ++charts;
    const std::size_t box = page.find("viewBox=\"0 0 ", svg) + 13;
    const double width = std::stod(page.substr(box, page.find(' ', box) - box));
    const std::size_t end = page.find("</svg>", svg);
    for (std::size_t text = page.find("<text x=\"", svg); text < end;
         text = page.find("<text x=\"", text + 1)) {
      ++texts;
      const double x = std::stod(page.substr(text + 9));
      const std::size_t from = page.find('>', text) + 1;
      const std::string shown = unescaped(page.substr(from, page.find("</text>", from) - from));
      const double size = kPixelsPerByte * static_cast<double>(shown.size());
      const bool right_aligned =
          page.substr(text, from - text).find("text-anchor=\"end\"") != std::string::npos;
      if (right_aligned) {
        EXPECT_GE(x - size, 0) << shown;
      } else {
        EXPECT_LE(x + size, width) << shown;
      }
    }
  }
  EXPECT_EQ(charts, 2);
  EXPECT_GT(texts, 30);
}

}  // namespace
}  // namespace shootout
