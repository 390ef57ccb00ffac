/*
 * Reads signed 32-bit decimal integers the way sscanf's "%d" does, and tells which line end a line
 * carries.
 */
#include "base/number_scan.h"

namespace shootout {

namespace {
// ' ', or one of '\t', '\n', '\v', '\f' and '\r', which stand together.
bool is_space(char c) { return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t'; }
}  // namespace

bool scan_int(std::string_view text, std::size_t& pos, std::int32_t& out) {
  const char* at = text.data() + pos;
  const char* const end = text.data() + text.size();
  while (at != end && is_space(*at)) ++at;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  if (at == end || !is_digit(*at)) return false;
  // The largest magnitude allowed: 2147483648 for a negative number, as INT32_MIN has no positive
  // counterpart.
  const std::uint64_t limit = negative ? std::uint64_t{INT32_MAX} + 1 : INT32_MAX;
  std::uint64_t value = 0;
  do {
    value = value * 10 + static_cast<unsigned>(*at++ - '0');
    // Checked after every digit, so value stays below limit*10+10 and never overflows 64 bits;
    // "3000000000" fails at its tenth digit.
    if (value > limit) return false;
  } while (at != end && is_digit(*at));
  // Negating through int64 turns 2147483648 into INT32_MIN without overflow.
  out = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(value))
                 : static_cast<std::int32_t>(value);
  pos = static_cast<std::size_t>(at - text.data());
  return true;
}

std::size_t scan_ints(std::string_view text, std::int32_t* out, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count; ++n) {
    // A failed scan leaves pos and out[n] as they were.
    if (!scan_int(text, pos, out[n])) return n;
  }
  return count;
}

std::string_view line_end_of(std::string_view line) {
  // Checked first, as a line ending in "\r\n" also ends with '\n'.
  if (line.ends_with("\r\n")) return "\r\n";
  if (line.ends_with('\n')) return "\n";
  return "";
}

}  // namespace shootout
