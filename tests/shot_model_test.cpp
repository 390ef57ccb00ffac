/*
 * Tests the shot model. goalie_part and shooter_part map a value to a part through banded tables,
 * and shot_threshold adds the two parts. shot_succeeds takes one draw per shot and scores when
 * that draw modulo 100 is below the threshold.
 */
#include "shootout/shot_model.h"

#include <gtest/gtest.h>

#include "scripted_random.h"

namespace shootout {
namespace {

// An input value and the part expected for it; the rows sit on both edges of every band, from
// highest to lowest.
struct Band {
  std::int64_t value;
  int part;
};

TEST(ShotModel, GoalieTableAtEveryBandEdge) {
  const Band bands[] = {
      {1000, 17}, {191, 17}, {190, 19}, {187, 19}, {186, 21}, {184, 21}, {183, 23}, {181, 23},
      {180, 26},  {176, 26}, {175, 30}, {171, 30}, {170, 34}, {166, 34}, {165, 37}, {161, 37},
      {160, 40},  {156, 40}, {155, 44}, {151, 44}, {150, 50}, {141, 50}, {140, 53}, {131, 53},
      {130, 57},  {121, 57}, {120, 59}, {111, 59}, {110, 60}, {0, 60},   {-50, 60},
  };
  // Every value above 191 gives 17, and 110 and below give 60, negatives included.
  for (const Band& b : bands) EXPECT_EQ(goalie_part(b.value), b.part) << b.value;
}

TEST(ShotModel, ShooterTableAtEveryBandEdge) {
  const Band bands[] = {
      {500, 18}, {99, 18},  {98, 14},  {96, 14},  {95, 12},  {93, 12}, {92, 10},  {91, 10},
      {90, 7},   {86, 7},   {85, 6},   {81, 6},   {80, 4},   {76, 4},  {75, 2},   {71, 2},
      {70, 1},   {66, 1},   {65, -2},  {61, -2},  {60, -5},  {56, -5}, {55, -7},  {51, -7},
      {50, -12}, {41, -12}, {40, -16}, {31, -16}, {30, -17}, {0, -17}, {-9, -17},
  };
  for (const Band& b : bands) EXPECT_EQ(shooter_part(b.value), b.part) << b.value;
}

Player rated(std::int32_t r1, std::int32_t r2) { return Player{0, "x", r1, r2}; }

// Worked example for rated(80, 90) against rated(85, 90): the shooter sum 170 is halved to 85,
// which gives part 6, and the goalie sum 175 gives 30, so the threshold is 36. The last row shows
// that sums beyond 32 bits still land in the end bands, 18 + 60.
TEST(ShotModel, ThresholdHalvesShooterSumButNotGoalieSum) {
  EXPECT_EQ(shot_threshold(rated(80, 90), rated(85, 90)), 36);  // 6 + 30
  EXPECT_EQ(shot_threshold(rated(99, 98), rated(55, 55)), 74);  // 14 + 60
  EXPECT_EQ(shot_threshold(rated(61, 0), rated(100, 100)), 0);  // -17 + 17
  EXPECT_EQ(shot_threshold(rated(62, 0), rated(100, 100)), 1);  // -16 + 17
  EXPECT_EQ(shot_threshold(rated(INT32_MAX, INT32_MAX), rated(INT32_MIN, INT32_MIN)), 78);
}

TEST(ShotModel, ScoresBelowThresholdWithOneDrawEach) {
  const Player shooter = rated(99, 99), goalie = rated(50, 50);  // threshold 78
  // With threshold 78: 77 scores, 78 misses, and 177, 32767 and 100 reduce to 77, 67 and 0, which
  // all score.
  ScriptedRandom random({77, 78, 177, 32767, 100});
  EXPECT_TRUE(shot_succeeds(shot_threshold(shooter, goalie), random));
  EXPECT_FALSE(shot_succeeds(shot_threshold(shooter, goalie), random));
  EXPECT_TRUE(shot_succeeds(shot_threshold(shooter, goalie), random));  // 177 % 100
  EXPECT_TRUE(shot_succeeds(shot_threshold(shooter, goalie), random));  // 67
  EXPECT_TRUE(shot_succeeds(shot_threshold(shooter, goalie), random));  // 0
  EXPECT_EQ(random.used(), 5u);
}

// Ratings of 30 give part -17 against 17, so the threshold is 0; even a draw of 0 is not below it,
// and the draw is still used.
TEST(ShotModel, ThresholdZeroNeverScores) {
  ScriptedRandom random({0});
  EXPECT_FALSE(shot_succeeds(shot_threshold(rated(30, 30), rated(100, 100)), random));
  EXPECT_EQ(random.used(), 1u);
}

}  // namespace
}  // namespace shootout
