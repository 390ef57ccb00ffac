#include "results/settled_game_edits.h"

#include <optional>

#include "base/decimal.h"
#include "base/html_text.h"
#include "base/number_scan.h"
#include "base/take_line.h"
#include "results/shootout_section.h"
#include "season/failure_kind.h"
#include "season/game_report_reader.h"
#include "season/season_files.h"

namespace shootout {

ScoreLines compose_score_lines(const ScheduleEntry& entry, const TieGame& game, Side winner) {
  std::int64_t first = entry.first_score;
  std::int64_t second = entry.second_score;
  (winner == Side::first ? first : second) += 1;
  const std::string first_goals = std::to_string(first), second_goals = std::to_string(second);
  return {" " + first_goals + "  " + second_goals + " \n",
          game.first_team_name + " " + first_goals + " , " + game.second_team_name + " " +
              second_goals + " (SO)\n"};
}

void append_log_block(std::string& log, const ScheduleEntry& entry, const std::string& report_line,
                      const ShootoutResult& result) {
  append_decimal(log.append("<h2>"), entry.month).append("-");
  append_decimal(log, entry.day).append("-");
  // The names are the season's, as text: markup in a name stays text.
  append_decimal(log, entry.year).append(" ");
  append_html_text(log, report_line);
  log.append("</h2>\n<h4>");
  append_html_text(log, result.win_line);
  log.append("</h4>\n<h4>");
  append_html_text(log, result.first_shot_log_line);
  log.append("</h4>\n<h4>");
  append_html_text(log, result.second_shot_log_line);
  log.append("</h4><hr>\n\n");
}

void replace_score_lines(const TieGame& game, const ScheduleEntry& entry, const ScoreLines& lines,
                         EditedFile& report_lines, EditedFile& schedule_lines) {
  report_lines.set_text({game.score_line}, lines.report_line);
  schedule_lines.set_text({entry.score_line}, lines.schedule_line);
}

namespace {

bool begins_with(std::string_view line, char c) { return !line.empty() && line[0] == c; }

using Place = EditedFile::Place;

// The line after `place`; a box score that ends before it is incomplete.
Place next_or_missing(const EditedFile& lines, const Place& place, std::int32_t game_number) {
  const std::optional<Place> next = lines.next(place);
  if (!next) {
    abort_run(FailureKind::boxscore_block_missing,
              std::string(kBoxscoresFile) + ": the box score of game " +
                  std::to_string(game_number) +
                  " ends before the place of its shootout section (after its seventh \"-\" line "
                  "and the lines of numbers that follow it)");
  }
  return *next;
}

// Whether, in the file as read, the two lines after `place` are a shootout
// section's first two. A section this run inserted is no sign of an earlier
// settlement: it may be another game's, whose walk ran into this box score.
bool section_was_read_after(const EditedFile& lines, const Place& place) {
  if (place.inserted >= 0) return false;  // a line this run inserted
  const std::string_view bytes = lines.loaded();
  const char* at = bytes.data() + place.line.at + place.line.size;
  const char* const stop = bytes.data() + bytes.size();
  const std::string_view title = take_line(at, stop);
  const std::string_view rule = take_line(at, stop);
  return !rule.empty() && begins_section(title, rule);
}

// The line the game's section goes after, found by walking the lines as
// they stand from its header: past the seventh "-" line, then past the lines
// that begin with a digit. A walk that passes another game's header warns.
Place walk_to_anchor(const EditedFile& boxscore_lines, EditedFile::Line header,
                     std::int32_t game_number, Warnings& warnings) {
  // Lines are counted over the file as it stands, sections inserted for
  // earlier games included.
  // The first header passed on the way, if any: the section then lands in
  // another game's box score.
  std::optional<std::int32_t> passed;
  auto step = [&](const Place& place) {
    const Place next = next_or_missing(boxscore_lines, place, game_number);
    const std::string_view text = boxscore_lines.text(next);
    if (!passed && begins_with(text, '#')) passed = game_header_number(text);
    return next;
  };
  Place anchor{header};
  for (int dashes = 0; dashes < 7;) {
    anchor = step(anchor);
    if (begins_with(boxscore_lines.text(anchor), '-')) ++dashes;
  }
  anchor = step(anchor);
  for (std::string_view text = boxscore_lines.text(anchor); !text.empty() && is_digit(text[0]);
       text = boxscore_lines.text(anchor)) {
    anchor = step(anchor);
  }
  if (passed) {
    warnings.add(WarningKind::boxscore_walk_past_header,
                 std::string(kBoxscoresFile) + ": the box score of game " +
                     std::to_string(game_number) + " has fewer than seven \"-\" lines before " +
                     "the header of game " + std::to_string(*passed) +
                     "; its shootout section goes into that box score");
  }
  return anchor;
}

}  // namespace

void insert_shootout_section(EditedFile& boxscore_lines, const BoxscoreIndex& index,
                             std::int32_t game_number, const ShootoutResult& result,
                             Warnings& warnings) {
  const BoxscoreIndex::Entry entry = index.entry(game_number);
  const EditedFile::Line header = entry.header;
  if (!header) {
    abort_run(FailureKind::boxscore_block_missing, std::string(kBoxscoresFile) +
                                                       ": holds no box score headed #" +
                                                       std::to_string(game_number));
  }
  // The anchor found when the file was read holds while no line from the
  // header to it has changed: only a walk for another game that ran into
  // this box score puts a section there.
  const Place anchor =
      entry.anchor && !boxscore_lines.edited_between(header.at, entry.anchor.at + entry.anchor.size)
          ? Place{entry.anchor}
          : walk_to_anchor(boxscore_lines, header, game_number, warnings);

  // A section in place when the file was read means the season was settled
  // and then mixed by hand: the game must never gain a second one.
  if (section_was_read_after(boxscore_lines, anchor)) {
    abort_run(FailureKind::season_file_invalid,
              std::string(kBoxscoresFile) + ": the box score of game " +
                  std::to_string(game_number) +
                  " already holds a shootout section, so the game was settled before; it is "
                  "never settled twice");
  }

  // The section takes the line end of the anchor; an anchor without one (the
  // file's last line) first gets the line end of its box score's header.
  std::string_view line_end = line_end_of(boxscore_lines.text(anchor));
  if (line_end.empty()) {
    line_end = line_end_of(boxscore_lines.text(header));
    boxscore_lines.set_text(anchor, boxscore_lines.text(anchor), line_end);
  }
  std::string_view section[] = {kSectionTitle, kSectionRule, result.win_line,
                                result.first_shot_log_line, result.second_shot_log_line};
  for (std::string_view& line : section) line.remove_suffix(line.ends_with('\n') ? 1 : 0);
  boxscore_lines.insert_after(anchor, section, line_end);
}

}  // namespace shootout
