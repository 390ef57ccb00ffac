/*
 * Tests that a Journal written by journal_text reads back through parse_journal with every field
 * and entry intact. It also checks that the format before, whose log line lacks the blocks' hash,
 * still parses, and that any other text is refused. journal_format is checked to read only the
 * number on the first line, and two path helpers are checked to place a file's new version beside
 * it and to resolve an entry's target against the league folder.
 */
#include "update/journal.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "base/content_hash.h"

namespace shootout {
namespace {

TEST(Journal, ReadsBackWhatItWrites) {
  Journal journal;
  // The second entry's target lies outside the league folder and holds a space, so the line must
  // keep everything after the second digest as the target; the loop below checks that it comes
  // back whole.
  journal.entries = {
      {"boxscores.lgs", Digest{10, 0xab}, Digest{12, 0xcd}, "boxscores.lgs"},
      {"teams.lgs", Digest{0, 0}, Digest{7, 0xffffffffffffffff}, "/elsewhere/my teams.lgs"},
  };
  journal.log_before = 100;
  journal.log_after = 350;
  journal.step = HistoryStep::keep;
  journal.generation = 8;
  journal.previous_generation = 7;
  journal.log_hash = 0x1f;
  const std::string text = journal_text(journal);
  // Each digest prints its first field in decimal and its second in hexadecimal, as Digest{10,
  // 0xab} becomes "10 ab". The log line adds the blocks' hash, so 0x1f is written as "1f".
  EXPECT_EQ(text,
            "shootout update 5\n"
            "log 100 350 1f\n"
            "history keep 8 7\n"
            "boxscores.lgs 10 ab 12 cd boxscores.lgs\n"
            "teams.lgs 0 0 7 ffffffffffffffff /elsewhere/my teams.lgs\n"
            "end\n");
  const auto parsed = parse_journal(text);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(
      std::tie(parsed->log_before, parsed->log_after, parsed->log_hash, parsed->step,
               parsed->generation, parsed->previous_generation),
      std::make_tuple(100u, 350u, std::optional<std::uint64_t>(0x1f), HistoryStep::keep, 8u, 7u));
  // The format before has no hash of the log's blocks.
  std::string before = text;
  // Everything before the history line is replaced with a version-4 head whose log line has only
  // the two offsets, which leaves the same history and entries in the format before.
  before.replace(0, before.find("history"), "shootout update 4\nlog 100 350\n");
  const auto old = parse_journal(before);
  ASSERT_TRUE(old.has_value());
  // A journal of that format parses with log_hash empty rather than zero, and its entries still
  // come back.
  EXPECT_EQ(old->log_hash, std::nullopt);
  EXPECT_EQ(old->entries.size(), 2u);
  ASSERT_EQ(parsed->entries.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(parsed->entries[i].name, journal.entries[i].name);
    EXPECT_EQ(parsed->entries[i].before, journal.entries[i].before);
    EXPECT_EQ(parsed->entries[i].after, journal.entries[i].after);
    EXPECT_EQ(parsed->entries[i].target, journal.entries[i].target);
  }
}

TEST(Journal, AnythingElseIsNoJournal) {
  const std::string head = "shootout update 4\nlog 0 10\nhistory restore 3 0\n";
  // head alone and head + "en" stop before a whole end line. Each of the other texts breaks one
  // rule: the format number, the order of lines, a log that shrinks, an unknown history step, an
  // extra log field, a name outside the kept files or leaving the folder, a missing target, a
  // non-hex digit, or no end line.
  for (const std::string& text : std::initializer_list<std::string>{
           std::string(), head, head + "en",
           "shootout update 3\nteams.lgs 1 1 2 2 teams.lgs\nend\n",  // an older format
           "shootout update\nschedule.lgs 77 1f\nend\n",
           "shootout update 4\nhistory keep 1 0\nlog 0 0\nend\n",   // out of order
           "shootout update 4\nlog 10 0\nhistory none 0 0\nend\n",  // a log that shrinks
           "shootout update 4\nlog 0 0\nhistory later 0 0\nend\n",
           "shootout update 4\nlog 0 0 0\nhistory none 0 0\nend\n",
           head + "players.lgs 1 1 2 2 players.lgs\nend\n",  // not a kept file
           head + "../teams.lgs 1 1 2 2 teams.lgs\nend\n",
           head + "teams.lgs 1 1 2 2\nend\n",  // no target
           head + "teams.lgs 1 1 2 zz teams.lgs\nend\n",
           head + "teams.lgs 1 1 2 2 teams.lgs\n",  // cut before its end
       }) {
    // The text is streamed with a failure, so the message shows which case parsed when it should
    // not have.
    EXPECT_FALSE(parse_journal(text).has_value()) << text;
  }
}

// A journal of another format is named by its format, so that the
// commissioner knows which version of the tool can complete it.
TEST(Journal, NamesTheFormatOfItsFirstLine) {
  // Only the number after "shootout update" counts. A bare "shootout update" line is format 1, and
  // any other first line, including empty text or non-text bytes, gives 0. What follows the first
  // line need not be a valid journal.
  const struct {
    const char* text;
    int format;
  } cases[] = {{"shootout update 4\nend\n", 4},
               {"shootout update 3\nend\n", 3},
               {"shootout update 2\nteams.lgs 1 2", 2},
               {"shootout update\nschedule.lgs 77 1f\nend\n", 1},
               {"shootout update 12\n", 12},
               {"shootout updated\n", 0},
               {"shootout update x\n", 0},
               {"", 0},
               {"\x01\x02", 0}};
  for (const auto& c : cases) EXPECT_EQ(journal_format(c.text), c.format) << c.text;
}

TEST(Journal, NewVersionStandsBesideTheFile) {
  // The new version is the same path with ".shootout-new" appended, so it stays in the file's own
  // folder.
  EXPECT_EQ(new_file_of("league/teams.lgs"), "league/teams.lgs.shootout-new");
  // A relative target is joined to the league folder, while an absolute target is used as it
  // stands.
  EXPECT_EQ(location_of("league", {"teams.lgs", {}, {}, "teams.lgs"}), "league/teams.lgs");
  EXPECT_EQ(location_of("league", {"teams.lgs", {}, {}, "/data/t.lgs"}), "/data/t.lgs");
}

}  // namespace
}  // namespace shootout
