/*
 * Builds the player registry from players.lgs and looks players up by name prefix. load_players
 * reads the count line, then each 20-line block, keeping the first and third numbers of the
 * block's first line and the trimmed name of its 14th line. It then calls index_player_names,
 * which sorts the indexes by name so that find_player can use a binary search.
 */
#include "season/player_registry.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "base/number_scan.h"
#include "base/take_line.h"
#include "season/failure_kind.h"
#include "season/season_files.h"

namespace shootout {

namespace {
constexpr std::size_t kPlayerBlockLines = 20;
constexpr std::size_t kNameLine = 13;  // line 14 of the block, from 0
}  // namespace

PlayerRegistry load_players(std::string_view content) {
  PlayerRegistry registry;
  const char* at = content.data();
  const char* const stop = at + content.size();
  const std::string_view first = take_line(at, stop);
  std::int32_t count = 0;
  std::size_t pos = 0;
  if (content.empty() || !scan_int(first, pos, count)) {
    abort_invalid(kPlayersFile, 1, "no player count");
  }
  if (count > PlayerRegistry::kCapacity) {
    abort_invalid(kPlayersFile, 1,
                  "player count " + std::to_string(count) + " exceeds " +
                      std::to_string(PlayerRegistry::kCapacity));
  }
  if (count <= 0) return registry;

  registry.player_table.reserve(static_cast<std::size_t>(count));
  std::size_t lines_read = 1;
  for (std::int32_t i = 0; i < count; ++i) {
    std::string_view block[kPlayerBlockLines];
    std::size_t found = 0;
    while (found < kPlayerBlockLines && at != stop) block[found++] = take_line(at, stop);
    if (found < kPlayerBlockLines) {
      abort_invalid(kPlayersFile, lines_read + found,
                    "file ends inside the block of player " + std::to_string(i) + " of " +
                        std::to_string(count));
    }
    std::int32_t numbers[3];
    if (scan_ints(block[0], numbers, 3) != 3) {
      abort_invalid(kPlayersFile, lines_read + 1, "expected three numbers");
    }
    // numbers[1] is read but not kept; the player's index is its block's position.
    registry.player_table.push_back(
        Player{i, std::string(trim_name(block[kNameLine])), numbers[0], numbers[2]});
    lines_read += kPlayerBlockLines;
  }
  index_player_names(registry);
  return registry;
}

void index_player_names(PlayerRegistry& registry) {
  const std::vector<Player>& players = registry.player_table;
  std::vector<std::int32_t>& order = registry.by_name;
  order.resize(players.size());
  std::iota(order.begin(), order.end(), 0);
  // std::sort is not stable, so equal names may stand in any order; that is why find_player takes
  // the lowest index over the whole matching range.
  std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return players[static_cast<std::size_t>(a)].name < players[static_cast<std::size_t>(b)].name;
  });
}

std::string_view trim_name(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && !is_alnum(*begin)) ++begin;
  while (end != begin && !is_alnum(end[-1])) --end;
  return {begin, static_cast<std::size_t>(end - begin)};
}

std::int32_t find_player(const PlayerRegistry& registry, std::string_view text) {
  text = trim_name(text);
  if (registry.by_name.size() != registry.player_table.size()) {
    throw std::logic_error("find_player: player names are not indexed");
  }
  auto name = [&](std::int32_t i) -> std::string_view {
    return registry.player_table[static_cast<std::size_t>(i)].name;
  };
  // The names that begin with the text stand together in the name order,
  // from the first name that is not below it. For a roster's name they are
  // as a rule one or a few, and the memo asks once a distinct field.
  const std::vector<std::int32_t>& order = registry.by_name;
  const auto first =
      std::lower_bound(order.begin(), order.end(), text,
                       [&](std::int32_t i, std::string_view t) { return name(i) < t; });
  const auto last = std::find_if_not(first, order.end(),
                                     [&](std::int32_t i) { return name(i).starts_with(text); });
  // Example: names "Ann" (index 3) and "Anna" (index 1) with text "Ann": lower_bound lands on
  // "Ann", both names begin with the text, and 1 is returned. An empty trimmed text matches every
  // name and so yields index 0.
  return first == last ? 0 : *std::min_element(first, last);
}

}  // namespace shootout
