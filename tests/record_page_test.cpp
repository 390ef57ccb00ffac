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
  r.games = {{2, 1, 20, 2026, "Riverton", "Lakeside", "Riverton win 1-0", "x, goal;", "y, miss;"}};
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

}  // namespace
}  // namespace shootout
