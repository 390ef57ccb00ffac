#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "season/player_registry.h"

namespace shootout {

// A team's shootouts.
struct TeamShootouts {
  std::string_view team;
  std::int32_t shootouts = 0, won = 0, lost = 0, goals_for = 0, goals_against = 0;
};

// A shooter: the pair of a name and a team.
struct ShooterShootouts {
  std::string_view name, team;
  std::int32_t attempts = 0, goals = 0;
};

// A goalie: the pair of a name and a team.
struct GoalieShootouts {
  std::string_view name, team;
  std::int32_t shots = 0, saves = 0;
};

// A game whose shootout is counted, as its box score section records it.
struct CountedShootout {
  std::int32_t game_number = 0;
  std::int32_t month = 0, day = 0, year = 0;  // from schedule.lgs
  std::string_view first_team, second_team;
  std::int32_t first_score = 0, second_score = 0;    // the final score, from the report
  std::string_view win_line;                         // without its line end
  std::string_view first_sequence, second_sequence;  // the shot logs after "<team> - "
};

// A game with a shootout section or a (SO) score that is not counted.
struct UncountedGame {
  std::int32_t game_number = 0;
  std::string reason;
};

// Every shootout the season records, counted. The texts view the season's
// bytes and the registry's names, which must outlive the record, and the
// record's own `names`.
struct ShootoutRecord {
  std::vector<TeamShootouts> teams;        // by wins, fewer losses, name
  std::vector<ShooterShootouts> shooters;  // by goals, percentage, fewer attempts, name
  std::vector<GoalieShootouts> goalies;    // by saves, percentage, name
  std::vector<CountedShootout> games;      // in schedule order
  std::vector<UncountedGame> not_counted;  // by game number
  // The date of the latest game counted; all 0 when none is.
  std::int32_t last_month = 0, last_day = 0, last_year = 0;
  std::deque<std::string> names;  // the report's team names; a deque never moves them
};

// Reads the shootouts the season holds: a game counts when its report's
// score line carries " (SO)" and its box score holds exactly one shootout
// section that agrees with that score (read_section), and its schedule
// entry gives its date. The goalie each team faced is the other team's
// first goalie line of the report, found among the players as the shootout
// found it. Every other game with a section or a (SO) score is listed as
// not counted, with the reason.
ShootoutRecord read_shootout_record(std::string_view reports, std::string_view boxscores,
                                    std::string_view schedule, const PlayerRegistry& players);

// The leaders by rate: among the shooters with at least `shooter_bar`
// attempts, the best share of goals, and among the goalies with at least
// `goalie_bar` shots faced, the best share of saves; more attempts (shots)
// break ties, then the tables' order. A bar is a quarter of the most by
// anyone, rounded up, and never fewer than 3. None where nobody reaches it.
struct Leaders {
  const ShooterShootouts* shooter = nullptr;
  const GoalieShootouts* goalie = nullptr;
  std::int32_t shooter_bar = 0, goalie_bar = 0;
};
Leaders leaders_of(const ShootoutRecord& record);

// A share in tenths of a percent, rounded half up; -1 for no attempts.
std::int64_t tenths_of_percent(std::int64_t part, std::int64_t whole);

}  // namespace shootout
