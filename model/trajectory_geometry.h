#pragma once
// The planned well path in one place, for the deviation tables, the report's
// coordinate summary and the diagram's trajectory track: angles, the
// small-angle rule of a deviated well, the build-up relations between the
// kickoff point, target A and A's vertical depth, and the path itself
// (kickoff point, arc on its auxiliary circle, A, B and the extension).
#include <numbers>
#include <optional>
#include <string>

namespace well {

inline constexpr double kPi = std::numbers::pi;
// The fallback radius divides the arc's measured length by this rounded
// value, not by π: the drawings and reports of existing wells were made with it.
inline constexpr double kFallbackArcDivisor = 3.1415;

double degrees_to_radians(double degrees);

// A deviated well at 1° or less would look straight, so it is drawn at 30°.
inline constexpr double kSmallAngleLimit_deg = 1.0;
inline constexpr double kSmallAngleDrawn_deg = 30.0;
// The rule holds for `well_type` (compared as the caller has it) equal to
// "deviated well" and an angle of 1° or less.
bool small_angle_rule_applies(const std::string& well_type, double angle_deg);

// The build-up arc leaves the kickoff point K vertically and turns through θ
// on a circle of radius R: A's measured depth is K + R·θ and its vertical
// depth V is K + R·sin θ. Any two of K, A and V give the third, in metres or
// in plot centimetres alike, where the angle allows it.
struct BuildUpCompletion {
  double value = 0.0;
  double radius = 0.0;  // R, which the console lines show
};
// K follows from A and V unless sin θ is 0 or equals θ (an angle so small
// that the two agree in double precision).
bool kickoff_follows_from_target_a(double theta_rad);
// A or V follows from K unless sin θ is 0, which for a double is θ = 0: an
// arc without length.
bool arc_follows_from_kickoff(double theta_rad);
// K = (A·sin θ − V·θ) / (sin θ − θ).
double kickoff_from_target_a(double a_depth, double a_vertical_depth, double theta_rad);
// R = (V − K) / sin θ, A = R·θ + K.
BuildUpCompletion target_a_from_kickoff(double kickoff_depth, double a_vertical_depth, double theta_rad);
// R = (A − K) / θ, V = R·sin θ + K.
BuildUpCompletion a_vertical_depth_from_kickoff(double kickoff_depth, double a_depth, double theta_rad);

// A point in plot centimetres: x to the right, y the depth growing downward.
struct PathPoint {
  double x_cm = 0.0;
  double y_cm = 0.0;
};

// Measured depths of the path's three anchors in plot centimetres, as the
// deviation table maps them: the kickoff point, target A and target B. Below
// the kickoff point a measured depth is not the depth (y) the path is drawn
// at: A lies at its vertical depth.
struct PathDepths {
  double kickoff_cm = 0.0;
  double a_cm = 0.0;
  double b_cm = 0.0;
};

struct PathInput {
  double origin_x_cm = 0.0;       // x of the vertical part above the kickoff point
  double kickoff_depth_cm = 0.0;  // K
  double angle_deg = 0.0;         // the angle the path is drawn at
  double a_measured_depth_cm = 0.0;
  std::optional<double> a_vertical_depth_cm;
  double ab_length_cm = 0.0;  // length of the straight section from A to B
  // B's measured depth, which places depths beyond A along the path; when
  // not given, A's plus the A–B length.
  std::optional<double> b_measured_depth_cm;
};

// The planned well path, the one form every part of the system plans it in:
// straight down to the kickoff point, an arc on its auxiliary circle to A,
// then straight through B to the extension point E.
struct PlannedPath {
  double theta_rad = 0.0;
  // (V − K) / sin θ when V is given and sin θ is not 0, else (A − K) / 3.1415.
  double radius_cm = 0.0;
  bool radius_from_vertical_depth = false;
  PathPoint kickoff;
  PathPoint centre;  // level with the kickoff point, one radius to the right
  PathPoint a;       // end of the arc
  PathPoint b;       // A plus the A–B length along the inclination
  PathPoint extension;  // where the drawn path ends: E, or the deepest depth the design names
  PathDepths depths;    // the anchors' measured depths
  // Set when the design names a depth beyond E (a shoe, the hole's bottom or
  // the total depth): the path is drawn on to it.
  std::optional<double> reaches_cm;
};

PlannedPath plan_path(const PathInput& input);

// The same path on a circle whose radius is already known; A and B at the
// measured depths given, or at those the drawn lengths give (A R·θ below
// the kickoff point, B the A–B length below A).
PlannedPath path_on_circle(double origin_x_cm, double kickoff_depth_cm, double angle_deg, double radius_cm,
                           double ab_length_cm, std::optional<PathDepths> depths = std::nullopt);

// The path as the diagram drew it, with what shows how its radius was had:
// the one plan the console prints while drawing and the report records.
struct DrawnPathPlan {
  PlannedPath path;
  double angle_deg = 0.0;               // as drawn: 90 for a well drawn as horizontal
  std::optional<double> a_vertical_cm;  // A's vertical depth, when the radius came from it
  // Beyond B by half the narrowest hole, right and down: the frame holds it.
  std::optional<PathPoint> virtual_point;
};

// A straight well's path: every point on the kickoff point, where it ends.
PlannedPath straight_path(double origin_x_cm, double kickoff_depth_cm);

// Where one measured depth lies on the drawn path.
struct PathStation {
  PathPoint point;
  // Unit vector along the path towards greater depth: straight down above
  // the kickoff point, along the arc's tangent, then from A towards B.
  PathPoint direction{0.0, 1.0};
  // Angle on the auxiliary circle: π down to the kickoff point, π − θ from A on.
  double arc_angle_rad = kPi;
};

// The one rule for where a measured depth d lies on the drawn path. Down to
// the kickoff depth K the path is vertical: (origin x, d). Between two
// anchors d lies at the same fraction of the drawn length as of the depth
// interval: on the arc at the fraction (d − K)/(A − K) of θ, on A–B at
// (d − A)/(B − A) of the way; beyond B it goes on along A→B at the same rate
// and stops at the path's end E. Anchors out of order count as equal to the
// one before (A no shallower than K, B no shallower than A): a part without a
// depth interval is passed at once, so with B at A's depth every depth
// beyond A lies at E. A radius of 0 or less is taken as drawn (an arc of no
// size, or one bending up and back).
PathStation station_at_measured_depth(const PlannedPath& path, double depth_cm);

// The measured depth of E: B's depth plus a tenth of the depth interval from
// A to B (E lies a tenth of A–B beyond B).
double path_end_depth(const PathDepths& depths);
// The measured depth at which the drawn path ends: E, or deeper when the path
// was drawn on to a depth the design names.
double path_end_depth(const PlannedPath& path);

// The path drawn on beyond E to `depth_cm` at the A→B rate, so that a shoe,
// the hole's bottom or the total depth past E lies at its own depth. A depth
// not beyond E, or a path without an A–B depth interval (no rate to go on
// at), keeps the path as it is.
void extend_path_to(PlannedPath& path, double depth_cm);

}  // namespace well
