#include "shootout/shooter_order.h"

namespace shootout {

int compare_shooters(const ShotTaker& a, const ShotTaker& b) {
  if (a.order_score == b.order_score) return 0;
  return a.order_score > b.order_score ? -1 : 1;
}

ShootingOrder order_shooters(const PlayerRegistry& registry,
                             const std::array<std::int32_t, 18>& skaters, RandomSource& random) {
  ShootingOrder order;
  for (std::size_t i = 0; i < skaters.size(); ++i) {
    const Player& player = registry.player_table.at(static_cast<std::size_t>(skaters[i]));
    const int bonus = random.draw() % 20;
    order[i] = ShotTaker{player.index, std::int64_t{bonus} + player.rating1 + player.rating2};
  }
  // A stable order, so that a seed always gives the same order: takers of
  // the same score keep their roster order. Insertion sort: eighteen takers
  // need no buffer.
  for (std::size_t i = 1; i < order.size(); ++i) {
    const ShotTaker taker = order[i];
    std::size_t at = i;
    for (; at > 0 && compare_shooters(taker, order[at - 1]) < 0; --at) order[at] = order[at - 1];
    order[at] = taker;
  }
  return order;
}

}  // namespace shootout
