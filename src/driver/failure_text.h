#pragma once

#include <filesystem>
#include <string>

#include "base/run_failure.h"

namespace shootout {

// What the failure shows on the console and appends to the log; either may
// be empty.
std::string console_text(const RunFailure& failure);
std::string log_text(const RunFailure& failure);

// What the failure shows on standard error, where the console and the log
// keep its reason from a person: a missing season file, named with the
// league's folder. Empty for every other failure.
std::string error_text(const RunFailure& failure, const std::filesystem::path& folder);

}  // namespace shootout
