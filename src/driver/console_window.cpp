/*
 * Decides whether to hold the console window open when the tool ends and, on Windows, does so.
 */
#include "driver/console_window.h"

#include <cstdio>
#include <iostream>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#endif

namespace shootout {

bool should_wait_for_enter(unsigned long console_processes, bool input_is_console,
                           bool output_is_console) {
  return console_processes == 1 && input_is_console && output_is_console;
}

void keep_window_open() {
#if defined(_WIN32)
  // Two slots suffice: only a count of 1 matters, and a failed call returns 0, which never waits.
  DWORD processes[2];
  const DWORD count = GetConsoleProcessList(processes, 2);
  if (!should_wait_for_enter(count, _isatty(_fileno(stdin)) != 0, _isatty(_fileno(stdout)) != 0)) {
    return;
  }
  std::cout << "\r\nPress Enter to close this window." << std::flush;
  std::getchar();
#endif
}

}  // namespace shootout
