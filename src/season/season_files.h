#pragma once

#include <cstdint>
#include <string_view>

namespace shootout {

// The five files of a season, in the league's folder, in the order a run
// reads them.
inline constexpr const char* kPlayersFile = "players.lgs";
inline constexpr const char* kReportsFile = "reports.lgs";
inline constexpr const char* kBoxscoresFile = "boxscores.lgs";
inline constexpr const char* kScheduleFile = "schedule.lgs";
inline constexpr const char* kTeamsFile = "teams.lgs";

inline constexpr const char* kSeasonFiles[] = {kPlayersFile, kReportsFile, kBoxscoresFile,
                                               kScheduleFile, kTeamsFile};

// The four a run rewrites, in the order it writes them back; players.lgs is
// only read.
inline constexpr const char* kKeptSeasonFiles[] = {kBoxscoresFile, kScheduleFile, kReportsFile,
                                                   kTeamsFile};

// The largest file a task reads: 2 GiB, some 64 times the largest season
// file the format can hold. Anything larger is not a season (a damaged or
// sparse file) and is refused before it is read.
inline constexpr std::uint64_t kLargestSeasonFile = std::uint64_t{1} << 31;

// The kept season file of that name, or null when `name` is none of them.
inline const char* kept_season_file(std::string_view name) {
  for (const char* kept : kKeptSeasonFiles) {
    if (name == kept) return kept;
  }
  return nullptr;
}

}  // namespace shootout
