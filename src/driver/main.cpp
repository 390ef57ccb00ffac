#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "base/file_system.h"
#include "base/random_source.h"
#include "driver/command_line.h"
#include "driver/console_window.h"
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
#if !defined(_WIN32)
  // A console closed by its reader (shootout | head -1) and a file-size
  // limit make the failing write an error like any other, told and ended
  // with the update rolled back or complete, rather than a signal that
  // kills the run wherever it is.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#if defined(_WIN32)
  // The console and error texts are written byte for byte, as on every
  // other system.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  // The console is written through std::cout alone: it needs no
  // synchronising with C's stdout.
  std::ios::sync_with_stdio(false);
  shootout::RealFileSystem files;
  const shootout::CommandLine command_line =
      shootout::read_command_line(argc, argv, std::getenv("SHOOTOUT_SEED"), files);
  int status = 0;
  switch (command_line.request) {
    case shootout::Request::help:
      std::cout << shootout::usage_text() << std::flush;
      status = std::cout ? 0 : 1;
      break;
    case shootout::Request::version:
      std::cout << shootout::version_text() << std::flush;
      status = std::cout ? 0 : 1;
      break;
    case shootout::Request::refused:
      std::cerr << shootout::refusal_text(command_line) << std::flush;
      status = 2;
      break;
    case shootout::Request::run:
    case shootout::Request::dry_run: {
      // Without a seed given, the clock seeds the run; a dry run shows the
      // seed it used, so that a run can settle the games as it previewed.
      const std::time_t now = std::time(nullptr);
      const std::uint64_t seed = command_line.seed.value_or(static_cast<std::uint64_t>(now));
      shootout::SeededRandomSource random(seed);
      shootout::RunState run(command_line.folder, std::cout, random, files);
      run.errors = &std::cerr;
      run.seed = seed;
      run.console_closed = console_closed;
      run.dry_run = command_line.request == shootout::Request::dry_run;
      run.task = command_line.task;
      run.started = static_cast<std::int64_t>(now);
      status = shootout::run_shootout(run);
      break;
    }
  }
  shootout::keep_window_open();
  return status;
}
