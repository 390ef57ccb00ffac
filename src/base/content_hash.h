#pragma once

#include <cstddef>
#include <cstdint>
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

  void add(std::string_view bytes) {
    size_ += bytes.size();
    XXH3_64bits_update(&state_, bytes.data(), bytes.size());
  }
  std::uint64_t value() const { return XXH3_64bits_digest(&state_); }
  std::uint64_t size() const { return size_; }

 private:
  XXH3_state_t state_;
  std::uint64_t size_ = 0;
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
