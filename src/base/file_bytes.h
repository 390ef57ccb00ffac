#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace shootout {

// A file's bytes in one block of memory that is not zero-filled before the
// file is read into it: the bytes are written once, by the read.
class FileBytes {
 public:
  FileBytes() = default;
  // A copy of `text`, for texts that come from elsewhere than a file.
  explicit FileBytes(std::string_view text) : FileBytes(room_for(text.size())) {
    if (!text.empty()) std::memcpy(data_.get(), text.data(), text.size());
    size_ = text.size();
  }

  // Room for `capacity` bytes, none of them in use yet.
  static FileBytes room_for(std::size_t capacity) {
    FileBytes bytes;
    bytes.data_ = std::make_unique_for_overwrite<char[]>(capacity);
    bytes.capacity_ = capacity;
    return bytes;
  }

  // Twice the room, keeping the bytes in use.
  void grow() {
    FileBytes larger = room_for(capacity_ > 0 ? 2 * capacity_ : 4096);
    if (size_ > 0) std::memcpy(larger.data_.get(), data_.get(), size_);
    larger.size_ = size_;
    *this = std::move(larger);
  }

  char* free_room() { return data_.get() + size_; }
  std::size_t free_size() const { return capacity_ - size_; }
  // Counts `count` more bytes, written into the free room, as in use.
  void use(std::size_t count) { size_ += count; }

  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// A whole file's bytes, read through `read_some(into, size)`, which reads at
// most `size` bytes and returns how many (0 at the end, negative for a
// failure, with errno set). The room is first one byte more than
// `expected`, so that a file read whole in one call is seen to have ended.
// Returns 0, or the error of the failing read (never 0).
template <typename ReadSome>
int read_to_end(FileBytes& bytes, long long expected, ReadSome read_some) {
  bytes = FileBytes::room_for(expected > 0 ? static_cast<std::size_t>(expected) + 1 : 4096);
  for (;;) {
    errno = 0;
    const auto read = read_some(bytes.free_room(), bytes.free_size());
    if (read < 0) return errno != 0 ? errno : EIO;
    if (read == 0) return 0;
    bytes.use(static_cast<std::size_t>(read));
    if (bytes.free_size() == 0) bytes.grow();
  }
}

}  // namespace shootout
