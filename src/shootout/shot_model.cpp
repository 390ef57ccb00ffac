/*
 * Turns ratings into a scoring chance and settles one shootout attempt with it. Each side's value
 * goes through a table of bands to a part. The goalie's value is the sum of its two ratings and
 * the shooter's is their mean. The two parts add up to a percent threshold, which shot_succeeds
 * compares with one draw.
 */
#include "shootout/shot_model.h"

#include <algorithm>
#include <array>
#include <utility>

namespace shootout {

namespace {

// (lowest value of the band, part), from the highest band down; values below
// the last band take the part after it.
template <std::size_t N>
constexpr int band_part(const std::array<std::pair<int, int>, N>& bands, int below,
                        std::int64_t value) {
  // The first band whose lowest value the value reaches wins, so the bands must run from the
  // highest down. For example, a goalie value of 185 passes 191 and 187 and stops at 184, giving
  // 21.
  for (const auto& band : bands) {
    if (value >= band.first) return band.second;
  }
  return below;
}

constexpr std::array<std::pair<int, int>, 14> kGoalieBands{{
    {191, 17},
    {187, 19},
    {184, 21},
    {181, 23},
    {176, 26},
    {171, 30},
    {166, 34},
    {161, 37},
    {156, 40},
    {151, 44},
    {141, 50},
    {131, 53},
    {121, 57},
    {111, 59},
}};

constexpr std::array<std::pair<int, int>, 14> kShooterBands{{
    {99, 18},
    {96, 14},
    {93, 12},
    {91, 10},
    {86, 7},
    {81, 6},
    {76, 4},
    {71, 2},
    {66, 1},
    {61, -2},
    {56, -5},
    {51, -7},
    {41, -12},
    {31, -16},
}};

static_assert(std::is_sorted(kShooterBands.begin(), kShooterBands.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; }),
              "a shooter's part never falls as the value rises");

}  // namespace

int goalie_part(std::int64_t goalie_value) { return band_part(kGoalieBands, 60, goalie_value); }

int shooter_part(std::int64_t shooter_value) {
  return band_part(kShooterBands, -17, shooter_value);
}

int goalie_part(const Player& goalie) {
  // 64-bit sums: ratings anywhere in the 32-bit range cannot overflow.
  return goalie_part(std::int64_t{goalie.rating1} + goalie.rating2);
}

int shot_threshold(const Player& shooter, int goalie_part) {
  // Ratings 90 and 92 give a shooter value of 91 and a part of 10; against a goalie part of 21,
  // the threshold is 31.
  return goalie_part + shooter_part((std::int64_t{shooter.rating1} + shooter.rating2) / 2);
}

int shot_threshold(const Player& shooter, const Player& goalie) {
  return shot_threshold(shooter, goalie_part(goalie));
}

bool shot_succeeds(int threshold, RandomSource& random) { return random.draw() % 100 < threshold; }

}  // namespace shootout
