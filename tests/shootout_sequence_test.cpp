#include "shootout/shootout_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "failure_matchers.h"
#include "scripted_random.h"
#include "shootout/shooting_order.h"

namespace shootout {
namespace {

constexpr int kGoal = 0;   // draw that scores on any threshold above 0
constexpr int kMiss = 99;  // draw that misses on any threshold (at most 78)

// Players 0-17 are the first team's skaters "F0".."F17", 18-35 the second
// team's "S0".."S17", 36 and 37 the goalies. With every skater rated the
// same and no bonus, each team shoots in roster order.
struct Game {
  PlayerRegistry players;
  TieGame game;

  explicit Game(std::int32_t skater_rating = 99, std::int32_t goalie_rating = 50) {
    for (int i = 0; i < 36; ++i) {
      players.player_table.push_back(
          {i, std::string(i < 18 ? "F" : "S").append(std::to_string(i % 18)), skater_rating,
           skater_rating});
    }
    players.player_table.push_back({36, "GF", goalie_rating, goalie_rating});
    players.player_table.push_back({37, "GS", goalie_rating, goalie_rating});
    game.first_team_name = "Riverton";
    game.second_team_name = "Lakeside";
    game.first_team_goalies = {36, 0};
    game.second_team_goalies = {37, 1};
    for (int i = 0; i < 18; ++i) {
      game.first_team_skaters[static_cast<std::size_t>(i)] = i;
      game.second_team_skaters[static_cast<std::size_t>(i)] = 18 + i;
    }
  }

  // The shootout with the attempts' draws from `random`.
  ShootoutResult play(ScriptedRandom& random) {
    ScriptedRandom no_bonus(std::vector<int>(36, 0));
    ShootingOrder first(players, game.first_team_skaters, no_bonus);
    ShootingOrder second(players, game.second_team_skaters, no_bonus);
    return play_shootout(game, first, second, players, random);
  }
};

// The format stated independently: three rounds, first team first, over as
// soon as one side cannot be caught with the attempts left in the three
// rounds; then full sudden-death rounds until a round leaves them unequal.
// Returns the winner once the attempts given end the shootout exactly at the
// last one, or none when they do not.
std::optional<Side> best_of_three(const std::vector<bool>& goals) {
  int a = 0, b = 0;
  for (std::size_t i = 0; i < goals.size(); ++i) {
    const bool first_shoots = i % 2 == 0;
    const int round = static_cast<int>(i / 2) + 1;
    (first_shoots ? a : b) += goals[i] ? 1 : 0;
    bool over;
    if (round <= 3) {
      const int left_a = 3 - round;
      const int left_b = 3 - round + (first_shoots ? 1 : 0);
      over = a > b + left_b || b > a + left_a;
    } else {
      over = !first_shoots && a != b;
    }
    if (over) {
      if (i + 1 != goals.size()) return std::nullopt;
      return a > b ? Side::first : Side::second;
    }
  }
  return std::nullopt;
}

TEST(ShootoutSequence, StopRulesMatchBestOfThreeForEverySequence) {
  int complete = 0;
  for (int length = 1; length <= 14; ++length) {
    for (int bits = 0; bits < (1 << length); ++bits) {
      std::vector<bool> goals;
      std::vector<int> draws;
      for (int i = 0; i < length; ++i) {
        goals.push_back((bits >> i) & 1);
        draws.push_back(goals.back() ? kGoal : kMiss);
      }
      const std::optional<Side> expected = best_of_three(goals);
      if (!expected) continue;
      ++complete;
      Game g;
      ScriptedRandom random(draws);
      const ShootoutResult r = g.play(random);
      EXPECT_EQ(random.used(), draws.size()) << "sequence " << bits << "/" << length;
      EXPECT_EQ(r.winner, *expected) << "sequence " << bits << "/" << length;
    }
  }
  EXPECT_GT(complete, 100);  // the enumeration reached sudden death
}

// Whole shootouts, attempt by attempt: the winner, the win line and both
// shooting lines.
TEST(ShootoutSequence, PlaysToTheWinnerAndWritesItsLines) {
  const struct {
    const char* name;
    std::vector<int> draws;
    Side winner;
    const char *win_line, *first, *second;
  } cases[] = {
      {"first team 2-0 after round two",
       {kGoal, kMiss, kGoal, kMiss},
       Side::first,
       "Riverton win 2-0\n",
       "Riverton -  F0, goal; F1, goal;\n",
       "Lakeside -  S0, miss; S1, miss;\n"},
      // The second team scores in round 1 only; the first misses round 3:
      // 0-1, and the second team's third attempt is not taken.
      {"second team caught after round three's first attempt",
       {kMiss, kGoal, kMiss, kMiss, kMiss},
       Side::second,
       "Lakeside win 1-0\n",
       "Riverton -  F0, miss; F1, miss; F2, miss;\n",
       "Lakeside -  S0, goal; S1, miss;\n"},
  };
  for (const auto& c : cases) {
    Game g;
    ScriptedRandom random(c.draws);
    const ShootoutResult r = g.play(random);
    EXPECT_EQ(r.winner, c.winner) << c.name;
    EXPECT_EQ(r.win_line, c.win_line) << c.name;
    EXPECT_EQ(r.first_shot_log_line, c.first) << c.name;
    EXPECT_EQ(r.second_shot_log_line, c.second) << c.name;
  }
}

TEST(ShootoutSequence, WinnersGoalsComeFirstInWinLine) {
  Game g;
  // 1-1, 1-2, 2-3 after three rounds.
  ScriptedRandom random({kGoal, kGoal, kMiss, kGoal, kGoal, kGoal});
  EXPECT_EQ(g.play(random).win_line, "Lakeside win 3-2\n");
}

TEST(ShootoutSequence, RoundNineteenUsesThePositionZeroShootersAgain) {
  Game g;
  std::vector<int> draws(36, kMiss);  // 18 scoreless rounds
  draws.push_back(kGoal);
  draws.push_back(kMiss);
  ScriptedRandom random(draws);
  const ShootoutResult r = g.play(random);
  EXPECT_EQ(r.win_line, "Riverton win 1-0\n");
  EXPECT_TRUE(r.first_shot_log_line.ends_with(" F17, miss; F0, goal;\n"));
  EXPECT_TRUE(r.second_shot_log_line.ends_with(" S17, miss; S0, miss;\n"));
}

TEST(ShootoutSequence, LongLogsAndNamesAreWrittenWhole) {
  Game g;
  for (Player& p : g.players.player_table) p.name += std::string(300, 'n');
  g.game.first_team_name = std::string(500, 'R');
  std::vector<int> draws(200, kMiss);
  draws.push_back(kGoal);
  draws.push_back(kMiss);
  ScriptedRandom random(draws);
  const ShootoutResult r = g.play(random);
  EXPECT_EQ(r.win_line, std::string(500, 'R') + " win 1-0\n");
  EXPECT_GT(r.first_shot_log_line.size(), 30000u);
  EXPECT_EQ(std::count(r.first_shot_log_line.begin(), r.first_shot_log_line.end(), ';'), 101);
  EXPECT_TRUE(r.first_shot_log_line.ends_with(std::string(300, 'n') + ", goal;\n"));
}

TEST(ShootoutSequence, NoAttemptCanScoreIsUnresolvedWithoutDrawing) {
  Game g(/*skater_rating=*/30, /*goalie_rating=*/100);
  ScriptedRandom random({});
  const RunFailure f = expect_failure([&] { g.play(random); });
  EXPECT_EQ(f.kind(), FailureKind::shootout_unresolved);
  EXPECT_EQ(random.used(), 0u);
}

TEST(ShootoutSequence, OneSideAbleToScoreStillEnds) {
  Game g(/*skater_rating=*/30, /*goalie_rating=*/100);
  g.players.player_table[5].rating1 = 99;  // F5 can score, and shoots first
  g.players.player_table[5].rating2 = 99;
  std::vector<int> draws(2 * 18, kMiss);
  draws.push_back(kGoal);  // F5 scores in round 19
  draws.push_back(kMiss);
  ScriptedRandom random(draws);
  EXPECT_EQ(g.play(random).win_line, "Riverton win 1-0\n");
}

TEST(ShootingOrder, DrawsInRosterOrderAndSortsByScore) {
  PlayerRegistry players;
  for (int i = 0; i < 18; ++i) players.player_table.push_back({i, "P", 50, 50});
  players.player_table[3].rating1 = 70;  // sum 120: always first
  players.player_table[7].rating1 = 69;  // sum 119: level at best
  std::array<std::int32_t, 18> roster;
  for (int i = 0; i < 18; ++i) roster[i] = i;
  std::vector<int> draws(18, 0);
  draws[7] = 19;       // 119 + 19 = 138 beats 120 + 0
  draws[12] = 20 + 5;  // bonus 5 (draw modulo 20)
  ScriptedRandom random(draws);
  ShootingOrder order(players, roster, random);
  EXPECT_EQ(random.used(), 18u);
  // Asked out of turn, a later place is the same as in turn.
  EXPECT_EQ(order.taker(2).player->index, 12);
  EXPECT_EQ(order.taker(2).order_score, 105);
  EXPECT_EQ(order.taker(0).player->index, 7);
  EXPECT_EQ(order.taker(0).order_score, 138);
  EXPECT_EQ(order.taker(1).player->index, 3);
  for (std::size_t i = 1; i < ShootingOrder::kTakers; ++i) {
    EXPECT_GE(order.taker(i - 1).order_score, order.taker(i).order_score);
  }
  EXPECT_EQ(order.best_shooter().index, 3);
}

// Takers of equal score keep their roster order, also with ratings at the
// ends of their range, whose sums need more than 32 bits.
TEST(ShootingOrder, EqualScoresKeepRosterOrder) {
  for (const std::int32_t rating : {50, INT32_MAX, INT32_MIN}) {
    PlayerRegistry players;
    for (int i = 0; i < 18; ++i) players.player_table.push_back({i, "P", rating, rating});
    std::array<std::int32_t, 18> roster;
    for (int i = 0; i < 18; ++i) roster[i] = (i * 5) % 18;  // every player, shuffled
    std::vector<int> draws(18, 40);                         // bonus 0 each
    draws[9] = 1;                                           // the tenth goes first
    ScriptedRandom random(draws);
    ShootingOrder order(players, roster, random);
    EXPECT_EQ(order.taker(0).player->index, roster[9]) << rating;
    EXPECT_EQ(order.taker(0).order_score, 2 * std::int64_t{rating} + 1) << rating;
    for (int i = 1, from = 0; i < 18; ++i, ++from) {
      if (from == 9) ++from;
      EXPECT_EQ(order.taker(static_cast<std::size_t>(i)).player->index,
                roster[static_cast<std::size_t>(from)])
          << rating << " place " << i;
    }
  }
}

TEST(ShootingOrder, PlayerListedTwiceGetsTwoEntries) {
  PlayerRegistry players;
  for (int i = 0; i < 18; ++i) players.player_table.push_back({i, "P", 10, 10});
  std::array<std::int32_t, 18> roster{};
  roster.fill(1);
  roster[0] = 0;
  ScriptedRandom random(std::vector<int>(18, 0));
  ShootingOrder order(players, roster, random);
  int ones = 0;
  for (std::size_t i = 0; i < ShootingOrder::kTakers; ++i)
    ones += order.taker(i).player->index == 1;
  EXPECT_EQ(ones, 17);
}

}  // namespace
}  // namespace shootout
