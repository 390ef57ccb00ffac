#pragma once

#include <string>
#include <string_view>

#include "results/shootout_record.h"

namespace shootout {

// The page of the season's shootout record: one self-contained HTML5
// document (no script, nothing fetched, the charts inline SVG) with the
// tables "teams", "shooters", "goalies" and "games", and the games not
// counted with their reasons. Names stand exactly as the season holds them,
// escaped; the page declares UTF-8 when all of it is valid UTF-8 and
// windows-1252 otherwise, the single-byte text the league's files hold.
std::string record_page(const ShootoutRecord& record, std::string_view league_name);

}  // namespace shootout
