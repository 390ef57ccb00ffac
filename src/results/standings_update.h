#pragma once

#include <array>
#include <cstdint>

#include "season/team_record_index.h"
#include "shootout/shootout_sequence.h"

namespace shootout {

// The record lines that settled games change, held as numbers: a line is
// read at its first change and written once, by write_standings, after the
// last game, however many games change it.
struct StandingsBook {
  struct Line {
    bool read = false;  // `numbers` hold the line's numbers, as changed
    std::array<std::int64_t, 9> numbers{};
  };
  // Per team, its lines 1, 2 and 5.
  std::array<std::array<Line, 3>, kMaxTeams + 1> teams{};
};

// Moves a settled game from both teams' ties columns to the winner's wins
// column and the loser's shootout-loss column, for games outside the months
// 5 to 9. Changes, in order: first team's line 1, its line 5, second team's
// line 2, its line 5. A ties column that would fall below zero raises
// negative_ties; a team without a block or without the line to change, or
// a line with fewer numbers than its layout, is a failure. So is a line
// changed again after one of its numbers outgrew 32 bits: its written form
// could not be read back.
void update_standings(StandingsBook& book, const TeamRecordTable& table, std::int32_t month,
                      std::int32_t first_team, std::int32_t second_team, Side winner);

// Writes every changed record line into teams.lgs: its numbers, each after
// two spaces (one before the first), and the line's own line end.
void write_standings(const StandingsBook& book, const TeamRecordTable& table,
                     EditedFile& team_lines);

}  // namespace shootout
