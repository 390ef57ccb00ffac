// The schedule scan over any schedule.lgs, against a league in which games 1
// to 64 have tied reports and complete box scores: entries are paired,
// qualified and settled without crashing, and the schedule keeps its lines.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "driver/run_state.h"
#include "driver/tie_game_settling.h"
#include "fuzz_check.h"
#include "season/failure_kind.h"

namespace {

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// Players P0..P37 (P36 and P37 goalies) and games 1 to 64, each tied
// between the first and the second 18 skaters, with a complete box score.
void build_league(shootout::RunState& run) {
  for (std::int32_t i = 0; i < 38; ++i) {
    run.season.players.player_table.push_back(
        {i, std::string("P").append(std::to_string(i)), 80, 70});
  }
  std::string reports, boxscores, teams;
  for (std::int32_t game = 1; game <= 64; ++game) {
    reports += "Riverton 1 , Lakeside 1\n";
    boxscores.append("#").append(std::to_string(game)).append("\n-\n-\n-\n-\n-\n-\n-\nStars\n");
  }
  run.season.report_lines.load(shootout::FileBytes(reports));
  run.season.boxscore_lines.load(shootout::FileBytes(boxscores));
  shootout::EditedFile::Place score_line{run.season.report_lines.first_line()};
  for (std::int32_t game = 1; game <= 64;
       ++game, score_line = run.season.report_lines.next(score_line).value_or(score_line)) {
    auto tie = std::make_unique<shootout::TieGame>();
    tie->game_number = game;
    tie->first_team_name = "Riverton";
    tie->second_team_name = "Lakeside";
    for (std::int32_t i = 0; i < 18; ++i) {
      tie->first_team_skaters[static_cast<std::size_t>(i)] = i;
      tie->second_team_skaters[static_cast<std::size_t>(i)] = 18 + i;
    }
    tie->first_team_goalies = {36, 0};
    tie->second_team_goalies = {37, 0};
    tie->score_line = score_line.line;
    run.season.tie_game_table[static_cast<std::size_t>(game)] = std::move(tie);
  }
  for (int team = 1; team <= 30; ++team) {
    for (int line = 1; line <= 125; ++line) {
      teams += line <= 2   ? " 1  1  1000  1\n"
               : line == 5 ? " 1  1  1  1  1000  1  1  1  1\n"
                           : "0\n";
    }
  }
  run.season.team_lines.load(shootout::FileBytes(teams));
  run.season.team_record_table = shootout::index_team_records(run.season.team_lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  static NullBuffer null_buffer;
  static std::ostream console(&null_buffer);
  static shootout::RealFileSystem files;
  shootout::SeededRandomSource random(1);
  shootout::RunState run(".", console, random, files);
  build_league(run);
  run.season.boxscore_index = shootout::BoxscoreIndex::of(run.season.boxscore_lines);
  run.season.schedule_lines.load(shootout::FileBytes(content));
  const auto count_lines = [](std::string_view text) {
    return std::count(text.begin(), text.end(), '\n') + (text.ends_with('\n') ? 0 : 1);
  };
  std::int64_t settled = 0;
  try {
    settled = shootout::settle_tied_games(run);
  } catch (const shootout::RunFailure&) {
    return 0;
  }
  // Settling changes lines, never their number.
  FUZZ_CHECK(content.empty() ||
             count_lines(run.season.schedule_lines.joined()) == count_lines(content));
  if (settled == 0) FUZZ_CHECK(run.season.schedule_lines.joined() == content);
  return 0;
}
