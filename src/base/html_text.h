#pragma once

#include <string>
#include <string_view>

namespace shootout {

// Appends `text` as the text of an HTML element: "&", "<" and ">" become
// entities and every other byte stays as it is, so a name reads on a page
// exactly as its file holds it and can never become markup.
void append_html_text(std::string& out, std::string_view text);

// Whether the bytes are well-formed UTF-8 (no overlong form, no surrogate,
// nothing above U+10FFFF).
bool is_utf8(std::string_view text);

}  // namespace shootout
