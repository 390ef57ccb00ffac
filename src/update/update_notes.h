#pragma once

namespace shootout {

// What a failure's message adds about the season, by when in an update it
// came: before the commit, nothing of the season is changed; after it, the
// next run completes the update.
inline constexpr const char* kSeasonUnchanged = " (no season file was changed)";
inline constexpr const char* kSeasonInPart =
    " (the season was updated in part; the next run completes the update)";

}  // namespace shootout
