#include "driver/console_window.h"

#include <gtest/gtest.h>

namespace shootout {
namespace {

TEST(ConsoleWindow, WaitsForEnterOnlyInAWindowOfItsOwn) {
  const struct {
    unsigned long processes;
    bool input_is_console, output_is_console, wait;
  } cases[] = {
      {1, true, true, true},     // double-clicked: the window closes with the tool
      {2, true, true, false},    // started from a prompt, which shares the console
      {3, true, true, false},    // started by a script from a prompt
      {0, false, false, false},  // no console at all
      {1, false, true, false},   // input redirected
      {1, true, false, false},   // output redirected
  };
  for (const auto& c : cases) {
    EXPECT_EQ(should_wait_for_enter(c.processes, c.input_is_console, c.output_is_console), c.wait)
        << c.processes << c.input_is_console << c.output_is_console;
  }
}

}  // namespace
}  // namespace shootout
