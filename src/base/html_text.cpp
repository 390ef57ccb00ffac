#include "base/html_text.h"

#include <cstdint>
#include <cstring>

namespace shootout {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

// Whether any of the eight bytes of `word` is `byte`.
bool holds_byte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHighs) != 0;
}

}  // namespace

void append_html_text(std::string& out, std::string_view text) {
  // Most texts hold none of the three: three fast searches tell.
  if (text.empty() || (std::memchr(text.data(), '&', text.size()) == nullptr &&
                       std::memchr(text.data(), '<', text.size()) == nullptr &&
                       std::memchr(text.data(), '>', text.size()) == nullptr)) {
    out.append(text);
    return;
  }
  std::size_t from = 0, at = 0;
  while (at < text.size()) {
    // Eight bytes without markup at a time, the usual case.
    std::uint64_t word;
    if (text.size() - at >= 8 && (std::memcpy(&word, text.data() + at, 8), true) &&
        !holds_byte(word, '&') && !holds_byte(word, '<') && !holds_byte(word, '>')) {
      at += 8;
      continue;
    }
    const char c = text[at++];
    if (c != '&' && c != '<' && c != '>') continue;
    out.append(text.data() + from, at - 1 - from);
    out.append(c == '&' ? "&amp;" : c == '<' ? "&lt;" : "&gt;");
    from = at;
  }
  out.append(text.data() + from, text.size() - from);
}

bool is_utf8(std::string_view text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = at + text.size();
  while (at != end) {
    // Eight bytes of ASCII at a time, the usual case.
    std::uint64_t word;
    if (end - at >= 8 && (std::memcpy(&word, at, 8), (word & kHighs) == 0)) {
      at += 8;
      continue;
    }
    const unsigned char lead = *at++;
    if (lead < 0x80) continue;
    // The continuation bytes a lead byte asks for, and the range its second
    // byte must lie in (which rules out overlong forms, surrogates and code
    // points above U+10FFFF).
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end - at < more || *at < low || *at > high) return false;
    for (++at, --more; more > 0; ++at, --more) {
      if (*at < 0x80 || *at > 0xBF) return false;
    }
  }
  return true;
}

}  // namespace shootout
