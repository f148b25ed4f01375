#pragma once
// How wide a text shows in a terminal, for lining up columns of mixed
// Chinese and Latin text.
#include <cstddef>
#include <string>
#include <string_view>

namespace well {

// Columns a UTF-8 text takes: Chinese characters (three or four bytes) take
// two, others one.
std::size_t display_width(std::string_view text);

// The text followed by blanks up to `width` columns (at least one blank when
// it is already as wide).
std::string padded_to(std::string_view text, std::size_t width);

}  // namespace well
