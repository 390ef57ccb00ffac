#pragma once

#include <filesystem>
#include <vector>

#include "base/file_bytes.h"
#include "base/file_system.h"
#include "update/file_as_read.h"

namespace shootout {

// Reads the season file `name` whole from `from` (the file itself, or a new
// version of it); where `read` is given, the file as read is added to it. A
// file that is not there raises season_file_missing; any other error,
// season_file_io_error with the reason.
FileBytes read_season_file(FileSystem& files, const char* name, const std::filesystem::path& from,
                           std::vector<FileAsRead>* read = nullptr);

}  // namespace shootout
