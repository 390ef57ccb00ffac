#pragma once

#include <charconv>
#include <cstdint>
#include <string>

namespace shootout {

// Appends the number in decimal and returns the text, so that appends chain.
inline std::string& append_decimal(std::string& text, std::int64_t number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return text.append(digits, static_cast<std::size_t>(end - digits));
}

}  // namespace shootout
