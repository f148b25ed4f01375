/*
 * Measures text by stepping from one UTF-8 lead byte to the next, and pads by that measure.
 */
#include "command_line/display_width.h"

namespace well {

std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    width += length >= 3 ? 2 : 1;
    i += length;
  }
  return width;
}

std::string padded_to(std::string_view text, std::size_t width) {
  const std::size_t used = display_width(text);
  // With width 6, a 4-column text gets 2 blanks and a 6-column one still gets 1.
  return std::string(text) + std::string(used < width ? width - used : 1, ' ');
}

}  // namespace well
