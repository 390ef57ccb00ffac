#include "results/record_page.h"

#include <gtest/gtest.h>

#include <string>

namespace shootout {
namespace {

// One game between two teams, with the shooter's name as given.
ShootoutRecord one_game(std::string_view shooter) {
  ShootoutRecord r;
  r.teams = {{"Riverton", 1, 1, 0, 1, 0}, {"Lakeside", 1, 0, 1, 0, 1}};
  r.shooters = {{shooter, "Riverton", 1, 1}};
  r.goalies = {{"GB", "Lakeside", 1, 0}};
  r.games = {
      {2, 1, 20, 2026, "Riverton", "Lakeside", 3, 2, "Riverton win 1-0", "x, goal;", "y, miss;"}};
  r.last_month = 1;
  r.last_day = 20;
  r.last_year = 2026;
  return r;
}

// Names reach the page as the season holds them, as text: the declared
// charset is the one their bytes are in, and markup in a name stays text.
TEST(RecordPageText, DeclaresTheCharsetOfItsNamesAndEscapesThem) {
  const struct {
    std::string name, shown, charset;
  } cases[] = {
      {"Jos\xc3\xa9 Ruiz", "Jos\xc3\xa9 Ruiz", "utf-8"},
      {"Jos\xe9 Ruiz", "Jos\xe9 Ruiz", "windows-1252"},
      {"<i>Ross</i> & O'Neill", "&lt;i&gt;Ross&lt;/i&gt; &amp; O'Neill", "utf-8"},
  };
  for (const auto& c : cases) {
    const std::string page = record_page(one_game(c.name), "league");
    EXPECT_NE(page.find("<meta charset=\"" + c.charset + "\">"), std::string::npos) << c.name;
    EXPECT_NE(page.find("<td>" + c.shown + "</td>"), std::string::npos) << c.name;
    EXPECT_EQ(page.find("<i>"), std::string::npos) << c.name;
  }
}

TEST(RecordPageText, TitleNamesTheLeagueAndItsLatestGame) {
  const std::string page = record_page(one_game("A"), "North & South");
  EXPECT_NE(page.find("<title>Shootouts of North &amp; South through 1-20-2026</title>"),
            std::string::npos);
  EXPECT_NE(page.find("<td class=\"n\">100.0</td>"), std::string::npos);  // A's 1 of 1
}

// The page leads somewhere: contents at the top, each team's name linking
// to its own section by number, the games table with the game's number and
// final score, and a visible title above each chart.
TEST(RecordPageText, HasContentsTeamSectionsAndGameNumbers) {
  const std::string page = record_page(one_game("A"), "league");
  for (const char* part : {"part-1", "part-2", "part-3", "part-4", "part-5"}) {
    EXPECT_NE(page.find(std::string("<a href=\"#") + part + "\">"), std::string::npos) << part;
    EXPECT_NE(page.find(std::string("<h2 id=\"") + part + "\">"), std::string::npos) << part;
  }
  EXPECT_NE(page.find("<td><a href=\"#team-2\">Lakeside</a></td>"), std::string::npos);
  EXPECT_NE(page.find("<section id=\"team-2\">\n<h3>Lakeside</h3>"), std::string::npos);
  EXPECT_NE(page.find("<table id=\"team-2-games\">"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"n\">2</td><td>3-2</td><td>Riverton</td><td>Riverton win "
                      "1-0</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<figcaption>Shootouts won and lost by each team</figcaption>"),
            std::string::npos);
  // One shot faced is below the bar of 3.
  EXPECT_NE(page.find("Leading goalie: none yet."), std::string::npos);
}

// The leaders' words: one save is "1 save", and nobody leads at 0%.
TEST(RecordPageText, LeadersAreNamedInPlainWords) {
  ShootoutRecord r = one_game("A");
  r.shooters = {{"A", "Riverton", 3, 0}, {"B", "Riverton", 3, 0}};
  r.goalies = {{"GB", "Lakeside", 3, 1}};
  const std::string page = record_page(r, "league");
  EXPECT_NE(page.find("Leading shooter: none yet."), std::string::npos);
  EXPECT_NE(page.find("Leading goalie: GB (Lakeside), 1 save of 3 (33.3%)."), std::string::npos);
}

}  // namespace
}  // namespace shootout
