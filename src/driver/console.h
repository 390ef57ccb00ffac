#pragma once

#include <ostream>

namespace shootout {

// The console, as failures name it.
inline constexpr const char* kConsoleName = "standard output";

// Writes out what the console holds; a console that cannot be written
// raises season_file_io_error naming standard output and the system's error.
void flush_console(std::ostream& console);

}  // namespace shootout
