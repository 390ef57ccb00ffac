#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shootout {

// "a, b", each name followed by `suffix`; "none" for no name.
inline std::string listed(const std::vector<std::string>& names, std::string_view suffix = {}) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text.append(", ");
    text.append(name).append(suffix);
  }
  return text.empty() ? "none" : text;
}

}  // namespace shootout
