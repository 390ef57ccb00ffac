#include "results/standings_update.h"

#include <charconv>
#include <string>
#include <string_view>

#include "base/number_scan.h"
#include "season/failure_kind.h"
#include "season/season_files.h"

namespace shootout {

namespace {

// A team's record lines as the book numbers them, and their line in the
// team's block. The league keeps a team's record split by its side in a
// game, line 1 for the games it played as the first team of a schedule entry
// and line 2 for those as the second, and whole on line 5.
enum RecordLine : std::size_t { kAsFirstTeam = 0, kAsSecondTeam = 1, kAllGames = 2 };
constexpr std::array<int, 3> kLineNumbers = {1, 2, 5};
// The numbers each holds.
constexpr std::array<std::size_t, 3> kCounts = {4, 4, 9};

// Columns, from 1. The four-number lines: wins, ties, shootout losses.
constexpr std::size_t kSplitWins = 1, kSplitTies = 3, kSplitShootoutLosses = 4;
// The nine-number line: wins, shootout losses, ties.
constexpr std::size_t kAllWins = 2, kAllShootoutLosses = 4, kAllTies = 5;

// Changes record line `which` (0, 1, 2 for lines 1, 2, 5) of `team`: column
// `gains` (from 1) rises by one, column `ties` falls by one.
void change_record_line(StandingsBook& book, const TeamRecordTable& table, std::int32_t team,
                        std::size_t which, std::size_t gains, std::size_t ties) {
  const int line_number = kLineNumbers[which];
  const std::size_t count = kCounts[which];
  auto where = [team] { return std::string(kTeamsFile) + ": team " + std::to_string(team); };
  const TeamRecordLines& record = table.slots[static_cast<std::size_t>(team)];
  if (!record.lines[which]) {
    abort_run(FailureKind::season_file_invalid,
              where() + " has no record line " + std::to_string(line_number));
  }
  StandingsBook::Line& line = book.teams[static_cast<std::size_t>(team)][which];
  bool readable = true;
  if (!line.read) {
    std::array<std::int32_t, 9> numbers{};
    readable = scan_ints(record.texts[which], numbers.data(), count) == count;
    for (std::size_t i = 0; i < count; ++i) line.numbers[i] = numbers[i];
    line.read = readable;
  } else {
    // Changed before: its written form is read back only while every number
    // fits 32 bits.
    for (std::size_t i = 0; i < count; ++i) readable = readable && line.numbers[i] <= INT32_MAX;
  }
  if (!readable) {
    abort_run(FailureKind::season_file_invalid,
              where() + " record line " + std::to_string(line_number) + " does not hold " +
                  std::to_string(count) + " numbers");
  }
  line.numbers[gains - 1] += 1;
  line.numbers[ties - 1] -= 1;
  if (line.numbers[ties - 1] < 0) {
    abort_run(FailureKind::negative_ties,
              "team " + std::to_string(team) + " has no tie left to take away (" + kTeamsFile +
                  " line " + std::to_string(record_line_in_file(team, line_number)) + ")");
  }
}

}  // namespace

void update_standings(StandingsBook& book, const TeamRecordTable& table, std::int32_t month,
                      std::int32_t first_team, std::int32_t second_team, Side winner) {
  // A season's standings count its regular season, October to April: games
  // from May to September are playoff games, which leave them as they are.
  if (month >= 5 && month <= 9) return;
  for (std::int32_t team : {first_team, second_team}) {
    if (!table.has_team(team)) {
      abort_run(FailureKind::season_file_invalid,
                std::string(kTeamsFile) + ": no block for team " + std::to_string(team));
    }
  }
  const bool first_won = winner == Side::first;
  change_record_line(book, table, first_team, kAsFirstTeam,
                     first_won ? kSplitWins : kSplitShootoutLosses, kSplitTies);
  change_record_line(book, table, first_team, kAllGames, first_won ? kAllWins : kAllShootoutLosses,
                     kAllTies);
  change_record_line(book, table, second_team, kAsSecondTeam,
                     first_won ? kSplitShootoutLosses : kSplitWins, kSplitTies);
  change_record_line(book, table, second_team, kAllGames, first_won ? kAllShootoutLosses : kAllWins,
                     kAllTies);
}

void write_standings(const StandingsBook& book, const TeamRecordTable& table,
                     EditedFile& team_lines) {
  for (std::size_t team = 0; team < book.teams.size(); ++team) {
    for (std::size_t which = 0; which < kCounts.size(); ++which) {
      const StandingsBook::Line& line = book.teams[team][which];
      if (!line.read) continue;
      // At most nine numbers of at most 20 characters, two spaces before each.
      char text[9 * 22 + 1];
      char* end = text;
      for (std::size_t i = 0; i < kCounts[which]; ++i) {
        *end++ = ' ';
        if (i > 0) *end++ = ' ';
        end = std::to_chars(end, text + sizeof text, line.numbers[i]).ptr;
      }
      *end++ = '\n';
      team_lines.set_text({table.slots[team].lines[which]},
                          std::string_view(text, static_cast<std::size_t>(end - text)));
    }
  }
}

}  // namespace shootout
