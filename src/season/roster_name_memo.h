#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "season/player_registry.h"

namespace shootout {

// find_player's answers by the untrimmed text of a roster's name field. A
// season's rosters name the same players again and again, each padded the
// same way, so each distinct field is looked up once.
class RosterNameMemo {
 public:
  // The most fields remembered: later ones are looked up every time, so the
  // memo's memory stays bounded whatever the reports hold.
  static constexpr std::size_t kMaxFields = std::size_t{1} << 15;

  explicit RosterNameMemo(const PlayerRegistry& registry) : registry_(registry) {}

  // find_player(registry, field).
  std::int32_t find(std::string_view field) {
    if (const auto known = answers_.find(field); known != answers_.end()) return known->second;
    const std::int32_t answer = find_player(registry_, field);
    if (answers_.size() < kMaxFields) answers_.emplace(field, answer);
    return answer;
  }

 private:
  // Looks a field up by its view, without a string made of it.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };

  const PlayerRegistry& registry_;
  std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> answers_;
};

}  // namespace shootout
