#include "season/game_report_reader.h"

#include "base/decimal.h"
#include "base/number_scan.h"
#include "base/take_line.h"
#include "season/failure_kind.h"
#include "season/roster_name_memo.h"
#include "season/season_files.h"

namespace shootout {

namespace {

static_assert(kNameField <= RosterNameMemo::kMaxField, "every name field is remembered");

// Where a tied report's roster block lies, for what is said of its lines.
struct RosterBlock {
  const std::string_view* lines;  // the 54 lines after the score line
  std::size_t first_line_number;  // the file's line number of lines[0]
  std::int32_t game_number;
};

// Index 0 is the answer both for the first player and for a name that
// matches no one; only the first player's name tells them apart.
bool matches_no_player(const PlayerRegistry& registry, std::string_view field) {
  const std::string_view name = trim_name(field);
  return name.empty() || !registry.player_table[0].name.starts_with(name);
}

template <std::size_t N>
void read_roster(RosterNameMemo& names, const PlayerRegistry& registry, Warnings& warnings,
                 const RosterBlock& block, std::size_t first_line,
                 std::array<std::int32_t, N>& roster) {
  for (std::size_t i = 0; i < N; ++i) {
    const std::string_view field = roster_name_field(block.lines[first_line + i]);
    roster[i] = names.find(field);
    // With no player at all, settling the game fails and says why.
    if (roster[i] != 0 || registry.player_table.empty() || !matches_no_player(registry, field)) {
      continue;
    }
    std::string text = std::string(kReportsFile) + " line ";
    append_decimal(text, static_cast<std::int64_t>(block.first_line_number + first_line + i));
    append_decimal(text.append(": roster name '").append(trim_name(field)).append("' of game "),
                   block.game_number)
        .append(" matches no player; the first player of ")
        .append(kPlayersFile)
        .append(", ")
        .append(registry.player_table[0].name)
        .append(", takes its place");
    warnings.add(WarningKind::roster_name_unmatched, text);
  }
}

}  // namespace

TieGameTable make_tie_game_table() {
  return TieGameTable(static_cast<std::size_t>(kMaxGameNumber) + 1);
}

namespace {

// One team's score as scan_score_line reads it: it begins at the first digit
// after the team's name and runs to the next byte that is not a digit.
struct ScoreScan {
  bool in_name = false;
  bool in_score = false;
  bool seen = false;
  bool fits = true;
  std::int64_t value = 0;  // at most INT32_MAX, so the next digit cannot overflow

  void digit(int d) {
    if (in_score) {
      value = value * 10 + d;
      if (value > INT32_MAX) {
        fits = false;
        value = INT32_MAX;
      }
    } else if (in_name) {
      value = d;
      seen = true;
      fits = true;
      in_name = false;
      in_score = true;
    }
  }

  std::optional<std::int32_t> score() const {
    if (!seen || !fits) return std::nullopt;
    return static_cast<std::int32_t>(value);
  }
};

}  // namespace

ScoreLine scan_score_line(std::string_view line) {
  ScoreLine out;
  ScoreScan first{.in_name = true}, second;
  // The bytes of a name go in as runs: the run being gathered, and the name
  // it belongs to (none: bytes of no name).
  const char* run = line.data();
  std::string* run_name = nullptr;
  auto end_run = [&](const char* end) {
    if (run_name != nullptr) run_name->append(run, static_cast<std::size_t>(end - run));
    run_name = nullptr;
  };
  const char* const stop = line.data() + line.size();
  for (const char* at = line.data(); at != stop; ++at) {
    const char c = *at;
    if (is_digit(c)) {
      end_run(at);
      first.digit(c - '0');
      second.digit(c - '0');
      continue;
    }
    std::string* const name = first.in_name    ? &out.first_team_name
                              : second.in_name ? &out.second_team_name
                                               : nullptr;
    if (name != run_name) {
      end_run(at);
      run = at;
      run_name = name;
    }
    first.in_score = second.in_score = false;
    if (c == ',') second.in_name = true;
  }
  end_run(stop);
  out.first_score = first.score();
  out.second_score = second.score();
  return out;
}

std::optional<std::int32_t> game_header_number(std::string_view line) {
  if (line.empty() || line[0] != '#' || (line.size() > 1 && line[1] == '#')) {
    return std::nullopt;
  }
  std::size_t pos = 1;
  std::int32_t number = 0;
  if (!scan_int(line, pos, number) || number < 1 || number > kMaxGameNumber) {
    return std::nullopt;
  }
  return number;
}

std::optional<ReportHead> next_report(const char*& at, const char* stop, std::size_t& line_number) {
  while (at != stop) {
    const std::string_view line = take_line(at, stop);
    ++line_number;
    const std::optional<std::int32_t> number = game_header_number(line);
    // A header without the line after it (a file cut short) is no report.
    if (!number || at == stop) continue;
    const std::string_view score_line = take_line(at, stop);
    ++line_number;
    return ReportHead{*number, score_line, line_number};
  }
  return std::nullopt;
}

std::size_t take_roster_block(const char*& at, const char* stop,
                              std::array<std::string_view, kRosterBlockLines>& block,
                              std::size_t& line_number) {
  std::size_t taken = 0;
  for (; taken < kRosterBlockLines && at != stop; ++taken) {
    block[taken] = take_line(at, stop);
    ++line_number;
  }
  return taken;
}

GameReports load_reports(FileBytes content, const PlayerRegistry& registry, Warnings& warnings) {
  GameReports reports;
  EditedFile& report_lines = reports.lines;
  TieGameTable& tie_game_table = reports.tie_games;
  report_lines.load(std::move(content));
  RosterNameMemo names(registry);
  // One walk over the lines: each report's lines are read while they are at
  // hand. `line_number` is the file's number of the line just taken, from 1.
  const std::string_view bytes = report_lines.loaded();
  const char* at = bytes.data();
  const char* const stop = at + bytes.size();
  std::size_t line_number = 0;
  // Slot n: the line of the first header #n, and whether it stood twice.
  std::vector<std::size_t> first_header(reports.reported.size(), 0);
  while (const std::optional<ReportHead> report = next_report(at, stop, line_number)) {
    const std::size_t slot = static_cast<std::size_t>(report->number);
    const std::size_t header_line = report->score_line_number - 1;
    if (!reports.reported[slot]) {
      first_header[slot] = header_line;
    } else if (first_header[slot] != 0) {
      reports.twice.push_back({report->number, first_header[slot], header_line});
      first_header[slot] = 0;  // said once
    }
    reports.reported[slot] = true;
    ScoreLine scanned = scan_score_line(report->score_line);
    if (!scanned.first_score || !scanned.second_score ||
        *scanned.first_score != *scanned.second_score) {
      continue;
    }
    // The roster block is the report's: no line of it is a header.
    std::array<std::string_view, kRosterBlockLines> block;
    if (take_roster_block(at, stop, block, line_number) < kRosterBlockLines) {
      abort_invalid(
          kReportsFile, line_number,
          "file ends inside the roster block of tied game " + std::to_string(report->number));
    }
    const RosterBlock roster_block{block.data(), report->score_line_number + 1, report->number};
    const std::string_view score_line = report->score_line;
    const std::int32_t number = report->number;
    auto game = std::make_unique<TieGame>();
    game->game_number = number;
    game->score_line = report_lines.line_of(score_line);
    game->first_team_name = trim_name(scanned.first_team_name);
    game->second_team_name = trim_name(scanned.second_team_name);
    read_roster(names, registry, warnings, roster_block, kFirstSkaters, game->first_team_skaters);
    read_roster(names, registry, warnings, roster_block, kFirstGoalies, game->first_team_goalies);
    read_roster(names, registry, warnings, roster_block, kSecondSkaters, game->second_team_skaters);
    read_roster(names, registry, warnings, roster_block, kSecondGoalies, game->second_team_goalies);
    tie_game_table[static_cast<std::size_t>(number)] = std::move(game);
  }
  return reports;
}

}  // namespace shootout
