#include "model/true_path.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "model/trajectory_geometry.h"
#include "model/well_type.h"

namespace well {
namespace {

// A trajectory value the mapping takes as given: absent, null, "" and any
// casing of "null" leave it to its default or completion.
std::optional<double> given(const DocumentValue& value) {
  if (value.missing()) return std::nullopt;
  if (value.json->is_string()) {
    const std::string text = trim_blanks(value.json->get<std::string>());
    if (text.empty() || lower_ascii(text) == "null") return std::nullopt;
  }
  return value.number;
}

double radians(double degrees) { return degrees_to_radians(degrees); }

}  // namespace

double TruePath::radius_m() const {
  const double theta = radians(angle_deg);
  return theta > 0.0 ? (a_m - kickoff_m) / theta : 0.0;
}

double TruePath::build_rate_deg_per_30m() const {
  const double length = a_m - kickoff_m;
  return length > 0.0 ? angle_deg / length * kBuildRateLength_m : 0.0;
}

TrueStation TruePath::at(double md_m) const {
  if (md_m <= kickoff_m || angle_deg <= 0.0) return {md_m, 0.0, md_m, 0.0};
  const double radius = radius_m();
  if (md_m <= a_m) {
    const double phi = (md_m - kickoff_m) / radius;
    return {md_m, phi * 180.0 / kPi, kickoff_m + radius * std::sin(phi), radius * (1.0 - std::cos(phi))};
  }
  const double theta = radians(angle_deg);
  const double a_tvd = kickoff_m + radius * std::sin(theta);
  const double a_displacement = radius * (1.0 - std::cos(theta));
  const double beyond = md_m - a_m;
  return {md_m, angle_deg, a_tvd + beyond * std::cos(theta), a_displacement + beyond * std::sin(theta)};
}

double laid_out_angle_deg(const WellModel& model) {
  double angle = 0.0;
  if (const auto value = given(model.deviation.angle)) {
    angle = *value;
  } else if (model.well_type == kHorizontalWell) {
    angle = 90.0;
  } else if (model.well_type == kDeviatedWell) {
    angle = 45.0;
  }
  if (small_angle_rule_applies(model.well_type, angle)) angle = kSmallAngleDrawn_deg;
  return angle;
}

std::optional<TruePath> true_path_of(const WellModel& model) {
  if (model.well_type != kDeviatedWell && model.well_type != kHorizontalWell) return std::nullopt;
  TruePath path;
  path.angle_deg = laid_out_angle_deg(model);
  const double theta = radians(path.angle_deg);
  std::optional<double> kickoff = given(model.deviation.kickoff);
  std::optional<double> target_a = given(model.deviation.target_a);
  const std::optional<double> a_vertical = given(model.deviation.a_vertical);
  if (!kickoff && target_a && a_vertical && kickoff_follows_from_target_a(theta)) {
    kickoff = kickoff_from_target_a(*target_a, *a_vertical, theta);
  }
  if (!target_a && kickoff && a_vertical && arc_follows_from_kickoff(theta)) {
    target_a = target_a_from_kickoff(*kickoff, *a_vertical, theta).value;
  }
  if (!kickoff || !target_a) return std::nullopt;
  path.kickoff_m = *kickoff;
  path.a_m = *target_a;
  path.b_m = given(model.deviation.target_b);
  path.end_m = std::max(path.a_m, deepest_named_depth_m(model));
  return path;
}

double deepest_named_depth_m(const WellModel& model) {
  double deepest = 0.0;
  const auto deepen = [&](const std::optional<double>& depth) {
    if (depth) deepest = std::max(deepest, *depth);
  };
  deepen(given(model.total_depth));
  deepen(given(model.deviation.target_b));
  for (const BoreItem& hole : model.hole_sections) deepen(hole.bottom.number);
  for (const BoreItem& casing : model.casing_strings) deepen(casing.bottom.number);
  return deepest;
}

}  // namespace well
