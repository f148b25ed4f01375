#pragma once
// The planned path in metres, as the deviation data define it: straight down
// to the kickoff point, a circular arc built at a constant rate to the angle
// at target A, then a straight tangent through B and on to the deepest depth
// the design names. At any measured depth it gives the inclination, the true
// vertical depth and the horizontal displacement from the well head; the
// build rate in °/30 m. The report, its tables and the document check all
// take the path in metres from here.
#include <optional>

#include "model/well_model.h"

namespace well {

// Build rates are given per this many metres of hole.
inline constexpr double kBuildRateLength_m = 30.0;

struct TrueStation {
  double md_m = 0.0;
  double inclination_deg = 0.0;
  double tvd_m = 0.0;
  double displacement_m = 0.0;
};

struct TruePath {
  double kickoff_m = 0.0;   // K, measured depth where the build starts
  double angle_deg = 0.0;   // θ, the inclination held after A
  double a_m = 0.0;         // A, measured depth where the build ends
  std::optional<double> b_m;
  // The deepest measured depth the design names (B, the total depth, the
  // deepest hole bottom or shoe), never above A; the tangent runs on to it.
  double end_m = 0.0;

  // The arc's radius: its length (A − K) over θ.
  double radius_m() const;
  double build_rate_deg_per_30m() const;
  TrueStation at(double md_m) const;
};

// The angle the trajectory is laid out with: the document's, or the well
// type's default (90° horizontal, 45° deviated, 0° otherwise); a deviated
// well at 1° or less is laid out at 30°.
double laid_out_angle_deg(const WellModel& model);

// The path of a deviated or horizontal well whose kickoff point and A are
// given or follow from the other two of kickoff, A and A's vertical depth;
// nothing otherwise (a straight well is vertical all the way).
std::optional<TruePath> true_path_of(const WellModel& model);

// The deepest measured depth the document names: the total depth, target B,
// the deepest hole bottom or casing shoe; 0 when it names none.
double deepest_named_depth_m(const WellModel& model);

}  // namespace well
