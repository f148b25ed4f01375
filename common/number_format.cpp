/*
 * Turns doubles into text through std::to_chars, so the output does not depend on the locale.
 * format_shortest takes the digits and the exponent out of the scientific form and lays them out
 * itself, placing the point or writing an exponent. round_half_even goes through fixed text and
 * back to a double, and format_rounded feeds its result to format_shortest. The other number forms
 * build on format_fixed, falling back to the shortest form where needed.
 */
#include "common/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace well {

std::string format_shortest(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";

  char buffer[64];
  // With no precision given, to_chars writes the fewest digits that read back to the same double.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string scientific(buffer, result.ptr);

  std::string sign;
  std::size_t pos = 0;
  if (scientific[0] == '-') {
    sign = "-";
    pos = 1;
  }
  const std::size_t e_pos = scientific.find('e');
  std::string digits;
  for (std::size_t i = pos; i < e_pos; ++i) {
    if (scientific[i] != '.') digits += scientific[i];
  }
  const int exponent = std::atoi(scientific.c_str() + e_pos + 1);

  if (exponent < -4 || exponent >= 16) {
    std::string out = sign;
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    // The exponent gets at least two digits: 0.00001 becomes "1e-05".
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
  }

  // Number of digits before the decimal point. 2363.4 has digits "23634" and exponent 3, so the
  // point goes after 4 digits; 0.00024 has point -3 and gets three zeros after "0."; 3000 has the
  // single digit "3" and is padded to "3000.0".
  const int point = exponent + 1;
  const int length = static_cast<int>(digits.size());
  if (point <= 0) return sign + "0." + std::string(-point, '0') + digits;
  if (point >= length) return sign + digits + std::string(point - length, '0') + ".0";
  return sign + digits.substr(0, point) + "." + digits.substr(point);
}

double round_half_even(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // to_chars rounds the exact binary value correctly, ties to even.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // The largest doubles have 309 digits before the point, so very many decimals can overflow the
  // buffer; the value then comes back unrounded.
  if (result.ec != std::errc()) return value;
  double rounded = 0.0;
  std::from_chars(buffer, result.ptr, rounded);
  if (rounded == 0.0 && std::signbit(value)) rounded = -0.0;
  return rounded;
}

std::string format_rounded(double value, int decimals) {
  return format_shortest(round_half_even(value, decimals));
}

std::string format_fixed(double value, int decimals) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string format_whole_or_shortest(double value) {
  // Infinity equals its own floor, so the size limit is what sends it to format_shortest; NaN
  // fails the first test. Whole numbers from 1e15 on also go there and gain a ".0".
  if (value == std::floor(value) && std::fabs(value) < 1e15) return format_fixed(value, 0);
  return format_shortest(value);
}

std::string format_bool(bool value) { return value ? "True" : "False"; }

std::string coordinate_text(double x_cm, double y_cm) {
  // Appended piece by piece: GCC 12 warns (-Wrestrict) about "(" + a temporary.
  std::string text = "(";
  text += format_fixed(x_cm, 4);
  text += ", ";
  text += format_fixed(y_cm, 4);
  text += ")cm";
  return text;
}

}  // namespace well
