/*
 * Reads schedule.lgs entries, two lines each: take_schedule_lines splits off the next pair,
 * read_schedule_entry scans them into numbers, and qualifies picks the tied games whose teams are
 * in range.
 */
#include "results/schedule_entry.h"

#include "base/number_scan.h"
#include "base/take_line.h"
#include "season/team_record_index.h"

namespace shootout {

// Both checks advance `at` past the date line first, so a trailing lone date line is used up.
std::optional<ScheduleLines> take_schedule_lines(const char*& at, const char* stop) {
  if (at == stop) return std::nullopt;
  const std::string_view date_line = take_line(at, stop);
  if (at == stop) return std::nullopt;
  return ScheduleLines{date_line, take_line(at, stop)};
}

ScheduleEntry read_schedule_entry(std::int32_t game_number, std::string_view date_line,
                                  std::string_view score_line) {
  ScheduleEntry entry;
  entry.game_number = game_number;
  std::int32_t date[5];
  std::int32_t scores[2];
  // Each line must yield exactly the count of integers asked for.
  entry.date_read = scan_ints(date_line, date, 5) == 5;
  entry.score_read = scan_ints(score_line, scores, 2) == 2;
  // On failure, every number stays 0, so team 0 fails qualifies.
  if (!entry.date_read || !entry.score_read) return entry;
  entry.day = date[0];
  entry.month = date[1];
  entry.year = date[2];
  entry.first_team = date[3];
  entry.second_team = date[4];
  entry.first_score = scores[0];
  entry.second_score = scores[1];
  return entry;
}

bool qualifies(const ScheduleEntry& entry) {
  // Team numbers run from 1 to kMaxTeams inclusive.
  auto in_league = [](std::int32_t t) { return t >= 1 && t <= kMaxTeams; };
  return entry.tie_game != nullptr && entry.first_score == entry.second_score &&
         in_league(entry.first_team) && in_league(entry.second_team);
}

}  // namespace shootout
