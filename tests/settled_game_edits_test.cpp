/*
 * Tests the text edits that settle a tied game: composing the new score lines, appending an HTML
 * block to the log, swapping the score lines in reports and schedule, and inserting a shootout
 * section into a box score. Each edit works on an EditedFile loaded from FileBytes and is checked
 * through joined(), so line ends and untouched bytes are compared exactly. A box score edit needs
 * a BoxscoreIndex built from the same file before the insert. Every insert that fails is expected
 * to leave the file byte for byte as loaded.
 */
#include "results/settled_game_edits.h"

#include <gtest/gtest.h>

#include <string>

#include "failure_matchers.h"

namespace shootout {
namespace {

// A fixed result won by the first side; kSection below is this result as it appears in a box
// score, under its header and rule.
ShootoutResult result() {
  return {Side::first, "Riverton win 2-1\n", "Riverton -  A, goal;\n", "Lakeside -  B, miss;\n"};
}

// The winner's score is the tied score plus one: 1234-1234 won by the first side gives 1235 and
// 1234, and 3-3 won by the second side gives 3 and 4. Numbers are written in full whatever their
// width.
TEST(ComposeScoreLines, RaisesTheWinnersScore) {
  TieGame game;
  game.first_team_name = "Riverton";
  game.second_team_name = "Lakeside";
  ScheduleEntry entry;
  entry.first_score = entry.second_score = 1234;
  ScoreLines lines = compose_score_lines(entry, game, Side::first);
  EXPECT_EQ(lines.schedule_line, " 1235  1234 \n");
  EXPECT_EQ(lines.report_line, "Riverton 1235 , Lakeside 1234 (SO)\n");
  entry.first_score = entry.second_score = 3;
  lines = compose_score_lines(entry, game, Side::second);
  EXPECT_EQ(lines.schedule_line, " 3  4 \n");
  EXPECT_EQ(lines.report_line, "Riverton 3 , Lakeside 4 (SO)\n");
}

// The date is month-day-year with no zero padding (7-20-2003). The block follows the earlier text,
// and each line keeps its line end inside its tag.
TEST(LogBlock, DateReadsMonthDayYear) {
  ScheduleEntry entry;
  entry.day = 20;
  entry.month = 7;
  entry.year = 2003;
  std::string log = "earlier\n";
  append_log_block(log, entry, "Riverton 2 , Lakeside 1 (SO)\n", result());
  EXPECT_EQ(log,
            "earlier\n<h2>7-20-2003 Riverton 2 , Lakeside 1 (SO)\n</h2>\n"
            "<h4>Riverton win 2-1\n</h4>\n"
            "<h4>Riverton -  A, goal;\n</h4>\n"
            "<h4>Lakeside -  B, miss;\n</h4><hr>\n\n");
}

// Names reach the log as text: "<", ">" and "&" are escaped, quotes stay.
TEST(LogBlock, NamesAreEscapedAsText) {
  // Month 2, day 1 prints as 2-1-2026, and an empty log gains the block with nothing before it.
  ScheduleEntry entry;
  entry.day = 1;
  entry.month = 2;
  entry.year = 2026;
  std::string log;
  append_log_block(log, entry, "<i>Port</i> 2 , O'Neill & Sons 1 (SO)\n",
                   {Side::first, "<i>Port</i> win 1-0\n", "<i>Port</i> -  \"Ace\", goal;\n",
                    "O'Neill & Sons -  B>C, miss;\n"});
  EXPECT_EQ(log,
            "<h2>2-1-2026 &lt;i&gt;Port&lt;/i&gt; 2 , O'Neill &amp; Sons 1 (SO)\n</h2>\n"
            "<h4>&lt;i&gt;Port&lt;/i&gt; win 1-0\n</h4>\n"
            "<h4>&lt;i&gt;Port&lt;/i&gt; -  \"Ace\", goal;\n</h4>\n"
            "<h4>O'Neill &amp; Sons -  B&gt;C, miss;\n</h4><hr>\n\n");
}

// Each replaced line takes the line end of the file it lands in: the report line gets "\r\n" and
// the schedule line keeps "\n", though both are passed in with "\n".
TEST(ReplaceScoreLines, ReportFirstThenScheduleEachKeepingItsLineEnd) {
  EditedFile reports, schedule;
  reports.load(FileBytes("#1\r\nRiverton 2 , Lakeside 2\r\nrest\r\n"));
  schedule.load(FileBytes("1 1 2026 1 2\n2 2\n"));
  TieGame game;
  // The score line is the one after each file's first line, found through next().
  game.score_line = reports.next({reports.first_line()})->line;
  ScheduleEntry entry;
  entry.score_line = schedule.next({schedule.first_line()})->line;
  replace_score_lines(game, entry, {" 3  2 \n", "Riverton 3 , Lakeside 2 (SO)\n"}, reports,
                      schedule);
  EXPECT_EQ(reports.joined(), "#1\r\nRiverton 3 , Lakeside 2 (SO)\r\nrest\r\n");
  EXPECT_EQ(schedule.joined(), "1 1 2026 1 2\n 3  2 \n");
}

// The header, a rule of eight dashes, and the three lines of result().
const char* const kSection =
    "Shootout\n--------\nRiverton win 2-1\nRiverton -  A, goal;\nLakeside -  B, miss;\n";

// A box score of game `n` whose seventh "-" line is followed by `tail`.
std::string box(int n, const std::string& tail) {
  // Seven dash rules follow the header; the fourth sits under a line that looks like game 99's
  // header, and the expected results show that the walk to the seventh rule goes past it.
  std::string s = std::string("#").append(std::to_string(n)) + "\n";
  for (int i = 0; i < 7; ++i) s += i == 3 ? "#99 other header\n-\n" : "line\n-----\n";
  return s + tail;
}

struct SectionCase {
  const char* name;
  std::string file;
  std::string expected;
};
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class InsertSection : public ::testing::TestWithParam<SectionCase> {};

// The anchor is the first line after the box score's seventh rule, and the section goes right
// after it.
TEST_P(InsertSection, GoesAfterTheAnchor) {
  EditedFile list;
  list.load(FileBytes(GetParam().file));
  const BoxscoreIndex index = BoxscoreIndex::of(list);
  Warnings warnings;  // counted, not shown
  insert_shootout_section(list, index, 12, result(), warnings);
  EXPECT_EQ(list.joined(), GetParam().expected);
}

// Lines that start with a digit are skipped, and " stars" anchors because it starts with a space.
// An empty line can anchor. "#1" and "#123" do not match game 12, but "# 12 at home" does. Of two
// game 12 headers, the first one wins. A last line with no line end gains one, and in a CRLF file
// the section uses "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Boxscores, InsertSection,
    ::testing::Values(
        SectionCase{"LetterAnchor", box(12, "Stars\nafter\n"),
                    box(12, "Stars\n" + std::string(kSection) + "after\n")},
        SectionCase{"EmptyAnchor", box(12, "\nafter\n"),
                    box(12, "\n" + std::string(kSection) + "after\n")},
        SectionCase{"DigitsSkipped", box(12, "1 a\n2 b\n3 c\n stars\nafter\n"),
                    box(12, "1 a\n2 b\n3 c\n stars\n" + std::string(kSection) + "after\n")},
        SectionCase{"HeaderVariants",
                    box(1, "x\n") + box(123, "x\n") + "# 12 at home\n" + box(99, "y\n").substr(4),
                    box(1, "x\n") + box(123, "x\n") + "# 12 at home\n" +
                        box(99, "y\n" + std::string(kSection)).substr(4)},
        SectionCase{"FirstOfTwoHeaders", box(12, "a\n") + box(12, "b\n"),
                    box(12, "a\n" + std::string(kSection)) + box(12, "b\n")},
        SectionCase{"AnchorWithoutLineEnd", box(12, "last"),
                    box(12, "last\n" + std::string(kSection))},
        SectionCase{"CrlfFile", "#12\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\nStars\r\nafter\r\n",
                    "#12\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\nStars\r\nShootout\r\n--------\r\n"
                    "Riverton win 2-1\r\nRiverton -  A, goal;\r\nLakeside -  B, miss;\r\n"
                    "after\r\n"},
        // The file's last line, without a line end, takes the header's.
        SectionCase{"CrlfAnchorWithoutLineEnd", "#12\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\nlast",
                    "#12\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\n-\r\nlast\r\nShootout\r\n--------\r\n"
                    "Riverton win 2-1\r\nRiverton -  A, goal;\r\nLakeside -  B, miss;\r\n"}),
    [](const auto& info) { return info.param.name; });

// None of these has a usable box score for game 12: the file is empty, the header is for another
// game, "##12" or a bare "#", only six rules (the last "-----\n" is cut off), no line after the
// seventh rule, or only digit lines after it. Each fails as boxscore_block_missing and changes
// nothing.
TEST(InsertSection, MissingOrIncompleteBoxScoreFails) {
  const std::string cases[] = {
      "",
      box(11, "x\n"),
      "##12\n" + box(11, "x\n"),
      "#\n",
      box(12, "").substr(0, box(12, "").size() - 6),  // ends before the 7th "-"
      box(12, ""),                                    // no anchor at all
      box(12, "1 a\n2 b\n"),                          // ends among digit lines
  };
  for (const std::string& file : cases) {
    EditedFile list;
    list.load(FileBytes(file));
    const BoxscoreIndex index = BoxscoreIndex::of(list);
    Warnings warnings;  // counted, not shown
    const RunFailure f =
        expect_failure([&] { insert_shootout_section(list, index, 12, result(), warnings); });
    EXPECT_EQ(f.kind(), FailureKind::boxscore_block_missing) << file;
    EXPECT_TRUE(f.detail().starts_with("boxscores.lgs: ")) << f.detail();
    EXPECT_EQ(list.joined(), file);
  }
}

// A box score that already holds a section after its anchor (a season
// settled and then mixed by hand) never gains a second one; a "Shootout"
// line that is not followed by the rule is the box score's own text.
TEST(InsertSection, SectionAlreadyInPlaceIsNeverDoubled) {
  // The second tail is CRLF and holds only the header, the rule and the win line; a "Shootout"
  // line followed by its rule is enough for the section to count as present.
  for (const std::string& tail :
       {"Stars\n" + std::string(kSection) + "after\n",
        std::string("Stars\r\nShootout\r\n--------\r\nRiverton win 2-1\r\n")}) {
    EditedFile list;
    list.load(FileBytes(box(12, tail)));
    const BoxscoreIndex index = BoxscoreIndex::of(list);
    Warnings warnings;  // counted, not shown
    const RunFailure f =
        expect_failure([&] { insert_shootout_section(list, index, 12, result(), warnings); });
    EXPECT_EQ(f.kind(), FailureKind::season_file_invalid);
    EXPECT_EQ(f.detail(),
              "boxscores.lgs: the box score of game 12 already holds a shootout section, so the "
              "game was settled before; it is never settled twice");
    EXPECT_EQ(list.joined(), box(12, tail));
  }
  // A "Shootout" line without the rule under it is ordinary text, so the new section goes between
  // the anchor and that line.
  EditedFile list;
  list.load(FileBytes(box(12, "Stars\nShootout\nnotes\n")));
  const BoxscoreIndex index = BoxscoreIndex::of(list);
  Warnings warnings;  // counted, not shown
  insert_shootout_section(list, index, 12, result(), warnings);
  EXPECT_EQ(list.joined(), box(12, "Stars\n" + std::string(kSection) + "Shootout\nnotes\n"));
}

// A box score short of its "-" lines is walked on into the next box score,
// whose game was settled earlier in the same run: that game's section is
// this run's own, so both games are settled, the later section first.
TEST(InsertSection, WalkIntoABoxScoreSettledThisRunSettlesBoth) {
  // Game 5 has no rules of its own, so its walk runs on through game 3's box score to the same
  // anchor. Both inserts use the one index built before either of them.
  const std::string file = "#5\nnotes\n" + box(3, "Stars\nafter\n");
  EditedFile list;
  list.load(FileBytes(file));
  const BoxscoreIndex index = BoxscoreIndex::of(list);
  Warnings warnings;  // counted, not shown
  insert_shootout_section(list, index, 3, result(), warnings);
  insert_shootout_section(list, index, 5, result(), warnings);
  EXPECT_EQ(list.joined(),
            "#5\nnotes\n" + box(3, "Stars\n" + std::string(kSection) + kSection + "after\n"));
}

}  // namespace
}  // namespace shootout
