/*
 * Builds a team's shooting order: each skater's score is its rating sum plus draw() % 20, the
 * first skater of the highest sum is remembered, and the takers are sorted by falling score.
 */
#include "shootout/shooter_order.h"

#include <algorithm>

namespace shootout {

ShootingOrder::ShootingOrder(const PlayerRegistry& registry,
                             const std::array<std::int32_t, kTakers>& skaters,
                             RandomSource& random) {
  for (std::size_t i = 0; i < kTakers; ++i) {
    const Player& player = registry.player_table.at(static_cast<std::size_t>(skaters[i]));
    const std::int64_t value = std::int64_t{player.rating1} + player.rating2;
    if (best_ == nullptr || value > std::int64_t{best_->rating1} + best_->rating2) best_ = &player;
    takers_[i] = {&player, value + random.draw() % 20};
  }
  // The stable sort keeps takers of equal score in roster order.
  std::stable_sort(takers_.begin(), takers_.end(), [](const ShotTaker& a, const ShotTaker& b) {
    return a.order_score > b.order_score;
  });
}

}  // namespace shootout
