#include "base/html_text.h"

#include <algorithm>

namespace shootout {

void append_html_text(std::string& out, std::string_view text) {
  // Most texts hold none of the three, which three searches tell.
  if (text.find('&') == text.npos && text.find('<') == text.npos && text.find('>') == text.npos) {
    out.append(text);
    return;
  }
  const auto is_markup = [](char c) { return c == '&' || c == '<' || c == '>'; };
  for (auto markup = std::find_if(text.begin(), text.end(), is_markup); markup != text.end();
       markup = std::find_if(text.begin(), text.end(), is_markup)) {
    out.append(text.begin(), markup);
    out.append(*markup == '&' ? "&amp;" : *markup == '<' ? "&lt;" : "&gt;");
    text.remove_prefix(static_cast<std::size_t>(markup - text.begin()) + 1);
  }
  out.append(text);
}

bool is_utf8(std::string_view text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = at + text.size();
  while (at != end) {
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
