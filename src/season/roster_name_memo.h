#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "season/player_registry.h"

namespace shootout {

// find_player's answers by the untrimmed text of a roster's name field. A
// season's rosters name the same players again and again, each padded the
// same way, so each distinct field is trimmed, hashed and looked up once;
// a field seen before costs a few word compares, inline where the rosters
// are read.
class RosterNameMemo {
 public:
  // The longest field remembered; a longer text is looked up every time.
  static constexpr std::size_t kMaxField = 24;
  // The most slots the memo takes (40 bytes each), remembering at most half
  // as many fields.
  static constexpr std::size_t kMaxSlots = std::size_t{1} << 16;

  explicit RosterNameMemo(const PlayerRegistry& registry);

  // find_player(registry, field).
  std::int32_t find(std::string_view field) {
    if (field.size() > kMaxField) return find_player(registry_, field);
    const Key key = key_of(field);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = key.mix() >> shift_;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.answer < 0) return remember(at, key, field);
      if (slot.key == key) return slot.answer;
    }
  }

 private:
  struct Key {
    std::uint64_t words[3];  // the field's bytes, zero after its end
    std::uint64_t size;
    bool operator==(const Key&) const = default;
    // Spreads the words over the high bits, which pick the slot: the high
    // bits of each product depend on every bit of its word.
    std::uint64_t mix() const {
      return (words[0] ^ size) * 0x9E3779B97F4A7C15u + words[1] * 0xBF58476D1CE4E5B9u +
             words[2] * 0x94D049BB133111EBu;
    }
  };
  struct Slot {
    Key key;
    std::int32_t answer;  // -1: the slot is free
  };

  static Key key_of(std::string_view field) {
    Key key{{0, 0, 0}, field.size()};
    // An empty text may view no memory at all: memcpy must not see it.
    if (!field.empty()) std::memcpy(key.words, field.data(), field.size());
    return key;
  }

  // Looks the field up, keeps the answer in the free slot `at` and returns it.
  std::int32_t remember(std::size_t at, const Key& key, std::string_view field);
  void grow();

  const PlayerRegistry& registry_;
  std::vector<Slot> slots_;  // a power of two, at most half of them used
  std::size_t used_ = 0;
  int shift_ = 0;  // 64 minus the bits of a slot number
};

}  // namespace shootout
