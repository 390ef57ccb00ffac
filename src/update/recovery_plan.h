#pragma once

#include <span>

namespace shootout {

// What one file of an interrupted update holds, found from its content now
// and from its new version beside it. Renaming a new version into place uses
// it up, so a file whose new version is gone and which no longer holds its
// old content has been replaced.
enum class EntryState {
  unaffected,     // holds its new content, which is also its old one
  in_place,       // holds its new content: replaced
  waiting,        // holds its old content; its new version is ready
  lost,           // holds its old content; its new version is gone or cut
  changed,        // changed by another program before it was replaced
  changed_after,  // replaced, then changed by another program
};

EntryState classify_entry(bool holds_old, bool holds_new, bool new_version_ready);

enum class Recovery {
  complete,  // every file can hold its new content, or every file was replaced: finish
  discard,   // nothing is in place yet: drop the update, keep the season as it is
  refuse,    // some files hold the update and others cannot: change nothing
};

// The one decision of recovery, from the states of the journal's files.
Recovery decide_recovery(std::span<const EntryState> states);

}  // namespace shootout
