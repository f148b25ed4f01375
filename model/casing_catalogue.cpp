/*
 * Keeps the standard casing tables in memory and answers lookups against them by millimetres,
 * inches or weight. Each size holds a span over one of the static weight arrays, so a CasingSize
 * returned by value stays usable for the whole run. Inside and drift diameters are worked out on
 * demand from the inch figures and are not stored. The tolerance lookups scan in table order,
 * return the first match and give nothing when none is close enough, while the nearest-size search
 * always gives an answer.
 */
#include "model/casing_catalogue.h"

#include <algorithm>
#include <cmath>

namespace well {
namespace {

// Nominal weights (lb/ft) and wall thicknesses (in), API 5CT.
constexpr CasingWeight k4_5[] = {{9.50, 0.205}, {10.50, 0.224}, {11.60, 0.250}, {13.50, 0.290}, {15.10, 0.337}};
constexpr CasingWeight k5[] = {{11.50, 0.220}, {13.00, 0.253}, {15.00, 0.296}, {18.00, 0.362},
                               {21.40, 0.437}, {23.20, 0.478}, {24.10, 0.500}};
constexpr CasingWeight k5_5[] = {{14.00, 0.244}, {15.50, 0.275}, {17.00, 0.304}, {20.00, 0.361},
                                 {23.00, 0.415}, {26.80, 0.500}, {29.70, 0.562}, {32.60, 0.625},
                                 {35.30, 0.687}, {38.00, 0.750}, {40.50, 0.812}, {43.10, 0.875}};
constexpr CasingWeight k6_625[] = {{20.00, 0.288}, {24.00, 0.352}, {28.00, 0.417}, {32.00, 0.475}};
constexpr CasingWeight k7[] = {{17.00, 0.231}, {20.00, 0.272}, {23.00, 0.317}, {26.00, 0.362}, {29.00, 0.408},
                               {32.00, 0.453}, {35.00, 0.498}, {38.00, 0.540}, {42.70, 0.625}, {46.40, 0.687},
                               {50.10, 0.750}, {53.60, 0.812}, {57.10, 0.875}};
constexpr CasingWeight k7_625[] = {{24.00, 0.300}, {26.40, 0.328}, {29.70, 0.375}, {33.70, 0.430}, {39.00, 0.500},
                                   {42.80, 0.562}, {45.30, 0.595}, {47.10, 0.625}, {51.20, 0.687}, {55.30, 0.750}};
constexpr CasingWeight k7_75[] = {{46.10, 0.595}};
constexpr CasingWeight k8_625[] = {{24.00, 0.264}, {28.00, 0.304}, {32.00, 0.352}, {36.00, 0.400},
                                   {40.00, 0.450}, {44.00, 0.500}, {49.00, 0.557}};
constexpr CasingWeight k9_625[] = {{32.30, 0.312}, {36.00, 0.352}, {40.00, 0.395}, {43.50, 0.435},
                                   {47.00, 0.472}, {53.50, 0.545}, {58.40, 0.595}, {59.40, 0.609},
                                   {64.90, 0.672}, {70.30, 0.734}, {75.60, 0.797}};
constexpr CasingWeight k10_75[] = {{32.75, 0.279}, {40.50, 0.350}, {45.50, 0.400}, {51.00, 0.450}, {55.50, 0.495},
                                   {60.70, 0.545}, {65.70, 0.595}, {73.20, 0.672}, {79.20, 0.734}, {85.30, 0.797}};
constexpr CasingWeight k11_75[] = {{42.00, 0.333}, {47.00, 0.375}, {54.00, 0.435},
                                   {60.00, 0.489}, {65.00, 0.534}, {71.00, 0.582}};
constexpr CasingWeight k13_375[] = {{48.00, 0.330}, {54.50, 0.380}, {61.00, 0.430}, {68.00, 0.480}, {72.00, 0.514}};
constexpr CasingWeight k16[] = {{65.00, 0.375}, {75.00, 0.438}, {84.00, 0.495}, {109.00, 0.656}};
constexpr CasingWeight k18_625[] = {{87.50, 0.435}};
constexpr CasingWeight k20[] = {{94.00, 0.438}, {106.50, 0.500}, {133.00, 0.635}};
// Conductor pipe, API 5L plain end: weight = 10.68 × (od − wall) × wall.
constexpr CasingWeight k24[] = {{125.49, 0.500}, {156.03, 0.625}, {186.23, 0.750}};
// By the plain-end formula the first entry is 10.68 × (30 − 0.625) × 0.625 = 196.08 lb/ft.
constexpr CasingWeight k30[] = {{196.08, 0.625}, {234.29, 0.750}, {309.72, 1.000}};

// Ordered by rising diameter. The closest neighbours, 7-5/8" and 7-3/4", lie 3.2 mm apart, so the
// 0.3 mm tolerance can never match two sizes. od_mm is rounded to one decimal: 9.625 × 25.4 =
// 244.475 is held as 244.5.
constexpr CasingSize kCasingSizes[] = {
    {"4-1/2", 4.5, 114.3, k4_5},       {"5", 5.0, 127.0, k5},           {"5-1/2", 5.5, 139.7, k5_5},
    {"6-5/8", 6.625, 168.3, k6_625},   {"7", 7.0, 177.8, k7},           {"7-5/8", 7.625, 193.7, k7_625},
    {"7-3/4", 7.75, 196.9, k7_75},     {"8-5/8", 8.625, 219.1, k8_625}, {"9-5/8", 9.625, 244.5, k9_625},
    {"10-3/4", 10.75, 273.1, k10_75},  {"11-3/4", 11.75, 298.5, k11_75}, {"13-3/8", 13.375, 339.7, k13_375},
    {"16", 16.0, 406.4, k16},          {"18-5/8", 18.625, 473.1, k18_625}, {"20", 20.0, 508.0, k20},
    {"24", 24.0, 609.6, k24},          {"30", 30.0, 762.0, k30},
};

// Inches written to three decimals (9.625) or rounded (9.63) still name the size.
constexpr double kInchTolerance = 0.006;

}  // namespace

double api_drift_allowance_mm(double od_mm) {
  // Between the sizes that bound a group the allowance changes half way.
  const double od_in = od_mm / kMillimetresPerInch;
  // 9.125 is the midpoint of 8.625 and 9.625, and 14.6875 that of 13.375 and 16. For 244.5 mm,
  // 9.626 in falls in the middle group: 5/32 in, or 3.97 mm.
  const double inches = od_in < 9.125 ? 1.0 / 8.0 : od_in < 14.6875 ? 5.0 / 32.0 : 3.0 / 16.0;
  return inches * kMillimetresPerInch;
}

double CasingSize::drift_allowance_mm() const { return api_drift_allowance_mm(od_mm); }

double CasingSize::inside_diameter_mm(const CasingWeight& weight) const {
  // Starts from od_in, so the rounding of od_mm does not enter. 9-5/8" at 47 lb/ft: (9.625 − 2 ×
  // 0.472) × 25.4 = 220.50 mm, which drift_mm brings down to 216.53 mm.
  return (od_in - 2.0 * weight.wall_in) * kMillimetresPerInch;
}

double CasingSize::drift_mm(const CasingWeight& weight) const {
  return inside_diameter_mm(weight) - drift_allowance_mm();
}

double CasingSize::largest_drift_mm() const {
  // The thinnest wall wins: for 9-5/8" that is 0.312 in, giving 224.7 mm. A size without weights
  // would give 0.
  double largest = 0.0;
  for (const CasingWeight& weight : weights) largest = std::max(largest, drift_mm(weight));
  return largest;
}

std::optional<CasingWeight> CasingSize::weight_of(double lb_per_ft) const {
  for (const CasingWeight& weight : weights) {
    // The tolerance scales with the tabulated weight, about 0.47 lb/ft at 47. Where two ranges
    // overlap, table order decides: 58.90 lies within 1% of both 58.40 and 59.40 and gives 58.40.
    if (std::fabs(lb_per_ft - weight.lb_per_ft) <= kWeightTolerance * weight.lb_per_ft) return weight;
  }
  return std::nullopt;
}

std::optional<CasingSize> casing_size_of(double od_mm) {
  for (const CasingSize& size : kCasingSizes) {
    if (std::fabs(od_mm - size.od_mm) <= kSizeTolerance_mm) return size;
  }
  return std::nullopt;
}

CasingSize nearest_casing_size(double od_mm) {
  // The table is never empty, so the result can be dereferenced. There is no distance limit: 200
  // mm gives 7-3/4" (196.9), 3.1 mm away. On a tie the smaller size, listed first, is kept.
  return *std::min_element(std::begin(kCasingSizes), std::end(kCasingSizes), [&](const auto& a, const auto& b) {
    return std::fabs(a.od_mm - od_mm) < std::fabs(b.od_mm - od_mm);
  });
}

std::optional<CasingSize> casing_size_in_inches(double value) {
  for (const CasingSize& size : kCasingSizes) {
    // Inch sizes run from 4.5 to 30 and millimetre sizes from 114.3 to 762, so one number cannot
    // name a size in both units.
    if (std::fabs(value - size.od_in) <= kInchTolerance) return size;
  }
  return std::nullopt;
}

}  // namespace well
