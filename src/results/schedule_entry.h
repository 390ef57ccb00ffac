#pragma once

#include <cstdint>

#include "season/edited_file.h"
#include "season/game_report_reader.h"

namespace shootout {

// One two-line entry of schedule.lgs as the scan reads it.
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

}  // namespace shootout
