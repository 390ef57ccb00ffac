#pragma once

#include <array>
#include <cstddef>

#include "base/warnings.h"

namespace shootout {

// What a run passes over or guesses at, by the season's fixed rules.
enum class WarningKind {
  roster_name_unmatched,      // a roster name that matches no player
  tie_disagrees,              // a game tied in the schedule or its report, not both
  schedule_unreadable,        // a schedule entry whose date or score cannot be read
  month_out_of_range,         // a date whose month is not 1 to 12
  boxscore_walk_past_header,  // a box score's section placed past the next header
  shootout_not_counted,       // a section or (SO) score the record page leaves out
  reports_without_report,     // reports.lgs holds no report beside played tied games
  log_left,                   // a discarded update's blocks may stay in the log
  leftovers_removed,          // what an interrupted task left was removed
  number_twice,               // a game number heads two reports or two box scores
  kind_count                  // not a kind: the number of kinds, always last
};

// What the count of each kind counts, in the order of WarningKind, for
// Warnings.
inline constexpr std::array<const char*, static_cast<std::size_t>(WarningKind::kind_count)>
    kWarningsCounted = {"roster names", "games", "schedule entries", "dates", "box scores", "games",
                        "files",        "logs"};

}  // namespace shootout
