/*
 * Tests LineList, which loads a file's bytes as one node per line and lets lines be replaced or
 * inserted while the bytes as loaded stay available. Round trips check that joined gives back any
 * file byte for byte, including CR LF ends, zero bytes, a last line without an end and very long
 * lines. The other tests check insertion order, how set_text treats each line's end, and that
 * pieces, the spans to write, add up to a walk of the list after random edits.
 */
#include "season/line_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace shootout {
namespace {

// Walks from head through next and copies each node's text, so a test can compare lines in list
// order.
std::vector<std::string> texts(const LineList& list) {
  std::vector<std::string> out;
  for (const LineNode* n = list.head(); n != nullptr; n = list.next(n)) {
    out.emplace_back(n->text());
  }
  return out;
}

class RoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundTrip, KeepsEveryByteAndWholeLines) {
  LineList list;
  list.load(FileBytes(GetParam()));
  EXPECT_EQ(list.joined(), GetParam());
  for (const std::string& text : texts(list)) {
    // One node per line: a line end only ever stands at a node's end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), text.ends_with('\n') ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip,
                         ::testing::Values(std::string(), std::string("a\nb\n"),
                                           std::string("a\nlast line without end"),
                                           std::string("crlf\r\nlines\r\n"), std::string("\n\n\n"),
                                           std::string("zero\0byte\nkept\0", 15),
                                           std::string(450, 'x') + "\n" + std::string(2500, 'y')));

TEST(LineList, LongLineIsOneNode) {
  const std::string line = std::string(449, '7') + "\n";
  LineList list;
  list.load(FileBytes(line + "next\n"));
  EXPECT_EQ(texts(list), (std::vector<std::string>{line, "next\n"}));
}

TEST(LineList, InsertAfterKeepsOrderAtAnyPlace) {
  LineList list;
  list.load(FileBytes("a\nc"));
  LineNode* a = list.head();
  LineNode* b = list.insert_after(a, "b\n");
  // The two text arguments make one line, here "b2\n".
  list.insert_after(b, "b", "2\n");
  // Three steps of next from a reach the loaded "c", so "\nd" goes last, and its leading line end
  // stays inside that one node.
  list.insert_after(list.next(list.next(list.next(a))), "\nd");
  EXPECT_EQ(texts(list), (std::vector<std::string>{"a\n", "b\n", "b2\n", "c", "\nd"}));
  EXPECT_EQ(list.size(), 5u);
  // loaded still gives the bytes as read, whatever was inserted since.
  EXPECT_EQ(list.loaded(), "a\nc");
}

TEST(LineList, ReplacedLineKeepsItsLineEnd) {
  LineList list;
  list.load(FileBytes("old\r\nold\nold\r\nold\r\nold"));
  LineNode* n = list.head();
  list.set_text(n, "new\n");
  const auto nth = [&](int i) {
    LineNode* node = n;
    while (i-- > 0) node = list.next(node);
    return node;
  };
  list.set_text(nth(1), "new\n");
  list.set_text(nth(2), "ne", "w\n");
  list.set_text(nth(3), "new");
  list.set_text(nth(4), "new", "\r\n");
  // A new text ending in "\n" takes the old line's own end, so nodes 0 and 2 keep "\r\n". A text
  // with no end, as at node 3, leaves that line with none, and the last line, which had no end,
  // takes the "\r\n" it is given.
  EXPECT_EQ(list.joined(), "new\r\nnew\nnew\r\nnewnew\r\n");
  EXPECT_EQ(list.loaded(), "old\r\nold\nold\r\nold\r\nold");
}

// The pieces to write hold exactly the lines in list order, whatever was
// replaced or put in where, across node blocks, and never an empty piece.
TEST(LineList, PiecesHoldTheLinesInListOrderAfterAnyChanges) {
  // Each round builds a file of up to 8999 short lines, with or without a last line that has no
  // end, then makes up to 299 random replacements or insertions. Inserted nodes join the pool, so
  // later edits can land on them too.
  std::mt19937 random(5);
  for (int round = 0; round < 40; ++round) {
    std::string file;
    const int lines = static_cast<int>(random() % 9000);
    for (int i = 0; i < lines; ++i) file += std::string(random() % 4, 'x') + "\n";
    if (random() % 2) file += "last";
    LineList list;
    list.load(FileBytes(file));
    // An empty file gives no nodes to edit and no pieces to write.
    if (list.empty()) {
      EXPECT_TRUE(list.pieces().empty());
      continue;
    }
    std::vector<LineNode*> nodes;
    for (LineNode* n = list.head(); n != nullptr; n = list.next(n)) nodes.push_back(n);
    for (int change = static_cast<int>(random() % 300); change > 0; --change) {
      LineNode* at = nodes[random() % nodes.size()];
      const std::string text(random() % 3, 'y');
      if (random() % 2) {
        list.set_text(at, text);
      } else {
        nodes.push_back(list.insert_after(at, text, "\n"));
      }
    }
    std::string walked;
    for (const std::string& text : texts(list)) walked += text;
    std::string gathered;
    // Only the concatenation of the pieces is compared with the walk, and each piece on its own
    // must be nonempty.
    for (const std::string_view piece : list.pieces()) {
      EXPECT_FALSE(piece.empty());
      gathered += piece;
    }
    ASSERT_EQ(gathered, walked) << "round " << round;
  }
}

}  // namespace
}  // namespace shootout
