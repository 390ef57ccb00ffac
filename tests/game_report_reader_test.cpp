/*
 * Tests the reading of reports.lgs: splitting a score line into team names and scores, recognising
 * game headers, and load_reports, which keeps every line of the file and fills a tie-game table
 * slot per tied game with its score line and the player indices of both rosters. The helpers build
 * a registry of 100 numbered players and tied report blocks whose roster lines name consecutive
 * players, so each expected index follows from the block's base.
 */
#include "season/game_report_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failure_matchers.h"

namespace shootout {
namespace {

TEST(ScanScoreLine, SplitsNamesAndScores) {
  // Expected names keep their spaces; a name with no number after it runs to the line's end,
  // newline included, and a number too large to fit gives no score.
  struct Case {
    const char* line;
    const char* first_name;
    std::optional<std::int32_t> first;
    const char* second_name;
    std::optional<std::int32_t> second;
  };
  const Case cases[] = {
      {"Riverton 3 , Lakeside 3\n", "Riverton ", 3, " Lakeside ", 3},
      {"Riverton 12 , Lakeside 20\n", "Riverton ", 12, " Lakeside ", 20},
      {"Riverton 3 , Lakeside 4 (SO)\n", "Riverton ", 3, " Lakeside ", 4},
      {"St. Paul, MN 2 , Duluth 2\n", "St. Paul, MN ", 2, " Duluth ", 2},
      {"A 1 , B 2 , C 5\n", "A ", 1, " B  C ", 5},
      {"Riverton , Lakeside 3\n", "Riverton , Lakeside ", 3, "", 3},
      {"A 1 , B\n", "A ", 1, " B\n", std::nullopt},
      {"A 99999999999 , B 1\n", "A ", std::nullopt, " B ", 1},
  };
  for (const Case& c : cases) {
    const ScoreLine s = scan_score_line(c.line);
    EXPECT_EQ(s.first_team_name, c.first_name) << c.line;
    EXPECT_EQ(s.first_score, c.first) << c.line;
    EXPECT_EQ(s.second_team_name, c.second_name) << c.line;
    EXPECT_EQ(s.second_score, c.second) << c.line;
  }
}

// A header is one hash, optional spaces and a number from 1 to 3999; text after the number and a
// missing newline do not matter.
TEST(ReportHeaderNumber, AcceptsOnlyHashAndAGameNumber) {
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"#12\n", 12},
      {"# 12 extra\n", 12},
      {"##12\n", std::nullopt},
      {"#\n", std::nullopt},
      {"#0\n", std::nullopt},
      {"#3999", 3999},
      {"#4000\n", std::nullopt},
      {"#-5\n", std::nullopt},
      {"12\n", std::nullopt},
  };
  for (auto [line, expected] : cases) {
    EXPECT_EQ(game_header_number(line), expected) << line;
  }
}

// A registry whose player i is named "P<i>x" (no name begins with another).
PlayerRegistry numbered_players(int count) {
  PlayerRegistry r;
  for (int i = 0; i < count; ++i) {
    r.player_table.push_back({i, std::string("P").append(std::to_string(i)).append("x"), 0, 0});
  }
  index_player_names(r);
  return r;
}

// The name is padded to 23 characters after two leading spaces; for P10x, four characters long, 19
// spaces follow before the three numbers.
std::string roster_line(int player) {
  const std::string name = std::string("P").append(std::to_string(player)).append("x");
  return "  " + name + std::string(23 - name.size(), ' ') + " 5 1 0\n";
}

// A tied report: rosters name players base .. base+39 in file order.
std::string tied_report(int number, int base, const char* score = "A 2 , B 2") {
  std::string s = std::string("#").append(std::to_string(number)) + "\n" + score + "\n";
  for (int i = 0; i < 9; ++i) s += i == 3 ? "#77 not a header here\n" : "text\n";
  // With base b, the first team's skaters are b to b+17 and its goalies b+18 and b+19; the second
  // team's skaters are b+20 to b+37 and its goalies b+38 and b+39.
  int p = base;
  auto roster = [&](int n) {
    for (int i = 0; i < n; ++i) s += roster_line(p++);
  };
  roster(18);
  s += "G\n";
  roster(2);
  s += "x\ny\nz\n";
  roster(18);
  s += "G\n";
  roster(2);
  return s;
}

struct Loaded {
  PlayerRegistry players = numbered_players(100);
  EditedFile lines;
  TieGameTable table = make_tie_game_table();
  Warnings warnings;
  void take(GameReports reports) {
    lines = std::move(reports.lines);
    table = std::move(reports.tie_games);
  }
};

TEST(LoadReports, BuildsTieGameWithRostersAndScoreLine) {
  Loaded l;
  // The period after Riverton and the spaces around both names are dropped from the stored names,
  // while the score line keeps its text.
  const std::string file = "intro\n" + tied_report(12, 10, "Riverton. 3 , Lakeside 3") + "tail";
  l.take(load_reports(FileBytes(file), l.players, l.warnings));
  EXPECT_EQ(l.lines.joined(), file);
  const TieGame* g = l.table[12].get();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->game_number, 12);
  EXPECT_EQ(g->first_team_name, "Riverton");
  EXPECT_EQ(g->second_team_name, "Lakeside");
  EXPECT_EQ(l.lines.text(g->score_line), "Riverton. 3 , Lakeside 3\n");
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(g->first_team_skaters[i], 10 + i);
    EXPECT_EQ(g->second_team_skaters[i], 30 + i);
  }
  EXPECT_EQ(g->first_team_goalies[0], 28);
  EXPECT_EQ(g->first_team_goalies[1], 29);
  EXPECT_EQ(g->second_team_goalies[0], 48);
  EXPECT_EQ(g->second_team_goalies[1], 49);
  EXPECT_EQ(l.table[77], nullptr);  // a header-like line inside the block
}

TEST(LoadReports, UntiedGameDoesNotConsumeTheNextHeader) {
  Loaded l;
  // Reading the untied game 3 stops after its score line, so the header of game 4 right after it
  // still opens a tied report.
  l.take(load_reports(FileBytes("#3\nA 1 , B 2\n" + tied_report(4, 0)), l.players, l.warnings));
  EXPECT_EQ(l.table[3], nullptr);
  EXPECT_NE(l.table[4], nullptr);
}

TEST(LoadReports, LaterReportWithSameNumberWins) {
  Loaded l;
  l.take(load_reports(FileBytes(tied_report(5, 0) + tied_report(5, 50)), l.players, l.warnings));
  ASSERT_NE(l.table[5], nullptr);
  EXPECT_EQ(l.table[5]->first_team_skaters[0], 50);
}

TEST(LoadReports, ShortRosterLinesGiveIndexZero) {
  std::string file = tied_report(6, 10);
  // The first skater line becomes an empty line, the second "  " alone.
  const std::string first = roster_line(10), second = roster_line(11);
  const std::string blank = "\n", spaces = "  \n";
  for (const auto& [from, to] : {std::pair{&first, &blank}, std::pair{&second, &spaces}}) {
    const std::size_t at = file.find(*from);
    file.erase(at, from->size()).insert(at, *to);
  }
  Loaded l;
  l.take(load_reports(FileBytes(file), l.players, l.warnings));
  ASSERT_NE(l.table[6], nullptr);
  EXPECT_EQ(l.table[6]->first_team_skaters[0], 0);
  EXPECT_EQ(l.table[6]->first_team_skaters[1], 0);
  EXPECT_EQ(l.table[6]->first_team_skaters[2], 12);
}

TEST(LoadReports, HeadersThatAreNoTieAreOrdinaryLines) {
  // A header at the end of the file, a score line without numbers and headers outside 1 to 3999
  // are each kept as plain lines and fill no slot.
  for (const char* file :
       {"#7\n", "#7\nA , B\n", "#\nA 1 , B 1\n", "#0\nA 1 , B 1\n", "#4000\nA 1 , B 1\n"}) {
    Loaded l;
    l.take(load_reports(FileBytes(file), l.players, l.warnings));
    EXPECT_EQ(l.lines.joined(), file);
    for (const auto& slot : l.table) EXPECT_EQ(slot, nullptr) << file;
  }
}

TEST(LoadReports, FileEndingInsideTiedBlockFails) {
  const std::string full = tied_report(9, 0);
  // Dropping player 49's line leaves 55 lines: header, score, 9 filler lines, 18 skaters, G, 2
  // goalies, 3 lines, 18 skaters, G and one goalie; the failure names that last line.
  const std::string cut = full.substr(0, full.size() - roster_line(49).size());
  Loaded l;
  const RunFailure f =
      expect_failure([&] { l.take(load_reports(FileBytes(cut), l.players, l.warnings)); });
  EXPECT_EQ(f.kind(), FailureKind::season_file_invalid);
  EXPECT_EQ(f.detail(), "reports.lgs line 55: file ends inside the roster block of tied game 9");
}

}  // namespace
}  // namespace shootout
