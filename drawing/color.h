#pragma once
// Colours of a drawing: "#RRGGBB" or one of the common CSS names.
#include <cstdint>
#include <string>
#include <string_view>

namespace well {

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Color&, const Color&) = default;
  std::string hex() const;  // "#RRGGBB"
  double red_unit() const { return red / 255.0; }
  double green_unit() const { return green / 255.0; }
  double blue_unit() const { return blue / 255.0; }
};

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
}  // namespace colors

// The CIE 1976 colour difference ΔE*ab of two sRGB colours (D65 white):
// about 2 is just noticeable, under 30 reads as "the same colour, lighter".
double delta_e(const Color& a, const Color& b);

// Reads "#RRGGBB" (either case) or a CSS colour name (any case); anything
// else is a WellError naming the text.
Color parse_color(std::string_view text);

}  // namespace well
