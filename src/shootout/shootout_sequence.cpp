#include "shootout/shootout_sequence.h"

#include <string>

#include "season/failure_kind.h"
#include "season/season_files.h"
#include "shootout/shooting_order.h"
#include "shootout/shot_model.h"

namespace shootout {

std::optional<Side> decided_after_first(std::int64_t round, int a, int b) {
  if (round >= 3 && a == 2 && b == 0) return Side::first;
  if (a == 3 && (b == 0 || b == 1)) return Side::first;
  if (round >= 3 && b > a) return Side::second;
  return std::nullopt;
}

std::optional<Side> decided_after_second(std::int64_t round, int a, int b) {
  if (round >= 3 && a != b) return a > b ? Side::first : Side::second;
  if (b == 2 && a == 0) return Side::second;
  if (b == 0 && a >= 2) return Side::first;
  return std::nullopt;
}

namespace {

const Player& player_at(const PlayerRegistry& registry, std::int32_t index) {
  return registry.player_table.at(static_cast<std::size_t>(index));
}

// One attempt of the taker at `position` against a goalie of the given
// part: decides it, counts a goal and writes the shot log entry.
void attempt(ShootingOrder& order, std::size_t position, int goalie_part, RandomSource& random,
             int& goals, std::string& log) {
  const Player& shooter = *order.taker(position).player;
  const bool goal = shot_succeeds(shot_threshold(shooter, goalie_part), random);
  if (goal) ++goals;
  log += ' ';
  log += shooter.name;
  log += goal ? ", goal;" : ", miss;";
}

}  // namespace

ShootoutResult play_shootout(const TieGame& game, ShootingOrder& first, ShootingOrder& second,
                             const PlayerRegistry& registry, RandomSource& random) {
  ShootoutResult result;
  // Every attempt on a goalie meets the same goalie's part.
  const int first_goalie_part = goalie_part(player_at(registry, game.first_team_goalies[0]));
  const int second_goalie_part = goalie_part(player_at(registry, game.second_team_goalies[0]));
  // A shooter's part never falls as the rating sum rises, so each side's
  // best shooter decides whether any of its attempts can score. With no
  // attempt of either side able to score, no round can ever leave the goals
  // unequal.
  if (shot_threshold(first.best_shooter(), second_goalie_part) <= 0 &&
      shot_threshold(second.best_shooter(), first_goalie_part) <= 0) {
    abort_run(FailureKind::shootout_unresolved,
              "no shooter of either team can score against the other team's goalie");
  }

  int a = 0, b = 0;
  // Each shot log follows its team's name.
  std::string& first_log = result.first_shot_log_line;
  std::string& second_log = result.second_shot_log_line;
  // Room for a usual shootout's attempts, so that the logs seldom grow.
  first_log.reserve(game.first_team_name.size() + 128);
  second_log.reserve(game.second_team_name.size() + 128);
  first_log.append(game.first_team_name).append(" - ");
  second_log.append(game.second_team_name).append(" - ");
  std::optional<Side> winner;
  for (std::int64_t round = 1; !winner; ++round) {
    if (round > kMaxRounds) {
      abort_run(FailureKind::shootout_unresolved,
                "the shootout was still tied after " + std::to_string(kMaxRounds) + " rounds");
    }
    const std::size_t position = static_cast<std::size_t>((round - 1) % 18);
    attempt(first, position, second_goalie_part, random, a, first_log);
    winner = decided_after_first(round, a, b);
    if (winner) break;
    attempt(second, position, first_goalie_part, random, b, second_log);
    winner = decided_after_second(round, a, b);
  }
  if (a == b) abort_run(FailureKind::shootout_unresolved, "the shootout ended tied");

  first_log += '\n';
  second_log += '\n';
  result.winner = *winner;
  const bool first_won = *winner == Side::first;
  result.win_line = (first_won ? game.first_team_name : game.second_team_name) + " win " +
                    std::to_string(first_won ? a : b) + "-" + std::to_string(first_won ? b : a) +
                    "\n";
  return result;
}

ShootoutResult play_game_shootout(const PlayerRegistry& registry, const TieGame& game,
                                  RandomSource& random) {
  if (registry.player_table.empty()) {
    abort_run(FailureKind::season_file_invalid,
              std::string(kPlayersFile) + ": declares no players, so the rosters of tied game " +
                  std::to_string(game.game_number) + " name nobody");
  }
  ShootingOrder first(registry, game.first_team_skaters, random);
  ShootingOrder second(registry, game.second_team_skaters, random);
  return play_shootout(game, first, second, registry, random);
}

}  // namespace shootout
