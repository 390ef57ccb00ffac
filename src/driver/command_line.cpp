#include "driver/command_line.h"

#include <string_view>

#ifndef SHOOTOUT_VERSION
#define SHOOTOUT_VERSION "unknown"
#endif

namespace shootout {

Request read_command_line(int argc, const char* const* argv) {
  Request request = Request::run;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Request::help;
    if (arg == "--version") return Request::version;
    if (arg == "--dry-run" || arg == "-n") request = Request::dry_run;
  }
  return request;
}

std::string usage_text() {
  return "usage: shootout [--dry-run | --help | --version]\n"
         "\n"
         "Run in a league's folder, settles every game that schedule.lgs and\n"
         "reports.lgs both record as tied by a simulated shootout, and rewrites\n"
         "the season: the score lines of schedule.lgs and reports.lgs, a\n"
         "shootout section in boxscores.lgs, the standings lines in teams.lgs\n"
         "(games outside May to September), and one block per game appended\n"
         "to shootout.html. players.lgs is only read. A run that fails changes\n"
         "no season file and exits with status 255; a run whose last console\n"
         "lines could not be written after the season was updated exits with 1.\n"
         "\n"
         "  -n, --dry-run  settle every tied game in memory and show each result,\n"
         "                but write no file, not even shootout.html\n"
         "  -h, --help     show this text\n"
         "      --version  show the version\n";
}

std::string version_text() { return "shootout " SHOOTOUT_VERSION "\n"; }

}  // namespace shootout
