#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/random_source.h"
#include "season/player_registry.h"

namespace shootout {

struct ShotTaker {
  const Player* player = nullptr;
  std::int64_t order_score = 0;  // ratings plus a bonus of 0 to 19
};

// A team's eighteen takers by falling score, takers of the same score in
// roster order, so that a seed always gives the same order. The order is
// worked out only as far as it is asked for: a usual shootout takes a few
// of the eighteen.
class ShootingOrder {
 public:
  static constexpr std::size_t kTakers = 18;

  // One draw per skater, in roster order. Every index must name a player of
  // the registry.
  ShootingOrder(const PlayerRegistry& registry, const std::array<std::int32_t, kTakers>& skaters,
                RandomSource& random);

  // The taker at `position`, from 0 to 17.
  ShotTaker taker(std::size_t position);
  // A taker of the highest rating sum (rating1 + rating2): of all takers,
  // the one with the best chance against any goalie.
  const Player& best_shooter() const { return *best_; }

 private:
  struct Taker {
    ShotTaker shot_taker;
    std::size_t roster_place;
  };

  // The takers, the first `ordered_` of them in their places in the order,
  // the rest in no order.
  std::array<Taker, kTakers> takers_;
  std::size_t ordered_ = 0;
  const Player* best_ = nullptr;
};

}  // namespace shootout
