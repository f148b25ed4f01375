#pragma once
// The standard casing sizes and their weights: outer diameter, nominal
// weight, wall thickness, and from them the inside and the drift diameter.
// Sizes 4-1/2" to 20" and their plain weights are those of API 5CT
// (ISO 11960); the 24" and 30" conductor sizes are plain-end line pipe of
// API 5L. Inside diameter = od − 2 × wall; drift =
// inside diameter less the API drift allowance of the size (API 5CT's drift
// mandrel: 1/8" up to 8-5/8", 5/32" for 9-5/8" to 13-3/8", 3/16" from 16").
#include <optional>
#include <span>
#include <string>

namespace well {

struct CasingWeight {
  double lb_per_ft;  // nominal weight, 47.0
  double wall_in;    // 0.472
};

struct CasingSize {
  const char* inches;  // "13-3/8"
  double od_in;        // 13.375
  double od_mm;        // 339.7
  std::span<const CasingWeight> weights;

  // The API drift allowance of this size, millimetres.
  double drift_allowance_mm() const;
  double inside_diameter_mm(const CasingWeight& weight) const;
  double drift_mm(const CasingWeight& weight) const;
  // The largest drift of any of its weights: the widest bit a string of
  // this size can pass whatever its weight.
  double largest_drift_mm() const;
  // The weight `lb_per_ft` names (to within rounding), when it is one.
  std::optional<CasingWeight> weight_of(double lb_per_ft) const;
};

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kKilogramsPerMetrePerPoundPerFoot = 1.488164;
// An outer diameter in millimetres within this of a standard size is that size
// (244.475 and 244.5 are both 9-5/8").
inline constexpr double kSizeTolerance_mm = 0.3;
// A weight within this share of a standard weight is that weight: 69.94 kg/m
// and 70 kg/m are both 47 lb/ft.
inline constexpr double kWeightTolerance = 0.01;

// The API drift allowance of a pipe of this outer diameter, millimetres.
double api_drift_allowance_mm(double od_mm);

// The standard size whose outer diameter in millimetres is `od_mm`.
std::optional<CasingSize> casing_size_of(double od_mm);
// The standard size nearest to `od_mm`.
CasingSize nearest_casing_size(double od_mm);

// A standard size whose outer diameter in inches is `value` (to within
// rounding): an od_mm of 13.375 is 13-3/8" written in inches.
std::optional<CasingSize> casing_size_in_inches(double value);

// Outer diameters below this are taken for inches when they name a standard size.
inline constexpr double kLargestSizeInInches = 40.0;
// An od_mm that is a standard size written in inches.
inline bool written_in_inches(double od_mm) {
  return od_mm < kLargestSizeInInches && casing_size_in_inches(od_mm).has_value();
}

}  // namespace well
