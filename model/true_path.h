#pragma once
// The planned path in metres, as the deviation data define it: straight down
// to the kickoff point, a circular arc built at a constant rate to the angle
// at target A, then a straight tangent through B and on to the deepest depth
// the design names. At any measured depth it gives the inclination, the true
// vertical depth and the horizontal displacement from the well head; the
// build rate in °/30 m. The well design builds it once (well_design.h); the
// report, its tables, the legend and the document check take it from there.
#include <memory>
#include <optional>

namespace well {

struct SurveyPath;

// Build rates are given per this many metres of hole.
inline constexpr double kBuildRateLength_m = 30.0;

struct TrueStation {
  double md_m = 0.0;
  double inclination_deg = 0.0;
  double tvd_m = 0.0;
  double displacement_m = 0.0;
  // Of a surveyed path: the azimuth, the position north and east of the well
  // head, the vertical section and the dogleg of the course the depth lies in.
  double azimuth_deg = 0.0;
  double north_m = 0.0;
  double east_m = 0.0;
  double vertical_section_m = 0.0;
  double dogleg_deg_per_30m = 0.0;
};

struct TruePath {
  double kickoff_m = 0.0;  // K, measured depth where the build starts
  double angle_deg = 0.0;  // θ, the inclination held after A
  double a_m = 0.0;        // A, measured depth where the build ends
  // A's vertical depth as the document gives it: the arc then reaches it
  // (its radius (V − K) / sin θ), as the diagram draws it.
  std::optional<double> a_tvd_m;
  std::optional<double> b_m;
  // The deepest measured depth the design names (B, the total depth, the
  // deepest hole bottom or shoe), never above A; the tangent runs on to it.
  double end_m = 0.0;
  // The path as surveyed (or designed section by section): when given it,
  // not the arc, places every measured depth.
  std::shared_ptr<const SurveyPath> survey;

  // The arc's radius: (V − K) / sin θ when A's vertical depth is given,
  // else its length (A − K) over θ.
  double radius_m() const;
  double build_rate_deg_per_30m() const;
  // A measured depth on the arc lies at the same fraction of θ as of the
  // depth interval from K to A; on a surveyed path, where minimum curvature
  // between its stations puts it.
  TrueStation at(double md_m) const;
};

}  // namespace well
