/*
 * Tests load_players, which reads a count line and then one fixed 20-line block per player. It
 * takes ratings from the block's first line and the name from its fourteenth, and it reports
 * malformed input as a season_file_invalid failure that names the line of players.lgs. trim_name
 * and find_player are checked on their own against registries built by hand.
 */
#include "season/player_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "failure_matchers.h"

namespace shootout {
namespace {

// One 20-line block: numbers line, 12 lines, name line, 6 lines.
std::string block(const std::string& numbers, const std::string& name) {
  std::string s = numbers + "\n";
  for (int i = 0; i < 12; ++i) s += std::string("filler ").append(std::to_string(i)) + "\n";
  s += name + "\n";
  for (int i = 0; i < 6; ++i) s += "more\n";
  return s;
}

PlayerRegistry registry_of(std::initializer_list<const char*> names) {
  PlayerRegistry r;
  std::int32_t i = 0;
  // Indices follow list order from 0 with both ratings zero. The names are indexed only once the
  // table is complete.
  for (const char* name : names) r.player_table.push_back({i++, name, 0, 0});
  index_player_names(r);
  return r;
}

TEST(LoadPlayers, ReadsRatingsAndTrimmedNamesByPosition) {
  PlayerRegistry r;
  // rating1 is the first number and rating2 the third, so 40 and the extra token are never
  // checked. " Aldo Brisk." loses its outer space and dot, while the inner quote and dash of
  // "O'Dell-Ray" stay. The text after the last block is ignored.
  r = load_players("2\n" + block("85 40 77", " Aldo Brisk.") +
                   block("1 2 3 extra", "'O'Dell-Ray'") + "ignored tail\n");
  ASSERT_EQ(r.player_count(), 2);
  EXPECT_EQ(r.player_table[0].index, 0);
  EXPECT_EQ(r.player_table[0].name, "Aldo Brisk");
  EXPECT_EQ(r.player_table[0].rating1, 85);
  EXPECT_EQ(r.player_table[0].rating2, 77);
  EXPECT_EQ(r.player_table[1].index, 1);
  EXPECT_EQ(r.player_table[1].name, "O'Dell-Ray");
  EXPECT_EQ(r.player_table[1].rating2, 3);
}

TEST(LoadPlayers, CountOfZeroOrLessIsEmpty) {
  // A count of zero or less gives an empty registry without reading the line that follows.
  for (const char* first : {"0\n", "-3\n"}) {
    PlayerRegistry r;
    r = load_players(std::string(first) + "garbage that is never read\n");
    EXPECT_EQ(r.player_count(), 0) << first;
  }
}

struct BadFile {
  const char* name;
  std::string content;
  const char* message;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class LoadPlayersFails : public ::testing::TestWithParam<BadFile> {};

TEST_P(LoadPlayersFails, NamesFileLineAndProblem) {
  PlayerRegistry r;
  const RunFailure f = expect_failure([&] { r = load_players(GetParam().content); });
  EXPECT_EQ(f.kind(), FailureKind::season_file_invalid);
  EXPECT_EQ(f.detail(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadPlayersFails,
    ::testing::Values(BadFile{"Empty", "", "players.lgs line 1: no player count"},
                      BadFile{"NoNumber", "many\n", "players.lgs line 1: no player count"},
                      BadFile{"TooMany", "4001\n",
                              "players.lgs line 1: player count 4001 exceeds 4000"},
                      BadFile{"Truncated", "2\n" + block("1 2 3", "A") + "4 5 6\n",
                              "players.lgs line 22: file ends inside the block of player 1 of 2"},
                      BadFile{"ShortNumbers", "2\n" + block("1 2 3", "A") + block("4 5", "B"),
                              "players.lgs line 22: expected three numbers"}),
    [](const auto& info) { return info.param.name; });

// Bytes 0xE9 and 0xFF count as non-alphanumeric and are stripped. Inner tabs and spaces stay. The
// NUL case is built with an explicit length of 3 so that its end bytes are not lost.
TEST(TrimName, RemovesNonAlphanumericEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"--", ""},
      {" 9 ", "9"},
      {"\xE9tienne\xFF", "tienne"},
      {"a b\tc\r\n", "a b\tc"},
      {std::string("\0x\0", 3), "x"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(trim_name(text), expected);
  }
}

TEST(FindPlayer, LowestIndexWhoseNameBeginsWithTrimmedText) {
  // Player 0 matches none of the texts, so that a found player is never
  // mistaken for none.
  const PlayerRegistry r = registry_of({"Zed Nobody", "Aldo Brisk", "Aldo Brinkman", "Bo Vale"});
  // Matching is a case-sensitive prefix test on the trimmed text, and the lowest index wins. "Aldo
  // Bri" fits players 1 and 2 and gives 1. "Vale", "bo vale" and "Bo Vales" fit no name and give
  // 0.
  const std::pair<std::string, std::int32_t> cases[] = {
      {"Aldo Bri", 1}, {"Aldo Brin", 2}, {"  Bo Vale  \n", 3}, {"Vale", 0}, {"bo vale", 0},
      {"Bo Vales", 0}, {"", 0},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(find_player(r, text), expected) << text;
  }
  // An empty text that views no memory, against a player whose name is
  // empty: found without reading any bytes.
  EXPECT_EQ(find_player(registry_of({"Zed", "", "Bo"}), std::string_view{}), 0);
}

}  // namespace
}  // namespace shootout
