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

void ContentHash::mix_block(const char* block) {
  for (std::size_t lane = 0; lane < 4; ++lane) {
    std::uint64_t word;
    std::memcpy(&word, block + 8 * lane, 8);
    lanes_[lane] = mix(lanes_[lane] ^ word);
  }
}

void ContentHash::add(std::string_view bytes) {
  size_ += bytes.size();
  if (pending_size_ > 0) {
    const std::size_t take = std::min(kBlock - pending_size_, bytes.size());
    std::memcpy(pending_ + pending_size_, bytes.data(), take);
    pending_size_ += take;
    bytes.remove_prefix(take);
    if (pending_size_ < kBlock) return;
    mix_block(pending_);
    pending_size_ = 0;
  }
  for (; bytes.size() >= kBlock; bytes.remove_prefix(kBlock)) mix_block(bytes.data());
  if (!bytes.empty()) std::memcpy(pending_, bytes.data(), bytes.size());
  pending_size_ = bytes.size();
}

std::uint64_t ContentHash::value() const {
  ContentHash last = *this;
  std::memset(last.pending_ + last.pending_size_, 0, kBlock - last.pending_size_);
  last.mix_block(last.pending_);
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
