// The record page's reader of the season: reports, box scores and schedule
// (the input's parts, split at its first two bytes 0x01) as any editor may
// have left them. Nothing crashes, and what is counted adds up: each game
// counted is one team's win and the other's loss, and each attempt of a
// shooter is a shot faced by a goalie.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "results/shootout_record.h"
#include "season/failure_kind.h"
#include "season/player_registry.h"

namespace {

// Players F0, F1, S0, S1 and the goalies GA and GB.
const shootout::PlayerRegistry& players() {
  static const shootout::PlayerRegistry registry = [] {
    std::string text = "6\n";
    for (const char* name : {"F0", "F1", "S0", "S1", "GA", "GB"}) {
      text += "60 7 60\n";
      for (int i = 0; i < 12; ++i) text += "x\n";
      text += std::string(" ") + name + "\n";
      for (int i = 0; i < 6; ++i) text += "y\n";
    }
    return shootout::load_players(text);
  }();
  return registry;
}

std::string_view take_part(std::string_view& rest) {
  const std::size_t end = rest.find('\x01');
  const std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view reports = take_part(rest);
  const std::string_view boxscores = take_part(rest);
  const std::string_view schedule = rest;
  const shootout::ShootoutRecord record =
      shootout::read_shootout_record(reports, boxscores, schedule, players());
  std::int64_t won = 0, lost = 0, attempts = 0, goals = 0, shots = 0, saves = 0;
  for (const shootout::TeamShootouts& team : record.teams) {
    won += team.won;
    lost += team.lost;
    FUZZ_CHECK(team.won + team.lost == team.shootouts);
  }
  for (const shootout::ShooterShootouts& shooter : record.shooters) {
    attempts += shooter.attempts;
    goals += shooter.goals;
    FUZZ_CHECK(shooter.goals <= shooter.attempts);
  }
  for (const shootout::GoalieShootouts& goalie : record.goalies) {
    shots += goalie.shots;
    saves += goalie.saves;
    FUZZ_CHECK(goalie.saves <= goalie.shots);
  }
  const auto games = static_cast<std::int64_t>(record.games.size());
  FUZZ_CHECK(won == games && lost == games);
  FUZZ_CHECK(attempts == shots && goals == shots - saves);
  return 0;
}
