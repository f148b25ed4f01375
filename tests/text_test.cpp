// Names shown safely: bytes that are not UTF-8 escaped, characters cut at a
// writer's boundary held back.
#include "common/text.h"

#include <gtest/gtest.h>

namespace well {
namespace {

TEST(Text, BytesThatAreNotUtf8AreShownEscapedAndValidTextPassesUnchanged) {
  const std::pair<std::string, std::string> cases[] = {
      {"华北示例定向井-1.json", "华北示例定向井-1.json"},
      {"emoji \xF0\x9F\x9B\xA2", "emoji \xF0\x9F\x9B\xA2"},
      {"井\xFF.json", "井\\xff.json"},                                     // a stray byte
      {"\xBE\xAE\xC3\xFB.json", "\\xbe\\xae\\xc3\\xfb.json"},           // "井名" saved in GBK
      {"\xC0\x80", "\\xc0\\x80"},                                         // an overlong NUL
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                                // a surrogate
      {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},                       // beyond U+10FFFF
      {"end \xE4\xBA", "end \\xe4\\xba"},                                 // a character cut off
      {"\xE4\xBA" "a", "\\xe4\\xbaa"},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(escape_invalid_utf8(text), shown) << shown;
    EXPECT_EQ(find_invalid_utf8(text), text == shown ? std::nullopt : std::optional<std::size_t>(shown.find("\\x")))
        << shown;
  }
}

TEST(Text, ControlCharactersFromADocumentReachTheTerminalAsVisibleEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"井名\t一行\n", "井名\t一行\n"},                                   // tab and line feed stay
      {"\x1b[31m红\x1b[0m", "\\x1b[31m红\\x1b[0m"},                      // colour codes
      {"响\a回车\r退格\b\x7f", "响\\x07回车\\x0d退格\\x08\\x7f"},
      {std::string("空\0字符", 10), "空\\x00字符"},
      {"\xC2\x9B" "2J", "\\u009b2J"},                                    // a C1 control sequence introducer
      {"abc\xE2\x80\xAEgnp.exe", "abc\\u202egnp.exe"},                  // a right-to-left override
      {"\xE2\x81\xA6x\xE2\x81\xA9 \xE2\x80\x8F", "\\u2066x\\u2069 \\u200f"},
      {"井\xFF", "井\\xff"},                                              // and bytes that are not UTF-8
      {"华北 — 井 ™ \xC2\xA0", "华北 — 井 ™ \xC2\xA0"},                     // printable characters pass
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(shown_on_terminal(text), shown) << shown;
}

TEST(Text, AWriterHoldsBackOnlyTheStartOfACharacterTheNextBytesMayComplete) {
  const std::pair<std::string, std::size_t> cases[] = {
      {"abc", 0},           {"井", 0},          {"a\xE4", 1}, {"a\xE4\xBA", 2}, {"\xF0\x9F\x9B", 3},
      {"a\xFF", 0},         {"\xE4\xBA\x41", 0},  {"", 0},       {"\xBA", 0},
  };
  for (const auto& [text, held] : cases) EXPECT_EQ(incomplete_utf8_tail(text), held) << escape_invalid_utf8(text);
}

}  // namespace
}  // namespace well
