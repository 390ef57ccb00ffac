#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "results/schedule_entry.h"

namespace shootout {

// A schedule entry's two lines: the date line and the score line.
struct ScheduleLines {
  std::string_view date_line, score_line;
};

// Takes the entry that begins at `at`; nothing at the end of the file or
// when a date line has no line after it.
std::optional<ScheduleLines> take_schedule_lines(const char*& at, const char* stop);

// Parses one schedule entry from its two lines; the caller sets its
// score_line, the place of the second. An entry whose date line does not yield
// five integers or whose score line does not yield two is returned with team
// numbers 0, so it never qualifies.
ScheduleEntry read_schedule_entry(std::int32_t game_number, std::string_view date_line,
                                  std::string_view score_line);

// Whether the entry is a game to settle: its report is tied, its schedule
// scores are equal and both team numbers lie in 1 to 30.
bool qualifies(const ScheduleEntry& entry);

}  // namespace shootout
