/*
 * Checks index_team_records, which splits a teams file into blocks of 125 lines, one per team
 * numbered from 1, and keeps each block's first, second and fifth lines in its team's slot. Line n
 * of each test file reads "n", so every kept line names its own place in the file.
 */
#include "season/team_record_index.h"

#include <gtest/gtest.h>

#include <string>

namespace shootout {
namespace {

struct Indexed {
  EditedFile lines;
  TeamRecordTable table;
};

// A teams file of `count` lines, line n reading "n".
void index_lines(Indexed& x, std::size_t count) {
  std::string file;
  for (std::size_t n = 1; n <= count; ++n) file += std::to_string(n) + "\n";
  x.lines.load(FileBytes(file));
  x.table = index_team_records(x.lines);
}

TEST(TeamRecordIndex, PointsAtLinesOneTwoAndFiveOfEachBlock) {
  Indexed x;
  index_lines(x, 250);
  EXPECT_FALSE(x.table.has_team(0));
  EXPECT_TRUE(x.table.has_team(1));
  ASSERT_TRUE(x.table.has_team(2));
  EXPECT_FALSE(x.table.has_team(3));
  EXPECT_EQ(x.lines.text(x.table.slots[1].lines[2]), "5\n");
  EXPECT_EQ(x.lines.text(x.table.slots[2].lines[0]), "126\n");
  EXPECT_EQ(x.lines.text(x.table.slots[2].lines[1]), "127\n");
  EXPECT_EQ(x.table.slots[2].texts[2], "130\n");
}

TEST(TeamRecordIndex, ShortLastBlockLeavesMissingLinesNull) {
  Indexed x;
  index_lines(x, 125 + 3);
  ASSERT_TRUE(x.table.has_team(2));
  EXPECT_TRUE(x.table.slots[2].lines[1]);
  EXPECT_FALSE(x.table.slots[2].lines[2]);
}

TEST(TeamRecordIndex, BlocksAfterTheThirtiethAreNotIndexed) {
  Indexed x;
  index_lines(x, 125 * 32);
  EXPECT_TRUE(x.table.has_team(30));
  EXPECT_EQ(x.lines.text(x.table.slots[30].lines[0]), std::to_string(125 * 29 + 1) + "\n");
}

TEST(TeamRecordIndex, EmptyFileIndexesNothing) {
  Indexed x;
  index_lines(x, 0);
  for (std::int32_t t = 0; t <= kMaxTeams; ++t) EXPECT_FALSE(x.table.has_team(t));
}

}  // namespace
}  // namespace shootout
