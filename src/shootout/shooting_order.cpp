#include "shootout/shooting_order.h"

#include <algorithm>

namespace shootout {

ShootingOrder::ShootingOrder(const PlayerRegistry& registry,
                             const std::array<std::int32_t, kTakers>& skaters,
                             RandomSource& random) {
  std::int64_t best_value = 0;
  for (std::size_t i = 0; i < kTakers; ++i) {
    const Player& player = registry.player_table.at(static_cast<std::size_t>(skaters[i]));
    // 64-bit sums: ratings anywhere in the 32-bit range cannot overflow.
    const std::int64_t value = std::int64_t{player.rating1} + player.rating2;
    if (i == 0 || value > best_value) {
      best_ = &player;
      best_value = value;
    }
    takers_[i] = {{&player, value + random.draw() % 20}, i};
  }
}

ShotTaker ShootingOrder::taker(std::size_t position) {
  // Each place up to `position` takes the first of the takers left: the
  // highest score, of equal scores the earliest in the roster.
  const auto first = [](const Taker& a, const Taker& b) {
    if (a.shot_taker.order_score != b.shot_taker.order_score) {
      return a.shot_taker.order_score > b.shot_taker.order_score;
    }
    return a.roster_place < b.roster_place;
  };
  for (; ordered_ <= position && ordered_ < kTakers; ++ordered_) {
    const auto place = takers_.begin() + static_cast<std::ptrdiff_t>(ordered_);
    std::iter_swap(place, std::min_element(place, takers_.end(), first));
  }
  return takers_.at(position).shot_taker;
}

}  // namespace shootout
