#include "driver/console.h"

#include <cerrno>

#include "season/failure_kind.h"

namespace shootout {

void flush_console(std::ostream& console) {
  errno = 0;
  console.flush();
  // A stream that failed earlier keeps failing; its system error may be gone.
  if (!console) abort_io(kConsoleName, "write", errno != 0 ? errno : EIO);
}

}  // namespace shootout
