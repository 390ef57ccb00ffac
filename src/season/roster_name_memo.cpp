#include "season/roster_name_memo.h"

#include <bit>
#include <cstring>

namespace shootout {

namespace {

constexpr std::size_t kFirstSlots = 8192;

// Spreads a field's words over the high bits, which pick the slot: the high
// bits of each product depend on every bit of its word.
std::uint64_t mix(const std::uint64_t (&words)[3], std::uint32_t size) {
  return (words[0] ^ size) * 0x9E3779B97F4A7C15u + words[1] * 0xBF58476D1CE4E5B9u +
         words[2] * 0x94D049BB133111EBu;
}

// The field's bytes in three words, zero after its end.
void load_words(std::string_view field, std::uint64_t (&words)[3]) {
  const std::size_t size = field.size();
  if (size <= 16) {
    // An empty text may view no memory at all: memcpy must not see it.
    if (size != 0) std::memcpy(words, field.data(), size);
    return;
  }
  // The usual padded field: two whole words, then the last eight bytes
  // shifted so that only the field's own bytes remain.
  std::memcpy(words, field.data(), 16);
  std::uint64_t last;
  std::memcpy(&last, field.data() + size - 8, 8);
  const unsigned drop = static_cast<unsigned>(24 - size) * 8;
  if constexpr (std::endian::native == std::endian::little) {
    words[2] = last >> drop;
  } else {
    words[2] = last << drop;
  }
}

}  // namespace

RosterNameMemo::RosterNameMemo(const PlayerRegistry& registry)
    : registry_(registry),
      slots_(kFirstSlots, Slot{{0, 0, 0}, 0, -1}),
      shift_(64 - std::countr_zero(kFirstSlots)) {}

std::int32_t RosterNameMemo::find(std::string_view field) {
  if (field.size() > kMaxField) return find_player(registry_, field);
  Slot key{{0, 0, 0}, static_cast<std::uint32_t>(field.size()), -1};
  load_words(field, key.words);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = mix(key.words, key.size) >> shift_;; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.answer < 0) {
      key.answer = find_player(registry_, field);
      slot = key;
      if (++used_ * 2 > slots_.size()) grow();
      return key.answer;
    }
    if (slot.size == key.size && slot.words[0] == key.words[0] && slot.words[1] == key.words[1] &&
        slot.words[2] == key.words[2]) {
      return slot.answer;
    }
  }
}

void RosterNameMemo::grow() {
  std::vector<Slot> old(slots_.size() * 2, Slot{{0, 0, 0}, 0, -1});
  old.swap(slots_);
  --shift_;
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.answer < 0) continue;
    std::size_t at = mix(slot.words, slot.size) >> shift_;
    while (slots_[at].answer >= 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace shootout
