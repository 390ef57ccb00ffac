/*
 * Checks the undo record's text form. record_text writes one field per line under a versioned head
 * and a closing end line, and parse_record reads that text back. Any incomplete or off-format text
 * parses to nothing. Kept-file paths and times are also checked, as fixed strings.
 */
#include "update/undo_record.h"

#include <gtest/gtest.h>

#include <string>

namespace shootout {
namespace {

TEST(UndoRecord, ReadsBackWhatItWrites) {
  UndoRecord record;
  record.generation = 4;
  record.time = 1765583110;
  // The largest 64-bit unsigned value, so the round trip must keep the seed in full.
  record.seed = 18446744073709551615u;
  // Team names with commas, angle brackets, an apostrophe or an ampersand are written as they
  // stand, each on its own line, with no quoting.
  record.games = {{2, "St. Paul, MN", "Lakeside"}, {3, "Port <Ashby>", "O'Neill & Sons"}};
  // Each file line carries a name and two digests, each written as a decimal number and a hex
  // number, so {10, 0xab} becomes "10 ab". The second digest is read back as after.
  record.files = {{"boxscores.lgs", {10, 0xab}, {12, 0xcd}}, {"teams.lgs", {5, 0}, {5, 0xff}}};
  const std::string text = record_text(record);
  EXPECT_EQ(text,
            "shootout undo 1\ngeneration 4\ntime 1765583110\nseed 18446744073709551615\n"
            "game 2\nfirst St. Paul, MN\nsecond Lakeside\n"
            "game 3\nfirst Port <Ashby>\nsecond O'Neill & Sons\n"
            "file boxscores.lgs 10 ab 12 cd\nfile teams.lgs 5 0 5 ff\nend\n");
  const std::optional<UndoRecord> parsed = parse_record(text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->generation, 4u);
  EXPECT_EQ(parsed->time, 1765583110);
  EXPECT_EQ(parsed->seed, record.seed);
  ASSERT_EQ(parsed->games.size(), 2u);
  EXPECT_EQ(parsed->games[1].second_team, "O'Neill & Sons");
  ASSERT_EQ(parsed->files.size(), 2u);
  EXPECT_EQ(parsed->files[1].after, (Digest{5, 0xff}));

  // A record without a seed still round-trips, and the seed reads back as absent.
  record.seed.reset();
  EXPECT_FALSE(parse_record(record_text(record))->seed.has_value());
}

TEST(UndoRecord, AnythingElseIsNoRecord) {
  // A valid head. Each text below differs from a good record in one way, including a wrong
  // version, generation 0 and a negative seed.
  const std::string head = "shootout undo 1\ngeneration 1\ntime 0\nseed none\n";
  const std::string file = "file teams.lgs 1 1 2 2\n";
  for (const std::string& text : std::initializer_list<std::string>{
           std::string(),
           head + file,     // cut before its end
           head + "end\n",  // no file
           "shootout undo 2\ngeneration 1\ntime 0\nseed none\n" + file + "end\n",
           "shootout undo 1\ngeneration 0\ntime 0\nseed none\n" + file + "end\n",
           head + "file players.lgs 1 1 2 2\nend\n",  // not a kept file
           head + "file teams.lgs 1 1 2\nend\n",
           head + "game 2\nfirst A\n" + file + "end\n",  // a game without its second team
           "shootout undo 1\ngeneration 1\ntime 0\nseed -1\n" + file + "end\n",
       }) {
    EXPECT_FALSE(parse_record(text).has_value()) << text;
  }
}

TEST(UndoRecord, KeptFilesAndTimesAreNamedPlainly) {
  // The kept copy sits in the league's shootout.undo folder, named after the file with the number
  // as its suffix.
  EXPECT_EQ(kept_file_of("league", "teams.lgs", 12), "league/shootout.undo/teams.lgs.12");
  // Times are seconds since the epoch, shown in UTC to the second.
  EXPECT_EQ(time_text(0), "1970-01-01 00:00:00 UTC");
  EXPECT_EQ(time_text(1765583110), "2025-12-12 23:45:10 UTC");
}

}  // namespace
}  // namespace shootout
