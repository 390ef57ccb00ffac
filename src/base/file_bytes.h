#pragma once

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

}  // namespace shootout
