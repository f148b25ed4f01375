#pragma once
// Small text rules shared by every reader.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace well {

// ASCII letters to lower case; other bytes (Chinese text included) unchanged.
std::string lower_ascii(std::string text);
// Without leading and trailing white space (blank, tab, CR, LF, FF, VT).
std::string trim_blanks(const std::string& text);

// A name as it may be shown: valid UTF-8 passes unchanged, each byte that is
// not part of a valid UTF-8 character becomes "\xNN" (a file name saved in
// GBK, a cut-off character), so every file and console line the tool writes
// stays valid UTF-8.
std::string escape_invalid_utf8(std::string_view text);

// The text as a terminal may be given it: escape_invalid_utf8, and every
// control character but line feed and tab shown as a visible escape (ESC as
// "\x1b", a right-to-left override as "\u202e"), so that text from a
// document can neither drive the terminal nor reorder a line.
std::string shown_on_terminal(std::string_view text);

// The known name a misspelt one most likely meant, compared without case
// (the fewest letters added, dropped or changed); nothing when none is near.
std::optional<std::string> nearest_name(const std::string& name, const std::vector<std::string>& known);

// Offset of the first byte that breaks UTF-8, if any.
std::optional<std::size_t> find_invalid_utf8(std::string_view text);

// The first `characters` characters of a UTF-8 text (all of it when shorter).
std::string utf8_prefix(std::string_view text, std::size_t characters);

// How many bytes at the end of `text` begin a UTF-8 character that the next
// bytes may still complete (0 to 3): a writer holds them back instead of
// escaping half a character.
std::size_t incomplete_utf8_tail(std::string_view text);

}  // namespace well
