#pragma once

#include <filesystem>
#include <string>

#include "base/file_system.h"
#include "season/failure_kind.h"

namespace shootout {

// What the failure shows on the console and appends to the log; either may
// be empty.
std::string console_text(const RunFailure& failure);
std::string log_text(const RunFailure& failure);

// What the failure shows on standard error, one line, so that a person who
// redirects the console still sees why the run failed: the tied game being
// settled, if any, and the reason (a missing season file is named with the
// league's folder).
std::string error_text(const RunFailure& failure, const std::filesystem::path& folder,
                       FileSystem& files);

}  // namespace shootout
