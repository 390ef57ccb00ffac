#pragma once

#include <string>

#include "driver/run_state.h"
#include "update/recovery.h"

namespace shootout {

// What a task does with an interrupted update that an earlier run left.
enum class OnWaitingUpdate {
  recover,  // complete or discard it first, saying so, as every task that writes does
  preview,  // say what a run would do with it, and leave it (a dry run of a settling run)
  refuse,   // stop with the task's own message: the task needs the season as a run leaves it
};

// The opening of every task: takes the run's lock (on the league's
// folders; a task that writes then opens the log for appending), checks that the console can be
// written, and finds what an earlier run's journal leaves to do, treating
// it as `on_waiting` says; `refusal` is the message for refuse. Returns
// what was found.
InterruptedUpdate open_task(RunState& run, OnWaitingUpdate on_waiting,
                            const std::string& refusal = {});

}  // namespace shootout
