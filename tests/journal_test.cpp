#include "driver/journal.h"

#include <gtest/gtest.h>

#include <string>

#include "base/content_hash.h"

namespace shootout {
namespace {

// Journals of this format hold XXH3 hashes: the hash must stay exactly
// this one (the first is XXH3's published hash of no bytes), or their
// updates could no longer be completed.
TEST(ContentHash, GivesTheHashesJournalsOfThisFormatHold) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7 + 3);
  const struct {
    std::size_t size;
    std::uint64_t hash;
  } cases[] = {{0, 0x2d06800538d394c2},
               {31, 0xed41ac283d0674b3},
               {32, 0x19ff4ee1d6ba1a55},
               {100, 0xb5937857f0d78c9f},
               {300, 0xfd9aa0f0d62e0227}};
  for (const auto& c : cases) {
    const std::string_view text = std::string_view(bytes).substr(0, c.size);
    EXPECT_EQ(digest_of(text), (Digest{c.size, c.hash})) << c.size;
    // Fed in pieces of any size, the same.
    ContentHash pieces;
    for (std::size_t at = 0; at < text.size(); at += 7) pieces.add(text.substr(at, 7));
    EXPECT_EQ(pieces.value(), c.hash) << c.size;
  }
}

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
