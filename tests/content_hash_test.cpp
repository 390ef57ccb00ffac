#include "base/content_hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace shootout {
namespace {

// Journals of this format hold XXH3 hashes: the hash must stay exactly
// this one (the first is XXH3's published hash of no bytes), or their
// updates could no longer be completed.
TEST(ContentHash, GivesTheHashesJournalsOfThisFormatHold) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7 + 3);
  const struct {
    std::size_t size;
    std::uint64_t hash;
  } cases[] = {{0, 0x2d06800538d394c2},
               {31, 0xed41ac283d0674b3},
               {32, 0x19ff4ee1d6ba1a55},
               {100, 0xb5937857f0d78c9f},
               {300, 0xfd9aa0f0d62e0227}};
  for (const auto& c : cases) {
    const std::string_view text = std::string_view(bytes).substr(0, c.size);
    EXPECT_EQ(digest_of(text), (Digest{c.size, c.hash})) << c.size;
    EXPECT_EQ(hash_of(text), c.hash) << c.size;
    // Fed in pieces of any size, the same.
    ContentHash pieces;
    for (std::size_t at = 0; at < text.size(); at += 7) pieces.add(text.substr(at, 7));
    EXPECT_EQ(pieces.value(), c.hash) << c.size;
  }
}

// Pieces small and large, in any mix, give the hash of the bytes whole:
// small ones are gathered before they are fed, large ones fed as they are.
TEST(ContentHash, AnyPiecesGiveTheHashOfTheWhole) {
  std::mt19937 random(3);
  std::string bytes(200'000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  for (int round = 0; round < 20; ++round) {
    ContentHash pieces;
    std::size_t at = 0;
    while (at < bytes.size()) {
      // Mostly short pieces, some empty, some of several thousand bytes.
      const std::size_t size = std::min<std::size_t>(
          bytes.size() - at, random() % 4 == 0 ? random() % 5000 : random() % 300);
      pieces.add(std::string_view(bytes).substr(at, size));
      at += size;
    }
    EXPECT_EQ(pieces.size(), bytes.size());
    EXPECT_EQ(pieces.value(), hash_of(bytes)) << "round " << round;
  }
}

}  // namespace
}  // namespace shootout
