#pragma once

#include <cstdint>

#include "base/random_source.h"
#include "season/player_registry.h"

namespace shootout {

// The goalie's share of the scoring chance, falling as the goalie value
// (rating1 + rating2) rises.
int goalie_part(std::int64_t goalie_value);
// The shooter's share, rising with the shooter value ((rating1 + rating2) / 2);
// it never falls as the value rises.
int shooter_part(std::int64_t shooter_value);

// The goalie's part by its ratings: the same in every attempt on it.
int goalie_part(const Player& goalie);

// The chance in percent (0 to 78) that the shooter scores on a goalie of
// the given part, or on the goalie.
int shot_threshold(const Player& shooter, int goalie_part);
int shot_threshold(const Player& shooter, const Player& goalie);

// Decides one attempt with one draw: a goal when the draw modulo 100 is
// below the threshold (shot_threshold of the shooter and the goalie).
bool shot_succeeds(int threshold, RandomSource& random);

}  // namespace shootout
