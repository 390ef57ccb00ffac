#include "base/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>

namespace shootout {
namespace {

// A seed must settle a season the same way in every version: these draws
// are the low 15 bits of the Mersenne twister (MT19937) seeded with the
// seed's two halves folded together, before and after it makes its next
// 624 words.
TEST(SeededRandomSource, DrawsTheSameNumbersForASeedInEveryVersion) {
  struct Case {
    std::uint64_t seed;
    std::map<int, int> draws;  // draw number, from 0: value
  };
  const Case cases[] = {
      {0, {{0, 2732}, {1, 10799}, {2, 9845}, {623, 7396}, {624, 3898}, {2999, 18725}}},
      {0x123456789ABCDEF0u,
       {{0, 31551}, {1, 21313}, {2, 29310}, {623, 31865}, {624, 5670}, {2999, 13197}}},
  };
  for (const Case& c : cases) {
    SeededRandomSource source(c.seed);
    for (int i = 0; i <= c.draws.rbegin()->first; ++i) {
      const int draw = source.draw();
      ASSERT_GE(draw, 0);
      ASSERT_LE(draw, RandomSource::kMax);
      if (c.draws.contains(i)) {
        EXPECT_EQ(draw, c.draws.at(i)) << "seed " << c.seed << ", draw " << i;
      }
    }
  }
}

}  // namespace
}  // namespace shootout
