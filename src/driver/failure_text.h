#pragma once

#include <string>

#include "base/run_failure.h"

namespace shootout {

// What the failure shows on the console and appends to the log; either may
// be empty.
std::string console_text(const RunFailure& failure);
std::string log_text(const RunFailure& failure);

}  // namespace shootout
