#include "model/casing_catalogue.h"

#include <cmath>

namespace well {
namespace {

// API 5CT / ISO 11960, outer diameters from 4-1/2" to 30".
constexpr CasingSize kCasingSizes[] = {
    {"4-1/2", 4.5, 114.3},    {"5", 5.0, 127.0},        {"5-1/2", 5.5, 139.7},   {"6-5/8", 6.625, 168.3},
    {"7", 7.0, 177.8},        {"7-5/8", 7.625, 193.7},  {"7-3/4", 7.75, 196.9}, {"8-5/8", 8.625, 219.1},
    {"9-5/8", 9.625, 244.5},  {"10-3/4", 10.75, 273.1}, {"11-3/4", 11.75, 298.5}, {"13-3/8", 13.375, 339.7},
    {"16", 16.0, 406.4},      {"18-5/8", 18.625, 473.1}, {"20", 20.0, 508.0},     {"24", 24.0, 609.6},
    {"30", 30.0, 762.0},
};

// Inches written to three decimals (9.625) or rounded (9.63) still name the size.
constexpr double kInchTolerance = 0.006;

}  // namespace

std::optional<CasingSize> casing_size_in_inches(double value) {
  for (const CasingSize& size : kCasingSizes) {
    if (std::fabs(value - size.od_in) <= kInchTolerance) return size;
  }
  return std::nullopt;
}

}  // namespace well
