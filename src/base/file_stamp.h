#pragma once

#include <cstdint>

namespace shootout {

// Which file a path leads to and the version of it that the file system
// shows: a program that saves the file, in place or by putting another file
// at its name, changes at least one of these.
struct FileStamp {
  std::uint64_t device = 0, file = 0;  // device and inode, or volume and file index
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // content last changed, in nanoseconds since 1970
  std::int64_t changed = 0;   // content or entry last changed (ctime; Windows: ChangeTime)
  bool operator==(const FileStamp&) const = default;
};

// Whether any save after `now` (nanoseconds since 1970, when the stamp was
// taken) is sure to give the file another stamp. A save stamps the file
// with the file system's clock, which ticks more coarsely than the time of
// day: a file saved within a tick of `now` may be saved again within the
// same tick, keeping its times and, at the same size, its whole stamp.
// Stamps in whole seconds (FAT, some network shares) tick by up to two.
bool stamp_tells_later_saves(const FileStamp& stamp, std::int64_t now);

}  // namespace shootout
