/*
 * Checks read_schedule_entry, which parses a schedule date line and score line into a
 * ScheduleEntry, and qualifies, which decides whether an entry is a tie to settle.
 */
#include "results/schedule_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace shootout {
namespace {

struct EntryCase {
  const char* date;
  const char* score;
  bool has_report;
  bool qualifies;
};

TEST(ScheduleEntry, EntryQualifiesOnlyWhenReportAndScheduleAgreeOnATie) {
  // Only a report together with equal scores and valid teams qualifies: team 0, 31 or -1 fails,
  // while 30 against 30 passes; a short date line, a one-score line or a leading non-number also
  // fails.
  const EntryCase cases[] = {
      {"20 7 2003 1 2\n", "3 3\n", true, true},    {"20 7 2003 1 2\n", "3 3\n", false, false},
      {"20 7 2003 1 2\n", "3 4\n", true, false},   {"20 7 2003 0 2\n", "3 3\n", true, false},
      {"20 7 2003 31 2\n", "3 3\n", true, false},  {"20 7 2003 -1 2\n", "3 3\n", true, false},
      {"20 7 2003 1 31\n", "3 3\n", true, false},  {"20 7 2003 30 30\n", "3 3\n", true, true},
      {"20 7 2003 1\n", "3 3\n", true, false},     {"20 7 2003 1 2\n", "3\n", true, false},
      {"20 7 2003 1 2\n", "x 3 3\n", true, false},
  };
  TieGame game;
  for (const EntryCase& c : cases) {
    ScheduleEntry entry = read_schedule_entry(7, c.date, c.score);
    entry.tie_game = c.has_report ? &game : nullptr;
    EXPECT_EQ(qualifies(entry), c.qualifies) << c.date << c.score;
  }
}

TEST(ScheduleEntry, ReadsDateTeamsAndScores) {
  // Leading spaces, tabs, trailing text and CRLF line endings are all accepted.
  const ScheduleEntry e = read_schedule_entry(3, "  20\t7 2003 4 9 trailing\r\n", " 2  2 \r\n");
  EXPECT_EQ(e.game_number, 3);
  EXPECT_EQ(e.day, 20);
  EXPECT_EQ(e.month, 7);
  EXPECT_EQ(e.year, 2003);
  EXPECT_EQ(e.first_team, 4);
  EXPECT_EQ(e.second_team, 9);
  EXPECT_EQ(e.first_score, 2);
  EXPECT_EQ(e.second_score, 2);
}

}  // namespace
}  // namespace shootout
