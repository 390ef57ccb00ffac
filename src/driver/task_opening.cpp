#include "driver/task_opening.h"

#include <cerrno>

#include "driver/console.h"
#include "season/failure_kind.h"

namespace shootout {

InterruptedUpdate open_task(RunState& run, OnWaitingUpdate on_waiting, const std::string& refusal) {
  // A dry run writes nothing: dry runs share the lock with each other. Every
  // other task writes (the record page its page) and holds it alone. The
  // log is opened once the lock is held, by the tasks that write to it.
  run.lock.take(run.folder, run.dry_run ? LockMode::shared : LockMode::exclusive,
                [&](const std::filesystem::path& folder) {
                  if (run.errors != nullptr) {
                    *run.errors << "shootout: waiting for another run of shootout to finish with "
                                << folder.string() << "\n"
                                << std::flush;
                  }
                });
  if (!run.dry_run && run.task != Task::record_page) run.lock.open_log(run.folder);
  if (run.console_closed) abort_io(kConsoleName, "write", EBADF);
  InterruptedUpdate update = find_interrupted_update(run.files, run.folder);
  if (!update.waiting) {
    // A task that holds the lock alone clears what an interrupted one left.
    if (!run.dry_run) clear_leftovers(run.files, run.folder, run.warnings);
    return update;
  }
  switch (on_waiting) {
    case OnWaitingUpdate::recover:
      run.console << recover_season(run.files, run.folder, update, run.lock.log(), run.warnings);
      break;
    case OnWaitingUpdate::preview:
      if (update.action == Recovery::refuse) {
        abort_run(FailureKind::interrupted_update_conflict, update.refusal);
      }
      run.console << "Dry run: an interrupted update of the season files is waiting; a run "
                  << (update.action == Recovery::complete
                          ? "completes it first, and this preview shows the season it then "
                            "holds.\n"
                          : "discards it first, and this preview shows the season as it "
                            "stands.\n");
      break;
    case OnWaitingUpdate::refuse:
      // An update that a plain run cannot deal with either is told as the
      // run tells it, not as one that the run finishes.
      abort_run(FailureKind::interrupted_update_conflict,
                update.action == Recovery::refuse ? update.refusal : refusal);
  }
  return update;
}

}  // namespace shootout
