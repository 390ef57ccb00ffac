#pragma once

namespace shootout {

// Whether the tool should ask for Enter before it ends, so that its messages
// stay on the screen: only when its console window exists for this run alone
// (started by a double-click, so the window closes with the tool) and both
// standard input and output are that console. Never when started from a
// prompt or a script, which share the console, nor with either redirected.
bool should_wait_for_enter(unsigned long console_processes, bool input_is_console,
                           bool output_is_console);

// On Windows, when should_wait_for_enter says so, asks for Enter and waits
// for it; elsewhere does nothing.
void keep_window_open();

}  // namespace shootout
