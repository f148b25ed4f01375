/*
 * Checks the drilling-fluid intervals in two passes and adds what it finds to the caller's list.
 * Each interval is first judged alone: whether its densities are possible, then how pore pressure
 * and window stand against the fracture pressure. Afterwards the interval bottoms are compared
 * together with the vertical depth the well reaches, to spot depths written as measured depths or
 * a design that stops short. A value without a number is passed over throughout, and an impossible
 * density is reported once and then kept out of the comparisons.
 */
#include "model/pressure_check.h"

#include <algorithm>

#include "common/number_format.h"
#include "model/document_check.h"
#include "model/well_decisions.h"

namespace well {
namespace {

std::string density(double value) { return format_shortest(value); }
std::string metres(double value_m) { return format_shortest(value_m) + "m"; }

// Each density of an interval outside what a drilling fluid can be.
void check_possible(const FluidItem& section, FindingList& findings) {
  const std::pair<const DocumentValue*, const char*> values[] = {{&section.pore_pressure, "孔隙压力"},
                                                                 {&section.window_min, "密度窗口下限"},
                                                                 {&section.window_max, "密度窗口上限"},
                                                                 {&section.fracture_pressure, "破裂压力"}};
  for (const auto& [value, what] : values) {
    // A value that holds no number is not reported here; only a number outside the range is.
    if (!value->number || is_possible_density(*value->number)) continue;
    findings.error(value->path, "",
                   std::string(what) + " " + density(*value->number) + " 超出钻井液密度的可能范围（" +
                       density(kLowestDensity_gcm3) + "–" + density(kHighestDensity_gcm3) + " g/cm³），图中不画出",
                   "请检查数值与单位（g/cm³）");
  }
}

void check_fracture(const FluidItem& section, FindingList& findings) {
  const auto& fracture = section.fracture_pressure.number;
  // Without a believable fracture pressure there is nothing to compare with, and an impossible one
  // already has its error from check_possible.
  if (!fracture || !is_possible_density(*fracture)) return;
  const auto& pore = section.pore_pressure.number;
  // Equality counts as an error: pore and fracture pressure both at 1.80 leave no window. The
  // tolerance is subtracted so that rounding cannot let such a pair through.
  if (pore && is_possible_density(*pore) && *pore >= *fracture - kDensityTolerance_gcm3) {
    findings.error(section.fracture_pressure.path, "",
                   "孔隙压力 " + density(*pore) + " 不低于破裂压力 " + density(*fracture) + "，没有可用的密度窗口",
                   "请检查 porePressure_gcm3 与 fracturePressure_gcm3");
    // The window warning would only add to an error that already rules out any window.
    return;
  }
  const auto& max = section.window_max.number;
  // Here the tolerance works the other way, so a max equal to the fracture pressure passes:
  // against 1.80, a max of 1.80 is accepted and 1.85 is warned about.
  if (max && is_possible_density(*max) && *max > *fracture + kDensityTolerance_gcm3) {
    findings.warning(section.path + ".pressureWindow_gcm3", "",
                     "密度窗口上限 " + density(*max) + " 高于破裂压力 " + density(*fracture) + "，可能压漏地层",
                     "请降低 max 或核对 fracturePressure_gcm3");
  }
}

// The intervals against the well's vertical depth at total depth.
void check_vertical_depths(const WellDesign& design, double column_bottom_m, FindingList& findings) {
  const WellModel& model = design.model;
  const FluidItem* deepest = nullptr;
  for (const FluidItem& section : model.fluid_sections) {
    // Finds the deepest bottom whatever order the intervals come in; items without a bottom number
    // are skipped, which makes the later dereference of deepest->bottom.number valid.
    if (section.bottom.number && (!deepest || *section.bottom.number > *deepest->bottom.number)) deepest = &section;
  }
  // A well drawn straight against its type has no vertical depths of its own.
  // Nor does one deeper than any well, named as written in feet.
  if (!deepest || design.deepest_m <= 0.0 || design.deepest_m > kDeepestWellDrilled_m ||
      design.type.fallback != TypeFallback::none) {
    return;
  }
  const double well_tvd_m = true_vertical_depth_m(design, design.deepest_m);
  const double bottom_m = *deepest->bottom.number;
  const std::string well_tvd = format_fixed(well_tvd_m, 1) + "m";
  // Without a true path the measured-depth reading is not tried, and only the coverage test below
  // applies.
  if (design.true_path) {
    const FluidItem* first_below = nullptr;
    for (const FluidItem& section : model.fluid_sections) {
      if (!section.bottom.number || *section.bottom.number <= well_tvd_m + kFluidBelowWellMargin_m) continue;
      // Keeps the shallowest bottom beyond the margin, so the warning points at the first interval
      // that leaves the well, not the deepest.
      if (!first_below || *section.bottom.number < *first_below->bottom.number) first_below = &section;
    }
    // Read as a measured depth it would end inside the well; the column's
    // own depths are vertical, so a design stopping at its bottom is not.
    const bool reads_as_measured = first_below && *first_below->bottom.number <= design.deepest_m + kFluidBelowWellMargin_m;
    // Take a well 3500 m long reaching 2500 m vertically, with a column to 2600 m: a deepest
    // interval bottom at 3200 m lies past 2550 m, within 3550 m and below the column, so it is
    // warned about as 700.0m too deep. A column bottom of 0 lets the last condition pass for any
    // positive depth.
    if (reads_as_measured && bottom_m > column_bottom_m + kFluidDepthTolerance_m) {
      const double below = *first_below->bottom.number - well_tvd_m;
      findings.warning(first_below->bottom.path, "",
                       "钻井液段底深 " + metres(*first_below->bottom.number) + " 在完钻垂深 " + well_tvd + " 之下 " +
                           format_fixed(below, 1) + "m，看起来按斜深填写；钻井液与压力按垂深绘制",
                       "请按垂深填写 topDepth_m 与 bottomDepth_m");
      return;
    }
  }
  if (bottom_m < well_tvd_m - kFluidDepthTolerance_m) {
    findings.warning(deepest->bottom.path, "",
                     "钻井液段只到垂深 " + metres(bottom_m) + "，未覆盖到完钻垂深 " + well_tvd,
                     "请补全更深的钻井液段（按垂深填写）");
  }
}

}  // namespace

void check_pressures(const WellDesign& design, double column_bottom_m, FindingList& findings) {
  for (const FluidItem& section : design.model.fluid_sections) {
    check_possible(section, findings);
    check_fracture(section, findings);
  }
  check_vertical_depths(design, column_bottom_m, findings);
}

}  // namespace well
