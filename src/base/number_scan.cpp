#include "base/number_scan.h"

namespace shootout {

namespace {
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

bool scan_int(std::string_view text, std::size_t& pos, std::int32_t& out) {
  const char* at = text.data() + pos;
  const char* const end = text.data() + text.size();
  while (at != end && is_space(*at)) ++at;
  bool negative = false;
  if (at != end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  if (at == end || !is_digit(*at)) return false;
  const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
  std::int64_t value = 0;
  do {
    value = value * 10 + (*at++ - '0');
    if (value > limit) return false;
  } while (at != end && is_digit(*at));
  out = static_cast<std::int32_t>(negative ? -value : value);
  pos = static_cast<std::size_t>(at - text.data());
  return true;
}

std::size_t scan_ints(std::string_view text, std::int32_t* out, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (!scan_int(text, pos, out[n])) return n;
  }
  return count;
}

std::string_view line_end_of(std::string_view line) {
  if (line.ends_with("\r\n")) return "\r\n";
  if (line.ends_with('\n')) return "\n";
  return "";
}

}  // namespace shootout
