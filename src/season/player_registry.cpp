#include "season/player_registry.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "base/content_hash.h"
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
    registry.player_table.push_back(
        Player{i, std::string(trim_name(block[kNameLine])), numbers[0], numbers[2]});
    lines_read += kPlayerBlockLines;
  }
  index_player_names(registry);
  return registry;
}

namespace {

// The lowest index among the names that begin with `text`, or 0 when there
// is none.
std::int32_t lowest_with_prefix(const PlayerRegistry& registry, std::string_view text) {
  // The names that begin with the text stand together in the name order.
  const std::vector<std::int32_t>& order = registry.by_name;
  auto name = [&](std::int32_t i) -> std::string_view {
    return registry.player_table[static_cast<std::size_t>(i)].name;
  };
  const auto first =
      std::lower_bound(order.begin(), order.end(), text,
                       [&](std::int32_t i, std::string_view t) { return name(i) < t; });
  const auto last = std::partition_point(first, order.end(),
                                         [&](std::int32_t i) { return name(i).starts_with(text); });
  if (first == last) return 0;
  // Two spans of 2^k names, one from each end, cover the range.
  const std::size_t from = static_cast<std::size_t>(first - order.begin());
  const std::size_t count = static_cast<std::size_t>(last - first);
  const std::size_t k = static_cast<std::size_t>(std::bit_width(count) - 1);
  const std::vector<std::int32_t>& level = registry.lowest[k];
  return std::min(level[from], level[from + count - (std::size_t{1} << k)]);
}

// trim_name's work, here where find_player can have it inline.
inline std::string_view trimmed(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && !is_alnum(*begin)) ++begin;
  // A roster's name field is padded with blanks: they are passed eight at a
  // time.
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  std::uint64_t word = 0;
  while (end - begin >= 8 && (std::memcpy(&word, end - 8, 8), word == kBlanks)) end -= 8;
  while (end != begin && !is_alnum(end[-1])) --end;
  return {begin, static_cast<std::size_t>(end - begin)};
}

// The slot of the name in the whole-name table: the one that holds it, or
// the free one where it would go.
template <typename Registry>
auto& whole_name_slot(Registry& registry, std::string_view name) {
  auto& table = registry.by_whole_name;
  const std::uint64_t hash = hash_of(name);
  const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32);
  const std::size_t mask = table.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    auto& slot = table[at];
    if (slot.player < 0) return slot;
    if (slot.tag != tag) continue;
    const std::string& held = registry.player_table[static_cast<std::size_t>(slot.player)].name;
    // An empty text may view no memory at all: memcmp must not see it.
    if (held.size() == name.size() &&
        (name.empty() || std::memcmp(held.data(), name.data(), name.size()) == 0)) {
      return slot;
    }
  }
}

// A name's first eight bytes as a number that orders as the bytes do (a
// shorter name padded with zeros), so that most comparisons of the sort
// need not look at the names.
std::uint64_t order_key(std::string_view name) {
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    key = key << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
  }
  return key;
}

}  // namespace

void index_player_names(PlayerRegistry& registry) {
  const std::vector<Player>& players = registry.player_table;
  auto name = [&](std::int32_t i) -> const std::string& {
    return players[static_cast<std::size_t>(i)].name;
  };
  // By name, then by index: the first of equal names is the lowest.
  struct Keyed {
    std::uint64_t key;
    std::int32_t index;
  };
  std::vector<Keyed> keyed(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    keyed[i] = {order_key(players[i].name), static_cast<std::int32_t>(i)};
  }
  std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
    if (a.key != b.key) return a.key < b.key;
    const int order = name(a.index).compare(name(b.index));
    return order != 0 ? order < 0 : a.index < b.index;
  });
  std::vector<std::int32_t>& order = registry.by_name;
  order.resize(players.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = keyed[i].index;

  registry.lowest.assign(1, order);
  for (std::size_t span = 2; span <= order.size(); span *= 2) {
    const std::vector<std::int32_t>& half = registry.lowest.back();
    std::vector<std::int32_t> level(order.size() - span + 1);
    for (std::size_t i = 0; i < level.size(); ++i) {
      level[i] = std::min(half[i], half[i + span / 2]);
    }
    registry.lowest.push_back(std::move(level));
  }

  // The answer for each name in the order: the lowest index among the names
  // from it onward that begin with it. Those names stand right after it,
  // and each of them begins a run of names that begin with it in turn: a
  // walk from the end keeps the runs not yet taken in on a stack, and each
  // name takes in the runs it begins.
  std::vector<std::int32_t> answer(order.size());
  std::vector<std::size_t> runs;
  for (std::size_t i = order.size(); i-- > 0;) {
    answer[i] = order[i];
    while (!runs.empty() && name(order[runs.back()]).starts_with(name(order[i]))) {
      answer[i] = std::min(answer[i], answer[runs.back()]);
      runs.pop_back();
    }
    runs.push_back(i);
  }

  std::vector<PlayerRegistry::WholeName>& table = registry.by_whole_name;
  table.assign(std::bit_ceil(2 * players.size() + 2), {});
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The first of equal names answers for them all.
    if (i > 0 && name(order[i - 1]) == name(order[i])) continue;
    const std::string& whole = name(order[i]);
    PlayerRegistry::WholeName& slot = whole_name_slot(registry, whole);
    slot = {static_cast<std::uint32_t>(hash_of(whole) >> 32), order[i], answer[i]};
  }
}

std::string_view trim_name(std::string_view text) { return trimmed(text); }

std::int32_t find_player(const PlayerRegistry& registry, std::string_view text) {
  text = trimmed(text);
  if (registry.by_name.size() != registry.player_table.size()) {
    throw std::logic_error("find_player: player names are not indexed");
  }
  if (!registry.by_whole_name.empty()) {
    if (const auto& whole = whole_name_slot(registry, text); whole.player >= 0) return whole.answer;
  }
  return lowest_with_prefix(registry, text);
}

}  // namespace shootout
