#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "base/random_source.h"
#include "driver/command_line.h"
#include "driver/file_system.h"
#include "driver/run.h"
#include "driver/run_state.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
  // Before any file is opened: a closed standard descriptor would be taken
  // by the next file opened, and console text would go into it.
  const bool console_closed = shootout::hold_closed_standard_descriptors();
#if defined(_WIN32)
  // The console texts are written byte for byte, as on every other system.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // The console is written through std::cout alone: it needs no
  // synchronising with C's stdout.
  std::ios::sync_with_stdio(false);
  const shootout::Request request = shootout::read_command_line(argc, argv);
  switch (request) {
    case shootout::Request::help:
      std::cout << shootout::usage_text() << std::flush;
      return std::cout ? 0 : 1;
    case shootout::Request::version:
      std::cout << shootout::version_text() << std::flush;
      return std::cout ? 0 : 1;
    case shootout::Request::run:
    case shootout::Request::dry_run:
      break;
  }
  // A fixed seed makes a run reproducible (used by the end-to-end tests);
  // otherwise the generator is seeded from the clock.
  std::uint64_t seed = static_cast<std::uint64_t>(std::time(nullptr));
  if (const char* fixed = std::getenv("SHOOTOUT_SEED")) {
    seed = std::strtoull(fixed, nullptr, 10);
  }
  shootout::SeededRandomSource random(seed);
  shootout::RunState run(".", std::cout, random);
  run.console_closed = console_closed;
  run.dry_run = request == shootout::Request::dry_run;
  return shootout::run_shootout(run);
}
