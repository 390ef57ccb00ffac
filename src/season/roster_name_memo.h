#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "season/player_registry.h"

namespace shootout {

// find_player's answers by the untrimmed text of a roster's name field. A
// season's rosters name the same players again and again, each padded the
// same way, so each distinct field is trimmed, hashed and looked up once;
// a field seen before costs a few word compares.
class RosterNameMemo {
 public:
  // The longest field remembered; a longer text is looked up every time.
  static constexpr std::size_t kMaxField = 24;

  explicit RosterNameMemo(const PlayerRegistry& registry);

  // find_player(registry, field).
  std::int32_t find(std::string_view field);

 private:
  struct Slot {
    std::uint64_t words[3];  // the field's bytes, zero after its end
    std::uint32_t size;
    std::int32_t answer;  // -1: the slot is free
  };

  void grow();

  const PlayerRegistry& registry_;
  std::vector<Slot> slots_;  // a power of two, at most half of them used
  std::size_t used_ = 0;
  int shift_ = 0;  // 64 minus the bits of a slot number
};

}  // namespace shootout
