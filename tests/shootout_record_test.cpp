/*
 * Tests the reading of the shootout record and its two helpers. read_shootout_record takes the
 * reports, box scores and schedule text with a player registry, and tallies the shootouts of
 * teams, shooters and goalies. It also lists each settled game with its date and the date of the
 * last one, and sets aside any game whose files disagree, with a reason. Settled builds a small
 * league in which game 1 is an ordinary result and games 2 and 3 were settled; the damage cases
 * change one file so that only game 2 drops out. tenths_of_percent and leaders_of are checked on
 * their own with worked numbers.
 */
#include "results/shootout_record.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "small_league.h"

namespace shootout {
namespace {

// Game 2 of the small league settled: Riverton beat Lakeside 2-1, each team
// shooting three times.
const std::string kGame2Section =
    "Shootout\n--------\nRiverton win 2-1\n"
    "Riverton -  F17, goal; F16, miss; F15, goal;\n"
    "Lakeside -  S17, goal; S16, miss; S15, miss;\n";
// Game 3 settled: Lakeside, the first team, lost 0-1 to Riverton in sudden
// death.
const std::string kGame3Section =
    "Shootout\n--------\nRiverton win 1-0\n"
    "Lakeside -  S17, miss; S16, miss; S15, miss; S14, miss;\n"
    "Riverton -  F17, miss; F16, miss; F15, miss; F14, goal;\n";

// The players are loaded in the member initializer, before the body replaces the reports and box
// scores. Game 1 carries no (SO) and no section, so it is neither counted nor listed as not
// counted.
struct Settled {
  League league;
  PlayerRegistry players = load_players(league.players);
  Settled() {
    league.reports = League::report(1, "Riverton 2 , Lakeside 3", 'F', 'S') +
                     League::report(2, "Riverton. 3 , Lakeside 2 (SO)", 'F', 'S') +
                     League::report(3, "Lakeside 1 , Riverton 2 (SO)", 'S', 'F');
    league.boxscores =
        League::box(1) + League::box(2) + kGame2Section + League::box(3) + kGame3Section;
  }
  ShootoutRecord read() const {
    return read_shootout_record(league.reports, league.boxscores, league.schedule, players);
  }
};

// Riverton scored 2 goals in game 2 and 1 in game 3, so it has 3 for and 1 against, the reverse of
// Lakeside.
TEST(ShootoutRecord, CountsTeamsShootersAndGoaliesInTheirOrder) {
  const Settled s;
  const ShootoutRecord r = s.read();
  EXPECT_TRUE(r.not_counted.empty());

  std::vector<std::tuple<std::string, int, int, int, int, int>> teams;
  for (const TeamShootouts& t : r.teams) {
    teams.emplace_back(t.team, t.shootouts, t.won, t.lost, t.goals_for, t.goals_against);
  }
  EXPECT_EQ(teams, (decltype(teams){{"Riverton", 2, 2, 0, 3, 1}, {"Lakeside", 2, 0, 2, 1, 3}}));

  // By goals, then percentage, then fewer attempts, then name.
  std::vector<std::tuple<std::string, std::string, int, int>> shooters;
  // F14 leads with 1 of 1. F15, F17 and S17 all have 1 of 2, so names settle their order. S14 (0
  // of 1) comes before F16 (0 of 2) because it has fewer attempts, and F16, S15 and S16 follow by
  // name.
  for (const ShooterShootouts& p : r.shooters) {
    shooters.emplace_back(p.name, p.team, p.attempts, p.goals);
  }
  EXPECT_EQ(shooters, (decltype(shooters){{"F14", "Riverton", 1, 1},
                                          {"F15", "Riverton", 2, 1},
                                          {"F17", "Riverton", 2, 1},
                                          {"S17", "Lakeside", 2, 1},
                                          {"S14", "Lakeside", 1, 0},
                                          {"F16", "Riverton", 2, 0},
                                          {"S15", "Lakeside", 2, 0},
                                          {"S16", "Lakeside", 2, 0}}));

  // Each team's shooters face the other team's first goalie line: GA is
  // Riverton's both times, GB Lakeside's.
  std::vector<std::tuple<std::string, std::string, int, int>> goalies;
  // GA faced 3 Lakeside shots in game 2 and 4 in game 3 and let in 1, so 7 shots and 6 saves. GB
  // faced 7 and let in 2 plus 1, so 4 saves.
  for (const GoalieShootouts& g : r.goalies) goalies.emplace_back(g.name, g.team, g.shots, g.saves);
  EXPECT_EQ(goalies, (decltype(goalies){{"GA", "Riverton", 7, 6}, {"GB", "Lakeside", 7, 4}}));

  // Games keep schedule order: game 2 is dated month 1, day 20. The win line and shot sequence are
  // held without their line ends, and the sequence drops the "Riverton -  " prefix.
  ASSERT_EQ(r.games.size(), 2u);
  EXPECT_EQ(std::tie(r.games[0].game_number, r.games[0].month, r.games[0].day, r.games[0].year),
            std::make_tuple(2, 1, 20, 2026));
  EXPECT_EQ(r.games[1].first_team, "Lakeside");
  EXPECT_EQ(r.games[1].win_line, "Riverton win 1-0");
  EXPECT_EQ(r.games[1].second_sequence, "F17, miss; F16, miss; F15, miss; F14, goal;");
  EXPECT_EQ(std::tie(r.last_month, r.last_day, r.last_year), std::make_tuple(7, 3, 2026));
}

// Only the first occurrence is replaced; a `from` that is absent is reported through the
// expectation.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// `damage` edits a settled league, and `reason` is the exact text expected for game 2.
struct Uncounted {
  const char* name;
  void (*damage)(League&);
  const char* reason;
};
void PrintTo(const Uncounted& c, std::ostream* os) { *os << c.name; }

class NotCounted : public ::testing::TestWithParam<Uncounted> {};

// Game 2 is damaged; game 3 is still counted.
TEST_P(NotCounted, IsListedWithItsReasonAndTheRestCounts) {
  // Game 3 still counts, so both teams keep a tally line.
  Settled s;
  GetParam().damage(s.league);
  const ShootoutRecord r = s.read();
  ASSERT_EQ(r.not_counted.size(), 1u);
  EXPECT_EQ(r.not_counted[0].game_number, 2);
  EXPECT_EQ(r.not_counted[0].reason, GetParam().reason);
  ASSERT_EQ(r.games.size(), 1u);
  EXPECT_EQ(r.games[0].game_number, 3);
  EXPECT_EQ(r.teams.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, NotCounted,
    ::testing::Values(
        Uncounted{"SectionWithoutShootoutMark",
                  [](League& l) {
                    // The report loses (SO) and reads as a 2-2 tie.
                    l.reports = replaced(l.reports, "3 , Lakeside 2 (SO)", "2 , Lakeside 2");
                  },
                  "its box score holds a shootout section, but its report's score line has no "
                  "(SO)"},
        Uncounted{"SectionWithoutReport",
                  [](League& l) {
                    // The reports now skip game 2, while its box score still holds the section.
                    l.reports = League::report(1, "Riverton 2 , Lakeside 3", 'F', 'S') +
                                League::report(3, "Lakeside 1 , Riverton 2 (SO)", 'S', 'F');
                  },
                  "its box score holds a shootout section, but reports.lgs has no report of it"},
        Uncounted{"ShootoutMarkWithoutSection",
                  [](League& l) { l.boxscores = replaced(l.boxscores, kGame2Section, ""); },
                  "its report's score line carries (SO), but its box score holds no shootout "
                  "section"},
        Uncounted{"TwoSections",
                  [](League& l) {
                    // A doubled section makes two sections, and the reason gives the count.
                    l.boxscores =
                        replaced(l.boxscores, kGame2Section, kGame2Section + kGame2Section);
                  },
                  "its box score holds 2 shootout sections"},
        Uncounted{"SectionCutShortByTheNextHeader",
                  [](League& l) {
                    // The section stops after its win line, and game 3's header follows.
                    l.boxscores = replaced(l.boxscores, kGame2Section,
                                           "Shootout\n--------\nRiverton win 2-1\n");
                  },
                  "its shootout section is cut short"},
        Uncounted{"HandEditedWinLine",
                  [](League& l) {
                    // The shot logs still hold 2 goals to 1, so the hand-edited 3-1 disagrees.
                    l.boxscores = replaced(l.boxscores, "Riverton win 2-1", "Riverton win 3-1");
                  },
                  "its shot logs hold 2 and 1 goals, but its win line says 3-1"},
        Uncounted{"NoScheduleEntry",
                  [](League& l) { l.schedule = replaced(l.schedule, "20 1 2026 1 2\n", "20 x\n"); },
                  "schedule.lgs has no readable entry for it"}),
    [](const auto& info) { return info.param.name; });

// The file ends inside the first shot log. With the only game set aside, nothing is tallied.
TEST(ShootoutRecord, SectionCutShortByTheEndOfTheFileIsNotCounted) {
  Settled s;
  s.league.boxscores = League::box(2) + "Shootout\n--------\nRiverton win 2-1\nRiverton -  F17";
  s.league.reports = League::report(2, "Riverton. 3 , Lakeside 2 (SO)", 'F', 'S');
  const ShootoutRecord r = s.read();
  ASSERT_EQ(r.not_counted.size(), 1u);
  EXPECT_EQ(r.not_counted[0].reason, "its shootout section is cut short");
  EXPECT_TRUE(r.games.empty());
  EXPECT_TRUE(r.teams.empty());
}

// Rates are in tenths of a percent, rounded half up: 1/3 is 33.33% and gives 333, and 1/16 is
// 6.25% and gives 63. A whole of 0 gives -1 rather than a rate.
TEST(ShootoutRecord, PercentagesAreTenthsRoundedHalfUp) {
  const std::tuple<int, int, int> cases[] = {{1, 3, 333},  {2, 3, 667}, {1, 8, 125}, {1, 16, 63},
                                             {3, 3, 1000}, {0, 5, 0},   {0, 0, -1}};
  for (const auto& [part, whole, tenths] : cases) {
    EXPECT_EQ(tenths_of_percent(part, whole), tenths) << part << "/" << whole;
  }
}

// Leaders are named by rate among those who reach the bar, a quarter of the
// most by anyone and never fewer than 3: counting saves would reward the
// goalie who lets in the most.
TEST(ShootoutRecord, LeadersAreNamedByRateAmongThoseWhoReachTheBar) {
  // The bar is the largest attempts or shots count divided by 4, rounded up, and never below 3.
  // With 14 shots the bar is 4, so Sure at 5 of 5 beats Busy at 6 of 14. With 281 attempts the bar
  // is 71, so Few at 70 is left out and Enough (60 of 71) beats Most (167 of 281). Equal rates go
  // to the one with more tries, and with no goalies the bar stays 3 and no goalie leads.
  const struct {
    const char* name;
    std::vector<ShooterShootouts> shooters;  // name, team, attempts, goals
    std::vector<GoalieShootouts> goalies;    // name, team, shots, saves
    const char* shooter;                     // the leader, or "" for none
    const char* goalie;
    std::int32_t shooter_bar, goalie_bar;
  } cases[] = {
      {"SavesAgainstRate",
       {{"A", "T", 3, 1}},
       {{"Busy", "T", 14, 6}, {"Sure", "U", 5, 5}},
       "A",
       "Sure",
       3,
       4},
      {"FewTriesAreNotEnough",
       {{"Once", "T", 1, 1}, {"Steady", "U", 12, 5}, {"Short", "U", 2, 2}},
       {{"G", "T", 2, 2}},
       "Steady",
       "",
       3,
       3},
      {"MoreAttemptsBreakATie",
       {{"Half", "T", 4, 2}, {"AlsoHalf", "U", 6, 3}},
       {{"G", "T", 8, 4}, {"H", "U", 4, 2}},
       "AlsoHalf",
       "G",
       3,
       3},
      {"BarIsAQuarterRoundedUp",
       {{"Most", "T", 281, 167}, {"Few", "U", 70, 60}, {"Enough", "U", 71, 60}},
       {},
       "Enough",
       "",
       71,
       3},
  };
  for (const auto& c : cases) {
    ShootoutRecord record;
    record.shooters = c.shooters;
    record.goalies = c.goalies;
    const Leaders leaders = leaders_of(record);
    // A missing leader compares as "", which matches the cases that have none.
    EXPECT_EQ(leaders.shooter ? std::string(leaders.shooter->name) : "", c.shooter) << c.name;
    EXPECT_EQ(leaders.goalie ? std::string(leaders.goalie->name) : "", c.goalie) << c.name;
    EXPECT_EQ(leaders.shooter_bar, c.shooter_bar) << c.name;
    EXPECT_EQ(leaders.goalie_bar, c.goalie_bar) << c.name;
  }
}

}  // namespace
}  // namespace shootout
