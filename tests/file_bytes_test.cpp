#include "base/file_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace shootout {
namespace {

// A file read in pieces of at most `most` bytes, failing with `error`
// once `fail_at` bytes are read (never when `fail_at` is past the end).
struct PieceReader {
  std::string content;
  std::size_t most;
  std::size_t fail_at = std::string::npos;
  int error = EIO;
  std::size_t at = 0;

  long operator()(char* into, std::size_t size) {
    if (at >= fail_at) {
      errno = error;
      return -1;
    }
    const std::size_t n = std::min({size, most, content.size() - at});
    std::copy_n(content.data() + at, n, into);
    at += n;
    return static_cast<long>(n);
  }
};

// The whole content, whatever the size the file was said to have (its size
// changing while it is read, or not known) and however it comes in pieces.
TEST(ReadToEnd, ReadsEveryByteWhateverTheExpectedSize) {
  const std::string big(10000, 'x');
  const struct {
    std::string content;
    long long expected;
    std::size_t most;
  } cases[] = {
      {"", 0, 100},    {"abc", 3, 100}, {"abc", 0, 1},       {big + "end", 0, 777},
      {big, 10, 4096}, {big, 9999, 3},  {big, 20000, 50000},
  };
  for (const auto& c : cases) {
    FileBytes bytes;
    EXPECT_EQ(read_to_end(bytes, c.expected, PieceReader{c.content, c.most}), 0);
    EXPECT_EQ(bytes.view(), c.content) << c.content.size() << " bytes, expected " << c.expected;
  }
}

TEST(ReadToEnd, AFailingReadGivesItsErrorAndNoBytes) {
  for (const std::size_t fail_at : {std::size_t{0}, std::size_t{5000}}) {
    FileBytes bytes;
    EXPECT_EQ(read_to_end(bytes, 8000, PieceReader{std::string(8000, 'x'), 1000, fail_at, EACCES}),
              EACCES);
    EXPECT_TRUE(bytes.view().empty()) << fail_at;
  }
  // A failure that sets no error is still one.
  FileBytes bytes;
  EXPECT_EQ(read_to_end(bytes, 10, PieceReader{"0123456789", 10, 0, 0}), EIO);
}

// Readers keep views of the bytes while their owner moves, short files too.
TEST(FileBytes, BytesStayWhereTheyAreWhenMoved) {
  for (const char* text : {"a\n", "a file of more than a few bytes\n"}) {
    FileBytes bytes(text);
    const std::string_view view = bytes.view();
    const FileBytes moved = std::move(bytes);
    EXPECT_EQ(moved.view().data(), view.data()) << text;
    EXPECT_EQ(view, text);
  }
}

}  // namespace
}  // namespace shootout
