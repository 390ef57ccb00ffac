/*
 * Tests read_section, which checks a shootout section's win line and two shot logs against the
 * settled score from the game report. It returns an empty string when they agree and otherwise a
 * reason; on agreement it also fills the attempt list and a ReadSection record. A parameterized
 * table pairs each input with the expected reason, the shooters in log order and the first team's
 * attempt count. A last test pins down begins_section, which takes a title line and the rule line
 * under it.
 */
#include "results/shootout_section.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shootout {
namespace {

// One row of the table. Its name also becomes the gtest instance name through the lambda at the
// end of the instantiation, so it must be unique and a valid identifier.
struct SectionCase {
  const char* name;
  SettledScore score;
  const char* win_line;
  const char* first_log;
  const char* second_log;
  const char* reason;                 // empty: the section agrees
  std::vector<std::string> shooters;  // both logs' shooters, in order, when it agrees
  // Expected number of entries in the first log, e.g. 3 for A, B and C in WellFormed; rows that
  // expect a reason leave it at 0 because it is not compared.
  std::size_t first_attempts = 0;
};
// Makes gtest print only the case name for a failing parameter, instead of a byte dump of the
// struct.
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

// Riverton is first with 3 against Lakeside's 2, so with this score the win line must name
// Riverton.
const SettledScore kFirstWins{"Riverton", "Lakeside", 3, 2};

class ReadSection : public ::testing::TestWithParam<SectionCase> {};

TEST_P(ReadSection, AgreesWithItsReportOrSaysWhyNot) {
  const SectionCase& c = GetParam();
  std::vector<ShotAttempt> attempts;
  // The qualification is needed because, inside the test body, plain ReadSection would name the
  // fixture class rather than the record that read_section fills.
  shootout::ReadSection read;
  const std::string reason =
      read_section(c.score, c.win_line, c.first_log, c.second_log, attempts, read);
  EXPECT_EQ(reason, c.reason);
  // The attempts and the record are only compared when the section agrees; rows with a reason
  // expect nothing about them.
  if (!reason.empty()) return;
  std::vector<std::string> shooters;
  for (const ShotAttempt& a : attempts) shooters.emplace_back(a.shooter);
  EXPECT_EQ(shooters, c.shooters);
  EXPECT_EQ(read.first_attempts, c.first_attempts);
}

// The rows cover several input forms. A win line without a final newline and CRLF endings are both
// read. A shooter's name may hold commas and semicolons: "Roy, goal;x, miss;" is expected to give
// the single shooter "Roy, goal;x". Rows with a reason cover other problems: a win line naming the
// loser or carrying extra text; a 1-1 line, which is no win; log goals that do not match the win
// line; logs of another team or in swapped order; an entry other than goal or miss; an empty log;
// and a tied score.
INSTANTIATE_TEST_SUITE_P(
    Sections, ReadSection,
    ::testing::Values(
        SectionCase{"WellFormed",
                    kFirstWins,
                    "Riverton win 2-1\n",
                    "Riverton -  A, goal; B, miss; C, goal;\n",
                    "Lakeside -  D, miss; E, goal;\n",
                    "",
                    {"A", "B", "C", "D", "E"},
                    3},
        SectionCase{"SecondTeamWinsWithCrlf",
                    {"Riverton", "Lakeside", 1, 2},
                    "Lakeside win 1-0\r\n",
                    "Riverton -  A, miss;\r\n",
                    "Lakeside -  D, goal;\r\n",
                    "",
                    {"A", "D"},
                    1},
        SectionCase{"NamesWithCommasAndSemicolons",
                    kFirstWins,
                    "Riverton win 1-0",
                    "Riverton -  Smith, Jr., goal; O;Neil, miss;",
                    "Lakeside -  Roy, goal;x, miss; Lee, miss;",
                    "",
                    {"Smith, Jr.", "O;Neil", "Roy, goal;x", "Lee"},
                    2},
        SectionCase{"WinLineNamesTheLoser",
                    kFirstWins,
                    "Lakeside win 1-0\n",
                    "Riverton -  A, miss;\n",
                    "Lakeside -  D, goal;\n",
                    "its win line names 'Lakeside', but its report makes 'Riverton' the winner",
                    {},
                    0},
        SectionCase{"WinLineWithTextAfter",
                    kFirstWins,
                    "Riverton win 1-0 (SO)\n",
                    "Riverton -  A, goal;\n",
                    "Lakeside -  D, miss;\n",
                    "its win line cannot be read",
                    {},
                    0},
        SectionCase{"WinLineWithoutScore",
                    kFirstWins,
                    "Riverton won\n",
                    "Riverton -  A, goal;\n",
                    "Lakeside -  D, miss;\n",
                    "its win line cannot be read",
                    {},
                    0},
        SectionCase{"WinLineThatIsNoWin",
                    kFirstWins,
                    "Riverton win 1-1\n",
                    "Riverton -  A, goal;\n",
                    "Lakeside -  D, goal;\n",
                    "its win line's score is not a win",
                    {},
                    0},
        SectionCase{"GoalsThatDoNotAddUp",
                    kFirstWins,
                    "Riverton win 2-0\n",
                    "Riverton -  A, goal; B, miss;\n",
                    "Lakeside -  D, miss; E, miss;\n",
                    "its shot logs hold 1 and 0 goals, but its win line says 2-0",
                    {},
                    0},
        SectionCase{"ShotLogOfAnotherTeam",
                    kFirstWins,
                    "Riverton win 1-0\n",
                    "Westmoor -  A, goal;\n",
                    "Lakeside -  D, miss;\n",
                    "its shot log of 'Riverton' cannot be read",
                    {},
                    0},
        SectionCase{"LogsInTheWrongOrder",
                    kFirstWins,
                    "Riverton win 1-0\n",
                    "Lakeside -  D, miss;\n",
                    "Riverton -  A, goal;\n",
                    "its shot log of 'Riverton' cannot be read",
                    {},
                    0},
        SectionCase{"EntryThatIsNeitherGoalNorMiss",
                    kFirstWins,
                    "Riverton win 1-0\n",
                    "Riverton -  A, goal;\n",
                    "Lakeside -  D, saved;\n",
                    "its shot log of 'Lakeside' cannot be read",
                    {},
                    0},
        SectionCase{"EmptyLog",
                    kFirstWins,
                    "Riverton win 1-0\n",
                    "Riverton -  A, goal;\n",
                    "Lakeside - \n",
                    "its shot log of 'Lakeside' cannot be read",
                    {},
                    0},
        SectionCase{"TiedScoreWithShootoutMark",
                    {"Riverton", "Lakeside", 2, 2},
                    "Riverton win 1-0\n",
                    "Riverton -  A, goal;\n",
                    "Lakeside -  D, miss;\n",
                    "its report's score line carries (SO), but its score is tied",
                    {},
                    0}),
    [](const auto& info) { return info.param.name; });

// A title followed by exactly a space fails. An eight-dash rule passes, a ten-dash rule passes
// with CRLF, and a seven-dash rule fails.
TEST(SectionStart, IsTheTitleAloneThenTheRule) {
  EXPECT_TRUE(begins_section("Shootout\n", "--------\n"));
  EXPECT_TRUE(begins_section("Shootout\r\n", "----------\r\n"));
  EXPECT_FALSE(begins_section("Shootout \n", "--------\n"));
  EXPECT_FALSE(begins_section("Shootout\n", "-------\n"));
}

}  // namespace
}  // namespace shootout
