#pragma once
// The standard casing sizes, by outer diameter, as API Specification 5CT
// (ISO 11960) lists them: a nominal size in inches and its outer diameter
// in millimetres, to one decimal as drilling programmes write it.
#include <optional>
#include <string>

namespace well {

struct CasingSize {
  const char* inches;  // "13-3/8"
  double od_in;        // 13.375
  double od_mm;        // 339.7
};

// A standard size whose outer diameter in inches is `value` (to within
// rounding): an od_mm of 13.375 is 13-3/8" written in inches.
std::optional<CasingSize> casing_size_in_inches(double value);

}  // namespace well
