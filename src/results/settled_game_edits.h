#pragma once

#include <cstdint>
#include <string>

#include "results/boxscore_index.h"
#include "results/schedule_entry.h"
#include "season/edited_file.h"
#include "season/game_report_reader.h"
#include "season/warning_kind.h"
#include "shootout/shootout_sequence.h"

namespace shootout {

struct ScoreLines {
  std::string schedule_line;  // " <first>  <second> \n"
  std::string report_line;    // "<first name> <first> , <second name> <second> (SO)\n"
};

// The game's new score lines: the schedule's scores with the winner's
// raised by one, the first team's always first.
ScoreLines compose_score_lines(const ScheduleEntry& entry, const TieGame& game, Side winner);

// Appends the game's block of shootout.html to `log`: the date
// (month-day-year) with the report score line, the win line and both
// shot-log lines, their "&", "<" and ">" escaped.
void append_log_block(std::string& log, const ScheduleEntry& entry, const std::string& report_line,
                      const ShootoutResult& result);

// Puts the new report score line, then the new schedule score line, in
// place of the old ones.
void replace_score_lines(const TieGame& game, const ScheduleEntry& entry, const ScoreLines& lines,
                         EditedFile& report_lines, EditedFile& schedule_lines);

// Inserts the five-line shootout section into the game's box score, after
// the first line past its seventh "-" line that does not begin with a digit.
// A game without a complete box score raises boxscore_block_missing. A walk
// to that place that passes another game's header puts the section there
// all the same, and warns.
void insert_shootout_section(EditedFile& boxscore_lines, const BoxscoreIndex& index,
                             std::int32_t game_number, const ShootoutResult& result,
                             Warnings& warnings);

}  // namespace shootout
