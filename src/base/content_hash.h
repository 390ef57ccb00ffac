#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(SHOOTOUT_XXHASH_DISPATCH)
// xxHash's library, whose XXH3 picks the widest vector unit of the
// processor it runs on; the dispatch header maps the calls below onto it.
// The state's layout is needed to keep it on the stack.
#define XXH_STATIC_LINKING_ONLY
#include <xxh_x86dispatch.h>
#include <xxhash.h>
#else
// xxHash compiled into each file that uses it (its header-only mode), so
// that the build needs its header alone: the Windows build.
#define XXH_INLINE_ALL
#include <xxhash.h>
#endif

namespace shootout {

// A 64-bit hash of a file's bytes (XXH3), fed in pieces of any size: tells a
// file's content from a cut, stale or changed one. Journals hold it, so a
// journal written with another hash has another format.
class ContentHash {
 public:
  ContentHash() { XXH3_64bits_reset(&state_); }
  ContentHash(const ContentHash&) = delete;
  ContentHash& operator=(const ContentHash&) = delete;

  // Each call of the hash's own feed costs the same whatever its size, and
  // a file written back comes in thousands of small pieces (the edits and
  // the short stretches between them): small pieces are gathered first and
  // fed together.
  void add(std::string_view bytes) {
    size_ += bytes.size();
    if (bytes.size() >= kFedWhole) {
      feed_gathered();
      XXH3_64bits_update(&state_, bytes.data(), bytes.size());
      return;
    }
    if (bytes.size() > sizeof gathered_ - gathered_size_) feed_gathered();
    if (!bytes.empty()) std::memcpy(gathered_ + gathered_size_, bytes.data(), bytes.size());
    gathered_size_ += bytes.size();
  }
  std::uint64_t value() {
    feed_gathered();
    return XXH3_64bits_digest(&state_);
  }
  std::uint64_t size() const { return size_; }

 private:
  // Pieces of this size or more are fed as they are.
  static constexpr std::size_t kFedWhole = 1024;

  void feed_gathered() {
    if (gathered_size_ != 0) XXH3_64bits_update(&state_, gathered_, gathered_size_);
    gathered_size_ = 0;
  }

  XXH3_state_t state_;
  std::uint64_t size_ = 0;
  char gathered_[8 * kFedWhole];
  std::size_t gathered_size_ = 0;
};

// A file's content in brief: its size and hash.
struct Digest {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const Digest&) const = default;
};

// The same 64-bit hash of bytes in one piece.
inline std::uint64_t hash_of(std::string_view bytes) {
  return XXH3_64bits(bytes.data(), bytes.size());
}

inline Digest digest_of(std::string_view bytes) { return {bytes.size(), hash_of(bytes)}; }

}  // namespace shootout
