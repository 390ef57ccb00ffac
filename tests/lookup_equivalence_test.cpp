// The indexed look-ups give exactly what the plain scans of the format give:
// the lowest-indexed player whose name begins with a text (also through the
// roster name memo), and the first box score header carrying a game number.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "results/boxscore_index.h"
#include "season/player_registry.h"
#include "season/roster_name_memo.h"

namespace shootout {
namespace {

// The plain scan: from index 0 upward, the first name that begins with the
// trimmed text.
std::int32_t scan_for_player(const PlayerRegistry& registry, std::string_view text) {
  text = trim_name(text);
  for (const Player& p : registry.player_table) {
    if (p.name.starts_with(text)) return p.index;
  }
  return 0;
}

// Texts from few letters, so that names share prefixes, repeat and contain
// one another.
std::string random_text(std::mt19937& random, std::size_t max_length) {
  static const char kBytes[] = {'a', 'b', 'B', ' ', '.', '7', '\xE9', '\0'};
  std::string s(random() % (max_length + 1), ' ');
  for (char& c : s) c = kBytes[random() % sizeof kBytes];
  return s;
}

// An indexed registry of up to 59 players whose names are random texts of
// at most `name_length()` bytes, trimmed.
template <typename NameLength>
PlayerRegistry random_registry(std::mt19937& random, NameLength name_length) {
  PlayerRegistry registry;
  const int count = static_cast<int>(random() % 60);
  for (int i = 0; i < count; ++i) {
    const std::string name = random_text(random, name_length());
    registry.player_table.push_back({i, std::string(trim_name(name)), 0, 0});
  }
  index_player_names(registry);
  return registry;
}

TEST(LookupEquivalence, IndexedFindPlayerMatchesThePlainScan) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const PlayerRegistry registry = random_registry(random, [] { return 6; });
    const int count = registry.player_count();
    for (int q = 0; q < 100; ++q) {
      std::string text = random_text(random, 7);
      if (count > 0 && q % 3 == 0) {  // a prefix of a real name, padded
        const std::string& name = registry.player_table[random() % count].name;
        text = std::string(" ").append(name, 0, random() % (name.size() + 1)).append(".\n");
      }
      EXPECT_EQ(find_player(registry, text), scan_for_player(registry, text))
          << "round " << round << " text '" << text << "'";
    }
  }
}

// The memo answers as find_player does, for texts seen for the first time
// and again, of every length around its word boundaries, past the number of
// slots it starts with and past the most fields it remembers.
TEST(LookupEquivalence, RosterNameMemoMatchesFindPlayer) {
  std::mt19937 random(13);
  for (int round = 0; round < 20; ++round) {
    const PlayerRegistry registry = random_registry(random, [&] { return random() % 30; });
    RosterNameMemo memo(registry);
    std::vector<std::string> seen;
    const int count = registry.player_count();
    // One round asks for more fields than the largest table remembers.
    const int queries = round == 0 ? 3 * static_cast<int>(RosterNameMemo::kMaxSlots) : 10000;
    for (int q = 0; q < queries; ++q) {
      std::string text = random_text(random, 30);
      if (count > 0 && q % 3 == 0) {  // a prefix of a real name, padded as rosters pad
        const std::string& name = registry.player_table[random() % count].name;
        text = name.substr(0, random() % (name.size() + 1));
        text.resize(text.size() + random() % 8, ' ');
      } else if (!seen.empty() && q % 3 == 1) {
        text = seen[random() % seen.size()];
      }
      seen.push_back(text);
      ASSERT_EQ(memo.find(text), find_player(registry, text))
          << "round " << round << " text '" << text << "'";
    }
  }
}

// Fields that differ in one byte only, at every place up to the longest
// field remembered: each is told from the other.
TEST(LookupEquivalence, RosterNameMemoTellsFieldsApartByEveryByte) {
  const std::string base = "Abcdefghijklmnopqrstuvwxyz";
  PlayerRegistry registry;
  registry.player_table.push_back({0, "0", 0, 0});
  // Shorter names first, so that no name begins with one listed later and
  // each name's answer is its own index.
  for (std::size_t size = 1; size <= RosterNameMemo::kMaxField; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (const char differ : {'1', '2'}) {
        std::string name = base.substr(0, size);
        name[at] = differ;
        registry.player_table.push_back({registry.player_count(), name, 0, 0});
      }
    }
  }
  index_player_names(registry);
  RosterNameMemo memo(registry);
  for (int pass = 0; pass < 2; ++pass) {
    for (const Player& player : registry.player_table) {
      ASSERT_EQ(memo.find(player.name), player.index) << player.name;
    }
  }
}

// The plain walk over the lines as they stand: the first line from the top
// that is the game's header, or no line.
EditedFile::Line walk_for_header(const EditedFile& list, std::int32_t game) {
  for (std::optional<EditedFile::Place> at = EditedFile::Place{list.first_line()}; at && at->line;
       at = list.next(*at)) {
    if (is_boxscore_header(list.text(*at), game)) return at->line;
  }
  return {};
}

TEST(LookupEquivalence, BoxscoreIndexMatchesTheWalkAfterInsertions) {
  std::mt19937 random(11);
  const char* const kShapes[] = {"#%d\n", "# %d at home\n", "##%d\n", "#%dabc\n",
                                 "-%d\n", "#-%d\n",         "%d\n",   "#\n"};
  for (int round = 0; round < 50; ++round) {
    std::string file;
    for (int line = 0; line < 300; ++line) {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, kShapes[random() % 8], static_cast<int>(random() % 40));
      file += buffer;
    }
    EditedFile list;
    list.load(FileBytes(file));
    const BoxscoreIndex index = BoxscoreIndex::of(list);
    for (int step = 0; step < 60; ++step) {
      const std::int32_t game =
          1 + static_cast<std::int32_t>(random() % 44);  // game numbers start at 1
      const EditedFile::Line found = index.header(game), walked = walk_for_header(list, game);
      ASSERT_EQ(std::tie(found.at, found.size), std::tie(walked.at, walked.size))
          << "game " << game;
      // Sections go in after arbitrary lines, as settling games does.
      EditedFile::Place at{list.first_line()};
      for (int skip = static_cast<int>(random() % 300); skip > 0 && list.next(at); --skip) {
        at = *list.next(at);
      }
      list.insert_after(at, "Shootout\n");
      list.insert_after(at, "--------\n");
    }
  }
}

}  // namespace
}  // namespace shootout
