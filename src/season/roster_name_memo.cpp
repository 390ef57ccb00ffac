#include "season/roster_name_memo.h"

#include <bit>

namespace shootout {

namespace {
constexpr std::size_t kFirstSlots = 8192;
}  // namespace

static_assert(RosterNameMemo::kMaxSlots >= kFirstSlots);

RosterNameMemo::RosterNameMemo(const PlayerRegistry& registry)
    : registry_(registry),
      slots_(kFirstSlots, Slot{{{0, 0, 0}, 0}, -1}),
      shift_(64 - std::countr_zero(kFirstSlots)) {}

std::int32_t RosterNameMemo::remember(std::size_t at, const Key& key, std::string_view field) {
  const std::int32_t answer = find_player(registry_, field);
  // A full table of the largest size keeps what it holds, and later fields
  // are looked up each time: its memory stays bounded whatever the reports
  // hold.
  if ((used_ + 1) * 2 > slots_.size() && slots_.size() >= kMaxSlots) return answer;
  slots_[at] = Slot{key, answer};
  if (++used_ * 2 > slots_.size()) grow();
  return answer;
}

void RosterNameMemo::grow() {
  std::vector<Slot> old(slots_.size() * 2, Slot{{{0, 0, 0}, 0}, -1});
  old.swap(slots_);
  --shift_;
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.answer < 0) continue;
    std::size_t at = slot.key.mix() >> shift_;
    while (slots_[at].answer >= 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace shootout
