#include "update/recovery_plan.h"

#include <algorithm>

namespace shootout {

EntryState classify_entry(bool holds_old, bool holds_new, bool new_version_ready) {
  if (holds_new) return holds_old ? EntryState::unaffected : EntryState::in_place;
  if (holds_old) return new_version_ready ? EntryState::waiting : EntryState::lost;
  return new_version_ready ? EntryState::changed : EntryState::changed_after;
}

Recovery decide_recovery(std::span<const EntryState> states) {
  auto any = [&](auto... wanted) {
    return std::any_of(states.begin(), states.end(),
                       [&](EntryState s) { return ((s == wanted) || ...); });
  };
  if (!any(EntryState::lost, EntryState::changed, EntryState::changed_after)) {
    return Recovery::complete;
  }
  if (!any(EntryState::in_place, EntryState::changed_after)) return Recovery::discard;
  // Every file was replaced (renames use the new versions up): what changed
  // since is the league's own later work on the updated season, and only
  // the clearing away is left to do.
  if (!any(EntryState::waiting, EntryState::changed, EntryState::lost)) return Recovery::complete;
  return Recovery::refuse;
}

}  // namespace shootout
