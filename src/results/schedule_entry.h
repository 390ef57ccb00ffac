#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "season/edited_file.h"
#include "season/game_report_reader.h"

namespace shootout {

// One two-line entry of schedule.lgs, as read.
struct ScheduleEntry {
  std::int32_t game_number = 0;  // position in the schedule, from 1
  std::int32_t day = 0, month = 0, year = 0;
  std::int32_t first_team = 0, second_team = 0;
  std::int32_t first_score = 0, second_score = 0;
  bool date_read = false;       // the date line held five numbers
  bool score_read = false;      // the score line held two
  EditedFile::Line score_line;  // in schedule.lgs
  TieGame* tie_game = nullptr;  // owned by the tie game table
};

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
