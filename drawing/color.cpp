/*
 * Turns colour text into 8-bit RGB and back, and measures how far apart two colours look.
 * parse_color tries the hex form first and the name table second. delta_e converts both colours
 * with lab_of and takes the straight-line distance between the results.
 */
#include "drawing/color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "common/errors.h"

namespace well {
namespace {

// The CSS colour names a drawing is likely to use, with their CSS values.
constexpr std::array<std::pair<std::string_view, Color>, 44> kNamedColors{{
    {"black", {0x00, 0x00, 0x00}},        {"white", {0xFF, 0xFF, 0xFF}},
    {"red", {0xFF, 0x00, 0x00}},          {"blue", {0x00, 0x00, 0xFF}},
    {"green", {0x00, 0x80, 0x00}},        {"lime", {0x00, 0xFF, 0x00}},
    {"gray", {0x80, 0x80, 0x80}},         {"grey", {0x80, 0x80, 0x80}},
    {"lightgray", {0xD3, 0xD3, 0xD3}},    {"lightgrey", {0xD3, 0xD3, 0xD3}},
    {"darkgray", {0xA9, 0xA9, 0xA9}},     {"darkgrey", {0xA9, 0xA9, 0xA9}},
    {"dimgray", {0x69, 0x69, 0x69}},      {"silver", {0xC0, 0xC0, 0xC0}},
    {"lightblue", {0xAD, 0xD8, 0xE6}},    {"skyblue", {0x87, 0xCE, 0xEB}},
    {"lightskyblue", {0x87, 0xCE, 0xFA}}, {"steelblue", {0x46, 0x82, 0xB4}},
    {"navy", {0x00, 0x00, 0x80}},         {"darkblue", {0x00, 0x00, 0x8B}},
    {"cyan", {0x00, 0xFF, 0xFF}},         {"teal", {0x00, 0x80, 0x80}},
    {"orange", {0xFF, 0xA5, 0x00}},       {"darkorange", {0xFF, 0x8C, 0x00}},
    {"purple", {0x80, 0x00, 0x80}},       {"magenta", {0xFF, 0x00, 0xFF}},
    {"violet", {0xEE, 0x82, 0xEE}},       {"brown", {0xA5, 0x2A, 0x2A}},
    {"maroon", {0x80, 0x00, 0x00}},       {"darkred", {0x8B, 0x00, 0x00}},
    {"pink", {0xFF, 0xC0, 0xCB}},         {"yellow", {0xFF, 0xFF, 0x00}},
    {"gold", {0xFF, 0xD7, 0x00}},         {"olive", {0x80, 0x80, 0x00}},
    {"darkgreen", {0x00, 0x64, 0x00}},    {"lightgreen", {0x90, 0xEE, 0x90}},
    {"forestgreen", {0x22, 0x8B, 0x22}},  {"beige", {0xF5, 0xF5, 0xDC}},
    {"tan", {0xD2, 0xB4, 0x8C}},          {"wheat", {0xF5, 0xDE, 0xB3}},
    {"khaki", {0xF0, 0xE6, 0x8C}},        {"salmon", {0xFA, 0x80, 0x72}},
    {"coral", {0xFF, 0x7F, 0x50}},        {"tomato", {0xFF, 0x63, 0x47}},
}};

// The −1 for any other character lets parse_color test validity by sign alone.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Each channel is padded to two digits, so {0, 128, 0} gives "#008000", which parse_color reads
// back to the same colour.
std::string Color::hex() const { return fmt::format("#{:02X}{:02X}{:02X}", red, green, blue); }

// Pairs of digits form the channels: "#1E90FF" gives 1·16 + 14 = 30, 9·16 + 0 = 144 and 15·16 + 15
// = 255. A bad digit, as in "#12345G", is not reported on the spot: the text falls through to the
// name table, matches nothing and ends in the same error as an unknown name.
Color parse_color(std::string_view text) {
  if (text.size() == 7 && text[0] == '#') {
    int digits[6];
    bool valid = true;
    for (int i = 0; i < 6; ++i) {
      digits[i] = hex_digit(text[i + 1]);
      valid = valid && digits[i] >= 0;
    }
    if (valid) {
      return Color{static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
                   static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
                   static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
    }
  }
  std::string lowered(text);
  // The parameter is unsigned char because tolower is undefined for negative values, which bytes
  // of non-ASCII text would be where char is signed.
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [name, color] : kNamedColors) {
    if (name == lowered) return color;
  }
  throw WellError(fmt::format("无法识别的颜色: {}", text));
}

namespace {

struct Lab {
  double l = 0.0;
  double a = 0.0;
  double b = 0.0;
};

// sRGB (D65) to CIELAB, as IEC 61966-2-1 and CIE 15 define them.
Lab lab_of(const Color& color) {
  // Undoes the sRGB transfer curve, since the weighted sums below hold only for linear light.
  const auto linear = [](double c) { return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92; };
  const double r = linear(color.red_unit());
  const double g = linear(color.green_unit());
  const double b = linear(color.blue_unit());
  // x and z are divided by those of the white point; the weights of y already add up to 1. White
  // therefore gives about 1 for all three, hence l = 100 with a and b near 0.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // The two branches meet at the threshold: the cube root of 216/24389 is 6/29, and the straight
  // part gives (8 + 16) / 116, the same value. At t = 0 it gives 16/116, which makes l exactly 0
  // for black up to rounding.
  const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

}  // namespace

// Symmetric in its arguments and 0 for equal colours; black against white gives about 100, nearly
// all of it from l.
double delta_e(const Color& a, const Color& b) {
  const Lab p = lab_of(a);
  const Lab q = lab_of(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace well
