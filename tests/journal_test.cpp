#include "driver/journal.h"

#include <gtest/gtest.h>

#include <string>

#include "base/content_hash.h"

namespace shootout {
namespace {

TEST(Journal, ReadsBackWhatItWrites) {
  const std::vector<JournalEntry> entries = {
      {"boxscores.lgs", Digest{10, 0xab}, Digest{12, 0xcd}, "boxscores.lgs"},
      {"teams.lgs", Digest{0, 0}, Digest{7, 0xffffffffffffffff}, "/elsewhere/my teams.lgs"},
  };
  const std::string text = journal_text(entries);
  EXPECT_EQ(text,
            "shootout update 3\n"
            "boxscores.lgs 10 ab 12 cd boxscores.lgs\n"
            "teams.lgs 0 0 7 ffffffffffffffff /elsewhere/my teams.lgs\n"
            "end\n");
  const auto parsed = parse_journal(text);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ((*parsed)[i].name, entries[i].name);
    EXPECT_EQ((*parsed)[i].before, entries[i].before);
    EXPECT_EQ((*parsed)[i].after, entries[i].after);
    EXPECT_EQ((*parsed)[i].target, entries[i].target);
  }
}

TEST(Journal, AnythingElseIsNoJournal) {
  for (const char* text : {
           "", "shootout update 3\n", "shootout update 4\nend\n",
           "shootout update 2\nteams.lgs 1 1 2 2 teams.lgs\nend\n",      // an older hash
           "shootout update\nschedule.lgs 77 1f\nend\n",                 // an older format
           "shootout update 3\nplayers.lgs 1 1 2 2 players.lgs\nend\n",  // not a kept file
           "shootout update 3\n../teams.lgs 1 1 2 2 teams.lgs\nend\n",
           "shootout update 3\nteams.lgs 1 1 2 2\nend\n",  // no target
           "shootout update 3\nteams.lgs 1 1 2 zz teams.lgs\nend\n",
           "shootout update 3\nteams.lgs 1 1 2 2 teams.lgs\n",  // cut before its end
       }) {
    EXPECT_FALSE(parse_journal(text).has_value()) << text;
  }
}

// A journal of another format is named by its format, so that the
// commissioner knows which version of the tool can complete it.
TEST(Journal, NamesTheFormatOfItsFirstLine) {
  const struct {
    const char* text;
    int format;
  } cases[] = {{"shootout update 3\nend\n", 3},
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
  EXPECT_EQ(new_file_of("league/teams.lgs"), "league/teams.lgs.shootout-new");
  EXPECT_EQ(location_of("league", {"teams.lgs", {}, {}, "teams.lgs"}), "league/teams.lgs");
  EXPECT_EQ(location_of("league", {"teams.lgs", {}, {}, "/data/t.lgs"}), "/data/t.lgs");
}

}  // namespace
}  // namespace shootout
