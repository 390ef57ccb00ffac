/*
 * Tests two text helpers: append_html_text adds text to a string with only <, > and & escaped,
 * leaving quotes and every other byte as they are, and is_utf8 tells well-formed UTF-8 from
 * single-byte or malformed text.
 */
#include "base/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace shootout {
namespace {

TEST(HtmlText, EscapesMarkupAndKeepsEveryOtherByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"O'Neill \"Bud\"", "O'Neill \"Bud\""},
      {"<i>Ross</i> & Co", "&lt;i&gt;Ross&lt;/i&gt; &amp; Co"},
      {"&amp;", "&amp;amp;"},
      {"Jos\xe9", "Jos\xe9"},
      {"", ""},
      // Longer than a word, markup at each place of one.
      {"Saint-Laurent <Qu\xc3\xa9"
       "bec> & Montr\xc3\xa9"
       "al 1234567>",
       "Saint-Laurent &lt;Qu\xc3\xa9"
       "bec&gt; &amp; Montr\xc3\xa9"
       "al 1234567&gt;"},
      {"1234567&12345678<1234567>", "1234567&amp;12345678&lt;1234567&gt;"},
      // Each markup character alone in a text.
      {"<", "&lt;"},
      {">", "&gt;"},
      {"&", "&amp;"},
      {"Bo >> Al", "Bo &gt;&gt; Al"},
  };
  for (const auto& [text, html] : cases) {
    // Starting from x shows that the escaped text is added after what the string already holds
    // instead of replacing it.
    std::string out = "x";
    append_html_text(out, text);
    EXPECT_EQ(out, "x" + html) << text;
  }
}

TEST(HtmlText, TellsUtf8FromSingleByteText) {
  const std::pair<std::string, bool> cases[] = {
      {"Plain ASCII", true},
      {"Jos\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\x92", true},  // é, €, a hockey stick
      {"Jos\xe9", false},                                   // windows-1252 é
      {"\xc3", false},                                      // cut short
      {"\xc0\xaf", false},                                  // overlong
      {"\xed\xa0\x80", false},                              // a surrogate
      {"\xf4\x90\x80\x80", false},                          // above U+10FFFF
      {"\x80", false},
      {"A long plain name, then: Jos\xe9", false},
      {"A long plain name, then: Jos\xc3\xa9 and more plain text", true},
  };
  // The last two cases put the deciding bytes after a long ASCII run, so a bad byte late in the
  // text still makes the check fail.
  for (const auto& [text, utf8] : cases) EXPECT_EQ(is_utf8(text), utf8) << text;
}

}  // namespace
}  // namespace shootout
