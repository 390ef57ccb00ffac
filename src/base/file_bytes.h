#pragma once

#include <cerrno>
#include <cstddef>
#include <new>
#include <string_view>
#include <vector>

namespace shootout {

// A file's bytes. They stay where they are when the FileBytes is moved, so
// that the views readers take of them hold.
class FileBytes {
 public:
  FileBytes() = default;
  // A copy of `text`, for texts that come from elsewhere than a file.
  explicit FileBytes(std::string_view text) : bytes_(text.begin(), text.end()) {}

  std::string_view view() const { return {bytes_.data(), bytes_.size()}; }

 private:
  template <typename ReadSome>
  friend int read_to_end(FileBytes& bytes, long long expected, ReadSome read_some);

  std::vector<char> bytes_;
};

// A whole file's bytes, read through `read_some(into, size)`, which reads at
// most `size` bytes and returns how many (0 at the end, negative for a
// failure, with errno set). The room is first one byte more than
// `expected`, so that a file read whole in one call is seen to have ended.
// Returns 0, or the error of the failing read (never 0).
// Memory that cannot be had for the bytes is ENOMEM, like any other reason
// the read failed.
template <typename ReadSome>
int read_to_end(FileBytes& bytes, long long expected, ReadSome read_some) {
  std::vector<char>& room = bytes.bytes_;
  try {
    room.assign(expected > 0 ? static_cast<std::size_t>(expected) + 1 : 4096, '\0');
    std::size_t size = 0;
    for (;;) {
      errno = 0;
      const auto read = read_some(room.data() + size, room.size() - size);
      if (read < 0) {
        room.clear();
        return errno != 0 ? errno : EIO;
      }
      if (read == 0) break;
      size += static_cast<std::size_t>(read);
      if (size == room.size()) room.resize(2 * room.size());
    }
    room.resize(size);
  } catch (const std::bad_alloc&) {
    std::vector<char>().swap(room);
    return ENOMEM;
  }
  return 0;
}

}  // namespace shootout
