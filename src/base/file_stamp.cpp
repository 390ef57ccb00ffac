#include "base/file_stamp.h"

#include <algorithm>

namespace shootout {

bool stamp_tells_later_saves(const FileStamp& stamp, std::int64_t now) {
  constexpr std::int64_t kSecond = 1'000'000'000;
  const bool whole_seconds = stamp.modified % kSecond == 0 && stamp.changed % kSecond == 0;
  // A tick of the clocks that stamp files is at most a few hundredths of a
  // second; 50 ms leaves room to spare.
  const std::int64_t tick = whole_seconds ? 2 * kSecond : kSecond / 20;
  return std::max(stamp.modified, stamp.changed) < now - tick;
}

}  // namespace shootout
