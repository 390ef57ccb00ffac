#include "base/take_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shootout {
namespace {

// Lines keep their line ends; a last line without one is a line; nothing
// is lost or added between them.
TEST(TakeLine, SplitsAfterEachLineEndKeepingIt) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {"\n"}},
      {"a\nb\n", {"a\n", "b\n"}},
      {"a\r\nb", {"a\r\n", "b"}},
      {"\n\nlast", {"\n", "\n", "last"}},
      {std::string("nul\0inside\n", 11), {std::string("nul\0inside\n", 11)}},
  };
  for (const auto &c : cases) {
    std::vector<std::string> lines;
    for (const char *at = c.text.data(), *const stop = at + c.text.size(); at != stop;) {
      lines.emplace_back(take_line(at, stop));
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace shootout
