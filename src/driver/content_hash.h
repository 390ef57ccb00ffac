#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace shootout {

// A 64-bit hash of a file's bytes, fed in pieces of any size: tells a file's
// content from a cut, stale or changed one. Four lanes of 8 bytes each are
// mixed independently. Journals written by earlier versions hold this hash,
// so it must stay exactly as it is.
class ContentHash {
 public:
  void add(std::string_view bytes);
  std::uint64_t value() const;
  std::uint64_t size() const { return size_; }

 private:
  static constexpr std::size_t kBlock = 32;
  void mix_blocks(const char* blocks, std::size_t count);

  std::uint64_t lanes_[4] = {0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL, 0x100000001b3ULL,
                             0x1b300000001ULL};
  char pending_[kBlock] = {};
  std::size_t pending_size_ = 0;
  std::uint64_t size_ = 0;
};

// A file's content in brief: its size and hash.
struct Digest {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const Digest&) const = default;
};

Digest digest_of(std::string_view bytes);

}  // namespace shootout
