/*
 * Hashes bytes to 64 bits over four lanes, each taking one 8-byte word per block. add keeps a
 * partial block in pending_, so bytes split over several calls hash as they would in one call, and
 * value() finishes the hash on a copy.
 */
#include "driver/content_hash.h"

#include <algorithm>
#include <cstring>

namespace shootout {

namespace {

std::uint64_t mix(std::uint64_t value) {
  value *= 0x9e3779b97f4a7c15ULL;
  return value ^ (value >> 29);
}

}  // namespace

void ContentHash::mix_blocks(const char* blocks, std::size_t count) {
  // The lanes stay in registers over a run of blocks.
  std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
  for (const char* block = blocks; block != blocks + count * kBlock; block += kBlock) {
    std::uint64_t words[4];
    std::memcpy(words, block, sizeof words);
    a = mix(a ^ words[0]);
    b = mix(b ^ words[1]);
    c = mix(c ^ words[2]);
    d = mix(d ^ words[3]);
  }
  lanes_[0] = a;
  lanes_[1] = b;
  lanes_[2] = c;
  lanes_[3] = d;
}

void ContentHash::add(std::string_view bytes) {
  size_ += bytes.size();
  if (pending_size_ > 0) {
    // Completes the pending block first; if it is still short, the bytes wait there for the next
    // call.
    const std::size_t take = std::min(kBlock - pending_size_, bytes.size());
    std::memcpy(pending_ + pending_size_, bytes.data(), take);
    pending_size_ += take;
    bytes.remove_prefix(take);
    if (pending_size_ < kBlock) return;
    mix_blocks(pending_, 1);
    pending_size_ = 0;
  }
  const std::size_t whole = bytes.size() / kBlock;
  mix_blocks(bytes.data(), whole);
  bytes.remove_prefix(whole * kBlock);
  if (!bytes.empty()) std::memcpy(pending_, bytes.data(), bytes.size());
  pending_size_ = bytes.size();
}

std::uint64_t ContentHash::value() const {
  ContentHash last = *this;
  // The tail is zero-padded and mixed even when it is empty.
  std::memset(last.pending_ + last.pending_size_, 0, kBlock - last.pending_size_);
  last.mix_blocks(last.pending_, 1);
  // Seeding with the length tells apart inputs that pad alike, such as "a" and "a\0".
  std::uint64_t value = size_;
  for (std::uint64_t lane : last.lanes_) value = mix(value ^ lane);
  return value;
}

Digest digest_of(std::string_view bytes) {
  ContentHash hash;
  hash.add(bytes);
  return {hash.size(), hash.value()};
}

}  // namespace shootout
