#include "shootout/shootout_sequence.h"

#include <string>

#include "base/decimal.h"
#include "base/run_failure.h"
#include "season/season_files.h"
#include "shootout/shooter_order.h"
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

// One side's takers in order, against the other side's goalie. An
// attempt's chance is worked out when it is taken: a usual shootout takes
// a few of the eighteen.
struct Shooters {
  std::array<const Player*, 18> players;
  const Player* goalie;
  // Whether some taker's chance is above zero. A shooter's part never falls
  // as the value rises, so the taker with the highest shooter value has the
  // best chance and decides it alone.
  bool any_can_score = false;

  int chance(std::size_t position) const { return shot_threshold(*players[position], *goalie); }
};

Shooters shooters_of(const ShootingOrder& order, const Player& goalie,
                     const PlayerRegistry& registry) {
  Shooters out;
  out.goalie = &goalie;
  const Player* best = nullptr;
  std::int64_t best_value = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Player* player = out.players[i] = &player_at(registry, order[i].player_index);
    const std::int64_t value = std::int64_t{player->rating1} + player->rating2;
    if (best == nullptr || value > best_value) {
      best = player;
      best_value = value;
    }
  }
  out.any_can_score = shot_threshold(*best, goalie) > 0;
  return out;
}

// One attempt: decides it, counts a goal and writes the shot log entry.
void attempt(const Shooters& side, std::size_t position, RandomSource& random, int& goals,
             std::string& log) {
  const bool goal = shot_succeeds(side.chance(position), random);
  if (goal) ++goals;
  log += ' ';
  log += side.players[position]->name;
  log += goal ? ", goal;" : ", miss;";
}

}  // namespace

ShootoutResult play_shootout(const TieGame& game, const ShootingOrder& first,
                             const ShootingOrder& second, const PlayerRegistry& registry,
                             RandomSource& random) {
  const Player& first_goalie = player_at(registry, game.first_team_goalies[0]);
  const Player& second_goalie = player_at(registry, game.second_team_goalies[0]);
  const Shooters first_side = shooters_of(first, second_goalie, registry);
  const Shooters second_side = shooters_of(second, first_goalie, registry);
  // With no attempt of either side able to score, no round can ever leave
  // the goals unequal.
  if (!first_side.any_can_score && !second_side.any_can_score) {
    abort_run(FailureKind::shootout_unresolved,
              "no shooter of either team can score against the other team's goalie");
  }

  ShootoutResult result;
  int a = 0, b = 0;
  // Each shot log follows its team's name; room for a usual shootout's
  // attempts is taken at once.
  std::string& first_log = result.first_shot_log_line;
  std::string& second_log = result.second_shot_log_line;
  for (auto [log, name] : {std::pair{&first_log, &game.first_team_name},
                           std::pair{&second_log, &game.second_team_name}}) {
    log->reserve(256);
    log->append(*name).append(" - ");
  }
  std::optional<Side> winner;
  for (std::int64_t round = 1; !winner; ++round) {
    if (round > kMaxRounds) {
      abort_run(FailureKind::shootout_unresolved,
                "the shootout was still tied after " + std::to_string(kMaxRounds) + " rounds");
    }
    const std::size_t position = static_cast<std::size_t>((round - 1) % 18);
    attempt(first_side, position, random, a, first_log);
    winner = decided_after_first(round, a, b);
    if (winner) break;
    attempt(second_side, position, random, b, second_log);
    winner = decided_after_second(round, a, b);
  }
  if (a == b) abort_run(FailureKind::shootout_unresolved, "the shootout ended tied");

  first_log += '\n';
  second_log += '\n';
  result.winner = *winner;
  const bool first_won = *winner == Side::first;
  std::string& win = result.win_line;
  win.reserve(game.first_team_name.size() + game.second_team_name.size() + 24);
  append_decimal(
      win.append(first_won ? game.first_team_name : game.second_team_name).append(" win "),
      first_won ? a : b)
      .append("-");
  append_decimal(win, first_won ? b : a).append("\n");
  return result;
}

ShootoutResult play_game_shootout(const PlayerRegistry& registry, const TieGame& game,
                                  RandomSource& random) {
  if (registry.player_table.empty()) {
    abort_run(FailureKind::season_file_invalid,
              std::string(kPlayersFile) + ": declares no players, so the rosters of tied game " +
                  std::to_string(game.game_number) + " name nobody");
  }
  const ShootingOrder first = order_shooters(registry, game.first_team_skaters, random);
  const ShootingOrder second = order_shooters(registry, game.second_team_skaters, random);
  return play_shootout(game, first, second, registry, random);
}

}  // namespace shootout
