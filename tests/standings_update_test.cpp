/*
 * Tests update_standings and write_standings on a file holding two teams' three record lines each.
 * Teams loads the lines and stores each line's place and text in TeamRecordTable slots 1 and 2.
 * settle records one game in the StandingsBook, and texts writes the book back and reads every
 * line. The cases cover which columns a shootout result moves, months that change nothing,
 * rewritten spacing, repeated and same-team games, growth past 32 bits, and the failures reported
 * for lines that cannot be edited.
 */
#include "results/standings_update.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "failure_matchers.h"

namespace shootout {
namespace {

// Teams 1 and 2, each with its three record lines; other block lines are
// left out since only the indexed nodes are edited.
struct Teams {
  EditedFile lines;
  TeamRecordTable table;
  StandingsBook book;
  explicit Teams(const std::array<const char*, 6>& l) {
    std::string file;
    for (const char* line : l) file += line;
    lines.load(FileBytes(file));
    EditedFile::Place at{lines.first_line()};
    for (std::size_t i = 0; i < 6; ++i, at = lines.next(at).value_or(at)) {
      TeamRecordLines& record = table.slots[1 + i / 3];
      record.lines[i % 3] = at.line;
      record.texts[i % 3] = lines.text(at);
    }
  }
  // first and second are team numbers; the same number may be given twice.
  void settle(std::int32_t month, std::int32_t first, std::int32_t second, Side winner) {
    update_standings(book, table, month, first, second, winner);
  }
  // The lines once the changes are written.
  std::vector<std::string> texts() {
    // The book's changes reach the file only here, so every call writes the state left by all
    // earlier settle calls.
    write_standings(book, table, lines);
    std::vector<std::string> out;
    for (std::optional<EditedFile::Place> at = EditedFile::Place{lines.first_line()}; at;
         at = lines.next(*at)) {
      out.emplace_back(lines.text(*at));
    }
    return out;
  }
};

const std::array<const char*, 6> kStandard = {
    "10 5 3 2\n", "1 1 1 1\n", "1 2 3 4 5 6 7 8 9\n",   // team 1
    "2 2 2 2\n",  "8 6 1 4\n", "9 8 7 6 5 4 3 2 1\n"};  // team 2

// The winner gains a win, the loser a shootout loss, and both lose the
// tie, on the lines of their side of the game.
TEST(UpdateStandings, WinnerAndLoserOnTheirLines) {
  const struct {
    std::int32_t month;
    Side winner;
    std::vector<std::string> texts;
  } cases[] = {
      {4,
       Side::first,
       {" 11  5  2  2\n", "1 1 1 1\n", " 1  3  3  4  4  6  7  8  9\n", "2 2 2 2\n", " 8  6  0  5\n",
        " 9  8  7  7  4  4  3  2  1\n"}},
      {10,
       Side::second,
       {" 10  5  2  3\n", "1 1 1 1\n", " 1  2  3  5  4  6  7  8  9\n", "2 2 2 2\n", " 9  6  0  4\n",
        " 9  9  7  6  4  4  3  2  1\n"}},
  };
  for (const auto& c : cases) {
    Teams t(kStandard);
    t.settle(c.month, 1, 2, c.winner);
    EXPECT_EQ(t.texts(), c.texts) << c.month;
  }
}

// Lines that were not changed come back exactly as loaded, so the result equals an unedited write.
TEST(UpdateStandings, SummerMonthsChangeNothing) {
  for (std::int32_t month : {5, 7, 9}) {
    Teams t(kStandard);
    t.settle(month, 1, 2, Side::first);
    EXPECT_EQ(t.texts(), Teams(kStandard).texts()) << month;
  }
}

// Tabs, doubled spaces and text after the four numbers give way to the written form. CRLF stays,
// and a last line without an ending gets "\n".
TEST(UpdateStandings, RewritesAnySpacingInWrittenFormAndKeepsCrlf) {
  Teams t({"\t10 5\t3 2 trailing text\r\n", "1 1 1 1\n", "1 2 3 4 5 6 7 8 9\n", "2 2 2 2\n",
           "8 6 1 4\n", "9  8  7  6  5  4  3  2  1"});
  t.settle(1, 1, 2, Side::first);
  EXPECT_EQ(t.texts()[0], " 11  5  2  2\r\n");
  EXPECT_EQ(t.texts()[5], " 9  8  7  7  4  4  3  2  1\n");
}

TEST(UpdateStandings, SameTeamOnBothSidesEditsLineFiveTwice) {
  Teams t(kStandard);
  t.settle(1, 1, 1, Side::first);
  EXPECT_EQ(t.texts()[0], " 11  5  2  2\n");
  EXPECT_EQ(t.texts()[1], " 1  1  0  2\n");
  EXPECT_EQ(t.texts()[2], " 1  3  3  5  3  6  7  8  9\n");
}

// Later games change the numbers as changed by earlier ones; each line is
// written once, at the end.
TEST(UpdateStandings, GamesInARowAddUp) {
  Teams t({"10 5 3 2\n", "1 1 3 1\n", "1 2 3 4 5 6 7 8 9\n",  // team 1
           "2 2 3 2\n", "8 6 3 4\n", "9 8 7 6 5 4 3 2 1\n"});
  t.settle(1, 1, 2, Side::first);
  t.settle(2, 2, 1, Side::first);
  t.settle(3, 1, 2, Side::second);
  EXPECT_EQ(t.texts(), (std::vector<std::string>{
                           " 11  5  1  3\n", " 1  1  2  2\n", " 1  3  3  6  2  6  7  8  9\n",
                           " 3  2  2  2\n", " 9  6  1  5\n", " 9  10  7  7  2  4  3  2  1\n"}));
}

// A wins column at the 32-bit limit takes one more game; its written form
// cannot be read back, so a later change of that line is refused.
TEST(UpdateStandings, LineOutgrowingThirtyTwoBitsTakesNoFurtherChange) {
  // 2147483647 plus one win is written as 2147483648. A second game needs to read that line again
  // and fails, while the first game's change is still written afterwards.
  Teams t({"2147483647 5 3 2\n", "1 1 1 1\n", "1 2 3 4 5 6 7 8 9\n", "2 2 2 2\n", "8 6 3 4\n",
           "9 8 7 6 5 4 3 2 1\n"});
  t.settle(1, 1, 2, Side::first);
  const RunFailure f = expect_failure([&] { t.settle(1, 1, 2, Side::first); });
  EXPECT_EQ(f.detail(), "teams.lgs: team 1 record line 1 does not hold 4 numbers");
  EXPECT_EQ(t.texts()[0], " 2147483648  5  2  2\n");
}

// second_team lets a row pair team 1 with itself or with a team that has no slot.
struct Refused {
  const char* name;
  std::array<const char*, 6> lines;
  std::int32_t second_team;
  FailureKind kind;
  const char* detail;
};

TEST(UpdateStandings, RefusesWhatItCannotEdit) {
  const char* ones4 = "1 1 1 1\n";
  const char* ones9 = "1 1 1 1 1 1 1 1 1\n";
  const Refused cases[] = {
      {"ties at zero",
       {"1 1 0 1\n", ones4, ones9, ones4, ones4, ones9},
       2,
       FailureKind::negative_ties,
       "team 1 has no tie left to take away (teams.lgs line 1)"},
      {"second line five at zero",
       {ones4, ones4, ones9, ones4, ones4, "1 1 1 1 0 1 1 1 1\n"},
       2,
       FailureKind::negative_ties,
       "team 2 has no tie left to take away (teams.lgs line 130)"},
      {"same team line five once too often",
       {ones4, ones4, ones9, ones4, ones4, ones9},
       1,
       FailureKind::negative_ties,
       "team 1 has no tie left to take away (teams.lgs line 5)"},
      {"too few numbers",
       {ones4, ones4, "1 1 1 1 1 1 1 1\n", ones4, ones4, ones9},
       2,
       FailureKind::season_file_invalid,
       "teams.lgs: team 1 record line 5 does not hold 9 numbers"},
      {"absent team",
       {ones4, ones4, ones9, ones4, ones4, ones9},
       3,
       FailureKind::season_file_invalid,
       "teams.lgs: no block for team 3"},
  };
  for (const Refused& c : cases) {
    Teams t(c.lines);
    const RunFailure f = expect_failure([&] { t.settle(1, 1, c.second_team, Side::first); });
    EXPECT_EQ(f.kind(), c.kind) << c.name;
    EXPECT_EQ(f.detail(), c.detail) << c.name;
  }
}

TEST(UpdateStandings, BlockTooShortForLineFiveIsRefused) {
  Teams t(kStandard);
  // Clearing the place of team 2's third line leaves no line five for the update to edit.
  t.table.slots[2].lines[2] = {};
  const RunFailure f = expect_failure([&] { t.settle(1, 1, 2, Side::second); });
  EXPECT_EQ(f.detail(), "teams.lgs: team 2 has no record line 5");
}

}  // namespace
}  // namespace shootout
