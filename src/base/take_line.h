#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace shootout {

// The line that begins at `at`, its line end included, ending at the first
// line end before `stop` or at `stop`; moves `at` past it. Every reader
// splits lines with it: it is inline, as it runs once a line.
inline std::string_view take_line(const char*& at, const char* stop) {
  const char* const begin = at;
  const void* const end =
      at != stop ? std::memchr(at, '\n', static_cast<std::size_t>(stop - at)) : nullptr;
  at = end != nullptr ? static_cast<const char*>(end) + 1 : stop;
  return {begin, static_cast<std::size_t>(at - begin)};
}

}  // namespace shootout
