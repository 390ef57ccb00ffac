#include "season/edited_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace shootout {
namespace {

// The lines as they stand, walked from the first.
std::vector<std::string> texts(const EditedFile& file) {
  std::vector<std::string> out;
  for (std::optional<EditedFile::Place> at = EditedFile::Place{file.first_line()}; at && at->line;
       at = file.next(*at)) {
    out.emplace_back(file.text(*at));
  }
  return out;
}

// The place of line `n`, from 0, as the lines stand.
EditedFile::Place place_of(const EditedFile& file, std::size_t n) {
  EditedFile::Place at{file.first_line()};
  while (n-- > 0) at = *file.next(at);
  return at;
}

class RoundTrip : public ::testing::TestWithParam<std::string> {};

TEST_P(RoundTrip, KeepsEveryByteAndWholeLines) {
  EditedFile file;
  file.load(FileBytes(GetParam()));
  EXPECT_EQ(file.joined(), GetParam());
  std::string walked;
  for (const std::string& text : texts(file)) {
    // A line end only ever stands at a line's end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), text.ends_with('\n') ? 1 : 0);
    walked += text;
  }
  EXPECT_EQ(walked, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Files, RoundTrip,
                         ::testing::Values(std::string(), std::string("a\nb\n"),
                                           std::string("a\nlast line without end"),
                                           std::string("crlf\r\nlines\r\n"), std::string("\n\n\n"),
                                           std::string("zero\0byte\nkept\0", 15),
                                           std::string(450, 'x') + "\n" + std::string(2500, 'y')));

// Lines put in after the same line stand in the order of the calls that
// place each directly after its predecessor: a later insertion after a line
// read goes before the earlier ones, as a section for a second game after
// the same line does.
TEST(EditedFile, InsertAfterKeepsOrderAtAnyPlace) {
  EditedFile file;
  file.load(FileBytes("a\nc"));
  const EditedFile::Place a{file.first_line()};
  const EditedFile::Place b = file.insert_after(a, "b\n");
  file.insert_after(b, "b", "2\n");
  file.insert_after(place_of(file, 3), "\nd");
  EXPECT_EQ(texts(file), (std::vector<std::string>{"a\n", "b\n", "b2\n", "c", "\nd"}));
  file.insert_after(a, "first\n");
  EXPECT_EQ(texts(file), (std::vector<std::string>{"a\n", "first\n", "b\n", "b2\n", "c", "\nd"}));
  EXPECT_EQ(file.joined(), "a\nfirst\nb\nb2\nc\nd");
  EXPECT_EQ(file.loaded(), "a\nc");
}

TEST(EditedFile, ReplacedLineKeepsItsLineEnd) {
  EditedFile file;
  file.load(FileBytes("old\r\nold\nold\r\nold\r\nold"));
  file.set_text(place_of(file, 0), "new\n");
  file.set_text(place_of(file, 1), "new\n");
  file.set_text(place_of(file, 2), "ne", "w\n");
  file.set_text(place_of(file, 3), "new");
  file.set_text(place_of(file, 4), "new", "\r\n");
  EXPECT_EQ(file.joined(), "new\r\nnew\nnew\r\nnewnew\r\n");
  EXPECT_EQ(file.loaded(), "old\r\nold\nold\r\nold\r\nold");
}

// The pieces to write hold exactly the lines as they stand, whatever was
// replaced or put in where, and never an empty piece.
TEST(EditedFile, PiecesHoldTheLinesAsTheyStandAfterAnyChanges) {
  std::mt19937 random(5);
  for (int round = 0; round < 40; ++round) {
    std::string content;
    const int lines = static_cast<int>(random() % 2000);
    for (int i = 0; i < lines; ++i) content += std::string(random() % 4, 'x') + "\n";
    if (random() % 2) content += "last";
    EditedFile file;
    file.load(FileBytes(content));
    std::vector<std::string> model = texts(file);
    if (model.empty()) {
      EXPECT_TRUE(file.pieces().empty());
      continue;
    }
    for (int change = static_cast<int>(random() % 200); change > 0; --change) {
      const std::size_t n = random() % model.size();
      const std::string text(random() % 3, 'y');
      if (random() % 2) {
        file.set_text(place_of(file, n), text);
        model[n] = text;
      } else {
        file.insert_after(place_of(file, n), text, "\n");
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(n) + 1, text + "\n");
      }
    }
    ASSERT_EQ(texts(file), model) << "round " << round;
    std::string gathered, expected;
    for (const std::string_view piece : file.pieces()) {
      EXPECT_FALSE(piece.empty());
      gathered += piece;
    }
    for (const std::string& text : model) expected += text;
    ASSERT_EQ(gathered, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace shootout
