#include "shootout/shooting_order.h"

namespace shootout {

namespace {

// Below every score: two 32-bit ratings add up to at least -2^32.
constexpr std::int64_t kBelowScores = -(std::int64_t{1} << 33);
constexpr unsigned kPlaceBits = 5;
constexpr std::uint64_t kPlaceMask = (std::uint64_t{1} << kPlaceBits) - 1;
static_assert(ShootingOrder::kTakers <= kPlaceMask);

}  // namespace

ShootingOrder::ShootingOrder(const PlayerRegistry& registry,
                             const std::array<std::int32_t, kTakers>& skaters,
                             RandomSource& random) {
  std::int64_t best_value = 0;
  for (std::size_t i = 0; i < kTakers; ++i) {
    const Player& player = registry.player_table.at(static_cast<std::size_t>(skaters[i]));
    players_[i] = &player;
    const std::int64_t value = std::int64_t{player.rating1} + player.rating2;
    if (i == 0 || value > best_value) {
      best_ = &player;
      best_value = value;
    }
    // A draw is never negative: its bonus is its remainder by 20.
    const std::int64_t score = static_cast<unsigned>(random.draw()) % 20u + value - kBelowScores;
    keys_[i] = static_cast<std::uint64_t>(score) << kPlaceBits | (kPlaceMask - i);
  }
}

ShotTaker ShootingOrder::taker(std::size_t position) {
  // Picks the largest key left for each place up to `position`.
  for (; ordered_ <= position; ++ordered_) {
    std::size_t best = ordered_;
    std::uint64_t best_key = keys_[best];
    for (std::size_t i = ordered_ + 1; i < kTakers; ++i) {
      if (keys_[i] > best_key) {
        best = i;
        best_key = keys_[i];
      }
    }
    keys_[best] = keys_[ordered_];
    keys_[ordered_] = best_key;
  }
  const std::uint64_t key = keys_[position];
  return {players_[kPlaceMask - (key & kPlaceMask)],
          static_cast<std::int64_t>(key >> kPlaceBits) + kBelowScores};
}

}  // namespace shootout
