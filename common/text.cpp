/*
 * Works on text as raw bytes, taking it for UTF-8 without trusting it to be valid. Most of the
 * UTF-8 functions step through the text with utf8_character_length, whose three kinds of result
 * let them copy a character, escape a byte or recognise a cut-off end. shown_on_terminal also
 * decodes each character to escape controls. Separately, nearest_name picks the closest known name
 * by edit distance, ignoring ASCII case.
 */
#include "common/text.h"

#include <algorithm>

namespace well {
namespace {

// Length of the valid UTF-8 character starting at text[at], 0 when the
// bytes there are not one (overlong forms and surrogates included), -1
// when they are the start of one that `text` cuts off.
int utf8_character_length(std::string_view text, std::size_t at) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned char low = 0x80;  // range of the second byte
  unsigned char high = 0xBF;
  // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could start only overlong forms, so
  // these leads fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Bytes are judged in order, so a wrong byte wins over a cut: E2 82 at the end gives -1, but E0
  // 80 gives 0 because no third byte could repair it.
  for (int i = 1; i < length; ++i) {
    if (at + static_cast<std::size_t>(i) >= text.size()) return -1;
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
  }
  return length;
}

}  // namespace

// Bytes from 0x80 on are left alone, so UTF-8 characters stay whole.
std::string lower_ascii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string trim_blanks(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  // For "  ab " the first kept position is 2 and the last is 3, so 3 - 2 + 1 = 2 characters are
  // kept.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string escape_invalid_utf8(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const int length = utf8_character_length(text, at);
    if (length > 0) {
      shown.append(text.substr(at, static_cast<std::size_t>(length)));
      at += static_cast<std::size_t>(length);
    } else {
      // Moves on by one byte only, so a valid character right after a bad byte is still shown: 41
      // FF 42 becomes "A\xffB". A character cut off at the end is escaped byte by byte too.
      const auto byte = static_cast<unsigned char>(text[at++]);
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
  }
  return shown;
}

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The code point of a valid UTF-8 character of `length` bytes at `at`.
char32_t code_point_at(std::string_view text, std::size_t at, int length) {
  const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[at + i])); };
  if (length == 1) return byte(0);
  // The shift leaves just the payload bits of the lead: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2
  // 82 AC starts with 2, becomes 0x82, then 0x20AC.
  char32_t code = byte(0) & (0x7F >> length);
  for (int i = 1; i < length; ++i) code = (code << 6) | (byte(static_cast<std::size_t>(i)) & 0x3F);
  return code;
}

// C0 and C1 controls but line feed and tab, DEL, and the marks that change
// the direction a terminal lays a line out in.
bool is_terminal_control(char32_t code) {
  if (code == U'\n' || code == U'\t') return false;
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string shown_on_terminal(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const int length = utf8_character_length(text, at);
    if (length <= 0) {
      // One byte cut out of an invalid sequence is still invalid alone, so it is sure to be
      // escaped.
      shown += escape_invalid_utf8(text.substr(at, 1));
      ++at;
      continue;
    }
    const char32_t code = code_point_at(text, at, length);
    if (!is_terminal_control(code)) {
      shown.append(text.substr(at, static_cast<std::size_t>(length)));
    } else if (code < 0x80) {
      // The escape character shows as "\x1b". Backslashes already in the text are not doubled, so
      // the result cannot be turned back into the original with certainty.
      shown += {'\\', 'x', kHexDigits[code >> 4], kHexDigits[code & 0xF]};
    } else {
      // Four digits are enough, as the highest code is_terminal_control accepts is 0x2069.
      shown += {'\\', 'u', kHexDigits[(code >> 12) & 0xF], kHexDigits[(code >> 8) & 0xF], kHexDigits[(code >> 4) & 0xF],
                kHexDigits[code & 0xF]};
    }
    at += static_cast<std::size_t>(length);
  }
  return shown;
}

namespace {

// Counts the insertions, deletions and replacements that turn a into b, in bytes, so one changed
// non-ASCII character can count more than once. A single row is kept: after round i, row[j] is the
// distance between the first i bytes of a and the first j of b.
std::size_t edit_distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before being overwritten, since the next column needs the previous round's value as
      // its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string> nearest_name(const std::string& name, const std::vector<std::string>& known) {
  std::optional<std::string> best;
  std::size_t best_distance = 0;
  for (const std::string& candidate : known) {
    const std::size_t distance = edit_distance(lower_ascii(name), lower_ascii(candidate));
    // The strict comparison lets the earlier of two equally close names win.
    if (!best || distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  // A name of up to 8 bytes may differ by 2 edits, one of 12 by 4. An empty list gives no
  // suggestion.
  if (!best || best_distance > std::max<std::size_t>(2, name.size() / 3)) return std::nullopt;
  return best;
}

std::optional<std::size_t> find_invalid_utf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const int length = utf8_character_length(text, at);
    // A character cut off at the end counts as invalid here as well; incomplete_utf8_tail tells
    // that case apart.
    if (length <= 0) return at;
    at += static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

std::size_t incomplete_utf8_tail(std::string_view text) {
  // A cut-off character has at most 3 bytes, so looking further back is pointless. For a text
  // ending in E2 82, the first step meets a continuation byte and the second the lead, giving 2.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const std::size_t at = text.size() - back;
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) != 0x80) return utf8_character_length(text, at) < 0 ? back : 0;
  }
  return 0;
}

std::string utf8_prefix(std::string_view text, std::size_t characters) {
  std::size_t end = 0;
  for (std::size_t count = 0; end < text.size() && count < characters; ++count) {
    // Takes one byte whatever it is, then its continuation bytes, so the loop advances on invalid
    // text too. For 61 C3 A9, one character ends at 1 and two end at 3.
    ++end;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  }
  return std::string(text.substr(0, end));
}

}  // namespace well
