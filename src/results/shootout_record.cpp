/*
 * Rebuilds the season's shootout record from the texts of reports.lgs, boxscores.lgs and
 * schedule.lgs. Three passes fill vectors indexed by game number: what each report says, the
 * shootout sections in each box score, and each schedule date. Then every game number with a (SO)
 * score or a section is either read fully and tallied, or added to not_counted with the first
 * reason it fails. Tally maps names to positions in the record's vectors; the vectors are sorted
 * only once all games are counted. leaders_of and tenths_of_percent work on the finished record.
 */
#include "results/shootout_record.h"

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>
#include <unordered_map>

#include "base/decimal.h"
#include "base/take_line.h"
#include "results/boxscore_line.h"
#include "results/schedule_entry.h"
#include "results/shootout_section.h"
#include "season/game_report_reader.h"
#include "season/roster_name_memo.h"

namespace shootout {

namespace {

// Slots are indexed by game number, so slot 0 is never used.
constexpr std::size_t kSlots = static_cast<std::size_t>(kMaxGameNumber) + 1;

// What reports.lgs says of one game: its last report wins, as in a run.
struct ReportSeen {
  bool present = false;
  bool settled = false;  // its score line carries " (SO)"
  bool roster_complete = false;
  // A view into the reports text.
  std::string_view score_line;
  std::array<std::string_view, 2> goalie_fields;  // each team's first goalie line
};

// What boxscores.lgs says of one game: its sections, the first one's lines.
struct SectionsSeen {
  // More than one section makes the game uncounted.
  std::int32_t count = 0;
  bool cut_short = false;  // the first section lacks a line
  // The three lines after the first section's title and rule.
  std::array<std::string_view, 3> lines;
};

struct Date {
  bool read = false;
  std::int32_t month = 0, day = 0, year = 0;
};

void read_reports(std::string_view text, std::vector<ReportSeen>& reports) {
  const char* at = text.data();
  const char* const stop = at + text.size();
  std::size_t line_number = 0;
  while (const std::optional<ReportHead> report = next_report(at, stop, line_number)) {
    ReportSeen& seen = reports[static_cast<std::size_t>(report->number)];
    // A later report of the same game number resets the slot, so the last report wins.
    seen = ReportSeen{};
    seen.present = true;
    seen.score_line = report->score_line;
    // " (SO)" anywhere in the score line marks the game as settled.
    seen.settled = seen.score_line.find(" (SO)") != std::string_view::npos;
    if (!seen.settled) continue;
    // A settled game was tied when it was read, so its roster block is whole.
    std::array<std::string_view, kRosterBlockLines> block;
    // The roster block is complete only when all kRosterBlockLines lines were taken. Lines not
    // taken stay empty views, so the goalie fields are read either way.
    seen.roster_complete = take_roster_block(at, stop, block, line_number) == kRosterBlockLines;
    seen.goalie_fields = {roster_name_field(block[kFirstGoalies]),
                          roster_name_field(block[kSecondGoalies])};
  }
}

// A section belongs to the box score it stands in.
void read_boxscores(std::string_view text, std::vector<SectionsSeen>& sections) {
  // `game` is the current box score's number, updated by take_boxscore_line at each header. Lines
  // before any header keep it at 0 and are skipped.
  const char* at = text.data();
  const char* const stop = at + text.size();
  std::int32_t game = 0;
  while (at != stop) {
    const BoxscoreLine line = take_boxscore_line(at, stop, game);
    // A lookahead copy: `at` moves past the rule only once a section is found, so otherwise the
    // next loop pass reads the line after the current one.
    const char* after_rule = at;
    if (line.is_header || line.game == 0 || after_rule == stop ||
        !begins_section(line.text, take_line(after_rule, stop))) {
      continue;
    }
    SectionsSeen& seen = sections[static_cast<std::size_t>(game)];
    // Only the first section's lines are kept and judged for being cut short; later sections are
    // only counted.
    const bool first = ++seen.count == 1;
    at = after_rule;
    for (std::string_view& kept : seen.lines) {
      const char* next = at;
      std::int32_t next_game = game;
      const BoxscoreLine section_line =
          at != stop ? take_boxscore_line(next, stop, next_game) : BoxscoreLine{};
      // Running into the file's end or into the next header before three lines means the section
      // is cut short.
      if (at == stop || section_line.is_header) {
        seen.cut_short = seen.cut_short || first;
        break;
      }
      if (first) kept = section_line.text;
      at = next;
    }
  }
}

void read_dates(std::string_view text, std::vector<Date>& dates) {
  const char* at = text.data();
  const char* const stop = at + text.size();
  // The i-th entry belongs to game i. Reading stops at the end of the text or at kMaxGameNumber.
  for (std::size_t game = 1; game < kSlots; ++game) {
    const std::optional<ScheduleLines> lines = take_schedule_lines(at, stop);
    if (!lines) break;
    const ScheduleEntry entry =
        read_schedule_entry(static_cast<std::int32_t>(game), lines->date_line, lines->score_line);
    // An unreadable entry leaves read false and the date fields 0.
    dates[game] = {entry.date_read, entry.month, entry.day, entry.year};
  }
}

// Why a game with a section or a (SO) score is not counted, before its
// section is read; nothing when it can be read.
std::string first_obstacle(const ReportSeen& report, const SectionsSeen& sections,
                           const Date& date) {
  // The checks run in a fixed order, and the first one that fails gives the reason. A game with a
  // section but no report gets the first reason, whatever else is wrong with it.
  if (!report.present) {
    return "its box score holds a shootout section, but reports.lgs has no report of it";
  }
  if (!report.settled) {
    return "its box score holds a shootout section, but its report's score line has no (SO)";
  }
  if (sections.count == 0) {
    return "its report's score line carries (SO), but its box score holds no shootout section";
  }
  if (sections.count > 1) {
    std::string reason = "its box score holds ";
    // For example "its box score holds 2 shootout sections".
    return append_decimal(reason, sections.count).append(" shootout sections");
  }
  if (sections.cut_short) return "its shootout section is cut short";
  if (!report.roster_complete) return "reports.lgs ends inside its roster block";
  if (!date.read) return "schedule.lgs has no readable entry for it";
  return {};
}

// A player: a name and the place of the team's entry.
struct PairKey {
  std::string_view name;
  // The team's place is part of the key, so the same name on two teams gives two entries.
  std::size_t team;
  bool operator==(const PairKey&) const = default;
};
struct PairHash {
  std::size_t operator()(const PairKey& key) const {
    // Mixes the team's place into the name's hash so that one name on two teams hashes apart;
    // equality still compares both fields.
    return std::hash<std::string_view>()(key.name) ^ (key.team * 0x9E3779B97F4A7C15u);
  }
};

// The record's tables as they fill, each entry found through its key.
class Tally {
 public:
  explicit Tally(ShootoutRecord& record) : record_(record) {}

  // The place of the team's entry, its name kept in the record the first
  // time.
  std::size_t team(std::string_view name) {
    // A known team returns its place. A new team's name is first copied into record_.names, and
    // both the map key and the entry view that copy.
    const auto found = teams_.find(name);
    if (found != teams_.end()) return found->second;
    const std::string_view kept = record_.names.emplace_back(name);
    teams_.emplace(kept, record_.teams.size());
    record_.teams.push_back({.team = kept});
    return record_.teams.size() - 1;
  }
  // A player's entry, by name and the place of the team's entry.
  ShooterShootouts& shooter(std::string_view name, std::size_t team) {
    // try_emplace stores the next position only for a new key; `added` then says an entry must be
    // pushed. The entry's team views the team entry's kept name.
    const auto [at, added] = shooters_.try_emplace({name, team}, record_.shooters.size());
    if (added) record_.shooters.push_back({.name = name, .team = record_.teams[team].team});
    return record_.shooters[at->second];
  }
  GoalieShootouts& goalie(std::string_view name, std::size_t team) {
    const auto [at, added] = goalies_.try_emplace({name, team}, record_.goalies.size());
    if (added) record_.goalies.push_back({.name = name, .team = record_.teams[team].team});
    return record_.goalies[at->second];
  }

 private:
  ShootoutRecord& record_;
  std::unordered_map<std::string_view, std::size_t> teams_;
  std::unordered_map<PairKey, std::size_t, PairHash> shooters_;
  std::unordered_map<PairKey, std::size_t, PairHash> goalies_;
};

// Whether a's share part_a / whole_a is above b's, exactly.
bool share_above(std::int64_t part_a, std::int64_t whole_a, std::int64_t part_b,
                 std::int64_t whole_b) {
  // Cross-multiplies, so no rounding decides: 2/3 against 3/5 compares 2 * 5 = 10 with 3 * 3 = 9,
  // so 2/3 is above.
  return part_a * whole_b > part_b * whole_a;
}

// Teams sort by most won, then fewest lost, then name. Shooters sort by most goals, then the
// higher share, then fewer attempts, name and team. With 3 goals each, 3 of 4 comes before 3 of 6,
// since 18 > 12.
void sort_tables(ShootoutRecord& record) {
  std::sort(record.teams.begin(), record.teams.end(),
            [](const TeamShootouts& a, const TeamShootouts& b) {
              if (a.won != b.won) return a.won > b.won;
              if (a.lost != b.lost) return a.lost < b.lost;
              return a.team < b.team;
            });
  std::sort(record.shooters.begin(), record.shooters.end(),
            [](const ShooterShootouts& a, const ShooterShootouts& b) {
              if (a.goals != b.goals) return a.goals > b.goals;
              if (share_above(a.goals, a.attempts, b.goals, b.attempts)) return true;
              if (share_above(b.goals, b.attempts, a.goals, a.attempts)) return false;
              // Equal goals and an equal share leave different attempts only at 0 goals, where 0
              // of 1 comes before 0 of 4.
              if (a.attempts != b.attempts) return a.attempts < b.attempts;
              if (a.name != b.name) return a.name < b.name;
              return a.team < b.team;
            });
  std::sort(record.goalies.begin(), record.goalies.end(),
            [](const GoalieShootouts& a, const GoalieShootouts& b) {
              if (a.saves != b.saves) return a.saves > b.saves;
              if (share_above(a.saves, a.shots, b.saves, b.shots)) return true;
              if (share_above(b.saves, b.shots, a.saves, a.shots)) return false;
              if (a.name != b.name) return a.name < b.name;
              return a.team < b.team;
            });
}

}  // namespace

namespace {

// A quarter of the most, rounded up, and never below 3. A most of 14 gives 17 / 4 = 4; a most of
// 10 or of 0 gives 3.
std::int32_t leader_bar(std::int32_t most) { return std::max(3, (most + 3) / 4); }

// The first of `players` with at least the bar's tries, of the best share of
// `part` in `whole`, more tries breaking ties.
template <typename Player, typename Part, typename Whole>
const Player* best_by_rate(const std::vector<Player>& players, std::int32_t bar, Part part,
                           Whole whole) {
  // The first player that passes the bar with a nonzero part always becomes best, since theirs is
  // -1 then. An equal share with more tries takes over: best 3 of 4, then 6 of 8, gives 24 = 24
  // and 8 > 4, so 6 of 8 leads. A full tie keeps the earlier player.
  const Player* best = nullptr;
  for (const Player& p : players) {
    // Nobody leads with nothing: at 0% no one is named.
    if (whole(p) < bar || part(p) == 0) continue;
    // Shares compared as products: no rounding decides.
    const std::int64_t mine = std::int64_t{part(p)} * (best ? whole(*best) : 1);
    const std::int64_t theirs = best ? std::int64_t{part(*best)} * whole(p) : -1;
    if (best == nullptr || mine > theirs || (mine == theirs && whole(p) > whole(*best))) best = &p;
  }
  return best;
}

}  // namespace

// The bars come from the most attempts and the most shots of anyone. The returned pointers point
// into the record's vectors and hold only while those vectors are unchanged.
Leaders leaders_of(const ShootoutRecord& record) {
  Leaders leaders;
  std::int32_t most_attempts = 0, most_shots = 0;
  for (const ShooterShootouts& s : record.shooters)
    most_attempts = std::max(most_attempts, s.attempts);
  for (const GoalieShootouts& g : record.goalies) most_shots = std::max(most_shots, g.shots);
  leaders.shooter_bar = leader_bar(most_attempts);
  leaders.goalie_bar = leader_bar(most_shots);
  leaders.shooter = best_by_rate(
      record.shooters, leaders.shooter_bar, [](const ShooterShootouts& s) { return s.goals; },
      [](const ShooterShootouts& s) { return s.attempts; });
  leaders.goalie = best_by_rate(
      record.goalies, leaders.goalie_bar, [](const GoalieShootouts& g) { return g.saves; },
      [](const GoalieShootouts& g) { return g.shots; });
  return leaders;
}

std::int64_t tenths_of_percent(std::int64_t part, std::int64_t whole) {
  // Callers write "-" for -1.
  if (whole <= 0) return -1;
  // Adding whole before dividing by 2 * whole rounds half up: 1 of 8 gives 2008 / 16 = 125, which
  // is 12.5%.
  return (part * 2000 + whole) / (2 * whole);
}

namespace {

// One game with a section or a (SO) score, read: why it is not counted, or
// its section and score.
struct GameRead {
  std::string reason;  // empty: the game counts
  ScoreLine score;
  ReadSection section;
};

// Each step can give a reason: first_obstacle, then the score scan, then read_section, whose
// non-empty result also marks the game uncounted. `attempts` is refilled by read_section for each
// game.
GameRead read_game(const ReportSeen& report, const SectionsSeen& sections, const Date& date,
                   std::vector<ShotAttempt>& attempts) {
  GameRead game;
  game.reason = first_obstacle(report, sections, date);
  if (!game.reason.empty()) return game;
  game.score = scan_score_line(report.score_line);
  // Both scores must scan for the game to count.
  if (!game.score.first_score || !game.score.second_score) {
    game.reason = "its report's score line cannot be read";
    return game;
  }
  const SettledScore score{trim_name(game.score.first_team_name),
                           trim_name(game.score.second_team_name), *game.score.first_score,
                           *game.score.second_score};
  game.reason = read_section(score, sections.lines[0], sections.lines[1], sections.lines[2],
                             attempts, game.section);
  return game;
}

// Tallies a counted game: both teams' lines, each shooter's attempts and each
// goalie's shots faced, and the game's row.
void count_game(Tally& tally, ShootoutRecord& record, std::int32_t game_number, const Date& date,
                const GameRead& game, const std::vector<ShotAttempt>& attempts,
                std::array<std::string_view, 2> goalies) {
  const ReadSection& section = game.section;
  const std::size_t first_at = tally.team(trim_name(game.score.first_team_name));
  const std::size_t second_at = tally.team(trim_name(game.score.second_team_name));
  TeamShootouts& first = record.teams[first_at];
  TeamShootouts& second = record.teams[second_at];
  // The winner takes winner_goals and the loser loser_goals; these are shootout goals.
  const bool first_won = section.winner == Side::first;
  const std::int32_t first_goals = first_won ? section.winner_goals : section.loser_goals;
  const std::int32_t second_goals = first_won ? section.loser_goals : section.winner_goals;
  // One loop body serves both teams, each with its own won flag and its goals for and against.
  for (auto [team, won, goals_for, goals_against] :
       {std::tuple(&first, first_won, first_goals, second_goals),
        std::tuple(&second, !first_won, second_goals, first_goals)}) {
    ++team->shootouts;
    ++(won ? team->won : team->lost);
    team->goals_for += goals_for;
    team->goals_against += goals_against;
  }
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    // The first first_attempts attempts are the first team's; the rest are the second team's.
    const bool by_first = i < section.first_attempts;
    ShooterShootouts& shooter = tally.shooter(attempts[i].shooter, by_first ? first_at : second_at);
    ++shooter.attempts;
    shooter.goals += attempts[i].goal ? 1 : 0;
  }
  // The first team's shooters face the second team's first goalie, and the
  // other way round.
  for (const bool facing_first : {true, false}) {
    // goalies[1] is the second team's goalie and faces attempts [0, first_attempts). goalies[0] is
    // the first team's and faces the rest.
    const std::size_t from = facing_first ? 0 : section.first_attempts;
    const std::size_t to = facing_first ? section.first_attempts : attempts.size();
    GoalieShootouts& goalie =
        tally.goalie(goalies[facing_first ? 1 : 0], facing_first ? second_at : first_at);
    for (std::size_t i = from; i < to; ++i) {
      ++goalie.shots;
      // Every attempt that is not a goal counts as a save.
      goalie.saves += attempts[i].goal ? 0 : 1;
    }
  }
  record.games.push_back({game_number, date.month, date.day, date.year, first.team, second.team,
                          *game.score.first_score, *game.score.second_score, section.win_line,
                          section.first_sequence, section.second_sequence});
  // Years, then months, then days are compared. Ties count too, so last_* always holds the latest
  // counted date.
  if (std::tie(date.year, date.month, date.day) >=
      std::tie(record.last_year, record.last_month, record.last_day)) {
    record.last_year = date.year;
    record.last_month = date.month;
    record.last_day = date.day;
  }
}

}  // namespace

// Game numbers are visited in ascending order, so games and not_counted are in game-number order.
ShootoutRecord read_shootout_record(std::string_view reports, std::string_view boxscores,
                                    std::string_view schedule, const PlayerRegistry& players) {
  std::vector<ReportSeen> reports_seen(kSlots);
  std::vector<SectionsSeen> sections_seen(kSlots);
  std::vector<Date> dates(kSlots);
  read_reports(reports, reports_seen);
  read_boxscores(boxscores, sections_seen);
  read_dates(schedule, dates);

  ShootoutRecord record;
  Tally tally(record);
  RosterNameMemo goalie_names(players);
  // With no player table, the trimmed roster field is the name. Otherwise the memo finds the
  // field's player and the registry's name is used, so one goalie written in different ways is
  // tallied once.
  auto goalie_name = [&](std::string_view field) -> std::string_view {
    if (players.player_table.empty()) return trim_name(field);
    return players.player_table[static_cast<std::size_t>(goalie_names.find(field))].name;
  };
  std::vector<ShotAttempt> attempts;
  for (std::size_t n = 1; n < kSlots; ++n) {
    const ReportSeen& report = reports_seen[n];
    const SectionsSeen& sections = sections_seen[n];
    // Games with neither a (SO) score nor a section are not shootouts and are skipped.
    if (!report.settled && sections.count == 0) continue;
    const auto game_number = static_cast<std::int32_t>(n);
    GameRead game = read_game(report, sections, dates[n], attempts);
    if (!game.reason.empty()) {
      record.not_counted.push_back({game_number, std::move(game.reason)});
      continue;
    }
    count_game(tally, record, game_number, dates[n], game, attempts,
               {goalie_name(report.goalie_fields[0]), goalie_name(report.goalie_fields[1])});
  }
  // Sorting comes last because Tally's maps hold positions in the unsorted vectors.
  sort_tables(record);
  return record;
}

}  // namespace shootout
