#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string_view>

namespace shootout {

// What a run passes over or guesses at, by the season's fixed rules, and
// says so on standard error.
enum class WarningKind {
  roster_name_unmatched,      // a roster name that matches no player
  tie_disagrees,              // a game tied in the schedule or its report, not both
  schedule_unreadable,        // a schedule entry whose date or score cannot be read
  month_out_of_range,         // a date whose month is not 1 to 12
  boxscore_walk_past_header,  // a box score's section placed past the next header
  shootout_not_counted,       // a section or (SO) score the record page leaves out
  reports_without_report,     // reports.lgs holds no report beside played tied games
  kind_count                  // not a kind: the number of kinds, always last
};

// One line each, "shootout: warning: <text>", for the first few of each
// kind; the rest are counted, and finish() says how many, so that a damaged
// season does not flood the screen.
class Warnings {
 public:
  static constexpr std::size_t kShownPerKind = 3;

  // Without a stream, warnings are counted only.
  explicit Warnings(std::ostream* out = nullptr) : out_(out) {}

  void add(WarningKind kind, std::string_view text);
  // "shootout: warning: and <n> more <what> like it" for each kind past its
  // first few; once.
  void finish();

  std::size_t count(WarningKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

 private:
  std::ostream* out_;
  std::array<std::size_t, static_cast<std::size_t>(WarningKind::kind_count)> counts_{};
  bool finished_ = false;
};

}  // namespace shootout
