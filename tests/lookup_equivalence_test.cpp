// The indexed look-ups give exactly what the plain scans of the format give:
// the lowest-indexed player whose name begins with a text (also through the
// roster name memo), the first box score header carrying a game number, and
// the line a shootout section goes after.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/number_scan.h"
#include "results/boxscore_index.h"
#include "results/settled_game_edits.h"
#include "season/failure_kind.h"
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
      const EditedFile::Line found = index.entry(game).header, walked = walk_for_header(list, game);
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

// The plain walk for a section over the lines as they stand: the game's
// first header, past its seventh "-" line, past the lines that begin with a
// digit; then the five lines go in unless a section followed that line in
// the file as read. `read` marks the lines read. Returns the failure it
// meets, if any.
std::optional<FailureKind> settle_in_model(std::vector<std::string>& lines, std::vector<bool>& read,
                                           std::int32_t game, const ShootoutResult& result) {
  std::size_t at = 0;
  while (at < lines.size() && !is_boxscore_header(lines[at], game)) ++at;
  if (at == lines.size()) return FailureKind::boxscore_block_missing;
  for (int dashes = 0; dashes < 7;) {
    if (++at == lines.size()) return FailureKind::boxscore_block_missing;
    dashes += lines[at][0] == '-' ? 1 : 0;
  }
  do {
    if (++at == lines.size()) return FailureKind::boxscore_block_missing;
  } while (is_digit(lines[at][0]));
  std::vector<std::string> read_after;
  for (std::size_t next = at + 1; read[at] && next < lines.size() && read_after.size() < 2;
       ++next) {
    if (read[next]) read_after.push_back(lines[next]);
  }
  if (read_after == std::vector<std::string>{"Shootout\n", "--------\n"}) {
    return FailureKind::season_file_invalid;
  }
  const std::vector<std::string> section = {"Shootout\n", "--------\n", result.win_line,
                                            result.first_shot_log_line,
                                            result.second_shot_log_line};
  const auto where = static_cast<std::ptrdiff_t>(at) + 1;
  lines.insert(lines.begin() + where, section.begin(), section.end());
  read.insert(read.begin() + where, section.size(), false);
  return std::nullopt;
}

// Box scores of every length, some with fewer than seven "-" lines so that
// their walks run into the next, settled in any order: the anchors read with
// the file give what the walk over the lines as they stand gives.
TEST(LookupEquivalence, SectionsGoWhereTheWalkAsTheLinesStandPutsThem) {
  std::mt19937 random(12);
  const ShootoutResult result{Side::first, "Riverton win 1-0\n", "Riverton -  A, goal;\n",
                              "Lakeside -  B, miss;\n"};
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> lines;
    const int games = 1 + static_cast<int>(random() % 8);
    for (int box = 0; box < games; ++box) {
      std::string header = std::to_string(1 + random() % 8);
      lines.push_back(header.insert(0, 1, '#').append("\n"));
      for (int n = static_cast<int>(random() % 16); n > 0; --n) {
        const char* const kShapes[] = {"-\n",    "--------\n", "1 x\n", "22\n",
                                       "text\n", "Shootout\n", " \n"};
        lines.push_back(kShapes[random() % 7]);
      }
    }
    std::vector<bool> read(lines.size(), true);
    std::string file;
    for (const std::string& line : lines) file += line;
    EditedFile list;
    list.load(FileBytes(file));
    const BoxscoreIndex index = BoxscoreIndex::of(list);
    for (int step = 0; step < 6; ++step) {
      const auto game = static_cast<std::int32_t>(1 + random() % 8);
      const std::optional<FailureKind> expected = settle_in_model(lines, read, game, result);
      Warnings warnings;  // counted, not shown
      std::optional<FailureKind> failed;
      try {
        insert_shootout_section(list, index, game, result, warnings);
      } catch (const RunFailure& failure) {
        failed = failure.kind();
      }
      ASSERT_EQ(failed, expected) << "round " << round << " game " << game;
      std::string model;
      for (const std::string& line : lines) model += line;
      ASSERT_EQ(list.joined(), model) << "round " << round << " game " << game;
    }
  }
}

}  // namespace
}  // namespace shootout
