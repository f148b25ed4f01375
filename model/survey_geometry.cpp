/*
 * Computes a well path in space from stations of measured depth, inclination and azimuth, and
 * makes such stations from profile sections. minimum_curvature joins each pair of neighbouring
 * stations by a circular arc, and adds up north, east and vertical depth from the first station
 * down. position_at_md and positions_every then read points between stations off the same arcs, so
 * they need a path built that way, with strictly rising depths. Horizontal values depend on the
 * path's section azimuth, which may itself come from the last station, so they are filled in after
 * the positions. Input that cannot be drawn is refused with a WellError.
 */
#include "model/survey_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/errors.h"
#include "common/number_format.h"

namespace well {
namespace {

// Below this a course is straight: the ratio factor is 1 and the direction
// interpolates linearly.
constexpr double kStraightCourse_rad = 1e-9;
// A grid depth this close to a station is that station, so rounding in
// k × step never leaves a sliver of a course.
constexpr double kSameDepth_m = 1e-6;
// A tangent with less horizontal part than this points straight down and
// has no azimuth of its own.
constexpr double kVertical = 1e-12;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Brings an angle into 0 up to but not including 360: 725 gives 5, 360 gives 0. The remainder
// keeps the sign of its input, so -10 stays -10 until 360 is added to make 350.
double wrap_azimuth_deg(double azimuth_deg) {
  double wrapped = std::fmod(azimuth_deg, 360.0);
  if (wrapped < 0.0) wrapped += 360.0;
  return wrapped >= 360.0 ? 0.0 : wrapped;  // -1e-17 + 360 rounds to 360
}

std::string number_text(double value) { return format_whole_or_shortest(value); }

// Unit tangent of the path in (north, east, down).
struct Tangent {
  double north = 0.0;
  double east = 0.0;
  // The default tangent points straight down.
  double down = 1.0;
};

// Inclination is measured from the downward vertical: 0° gives (0, 0, 1) whatever the azimuth, and
// 90° at azimuth 90° gives (0, 1, 0), due east.
Tangent tangent_of(double inclination_deg, double azimuth_deg) {
  const double inclination = radians(inclination_deg);
  const double azimuth = radians(azimuth_deg);
  return {std::sin(inclination) * std::cos(azimuth), std::sin(inclination) * std::sin(azimuth),
          std::cos(inclination)};
}

// The dogleg angle β of D20, cos β = cos ΔI − sin I1 sin I2 (1 − cos ΔA),
// in its half-angle form: sin²(β/2) = sin²(ΔI/2) + sin I1 sin I2 sin²(ΔA/2).
// The same angle, without acos losing small doglegs; sin²(ΔA/2) makes
// 355° → 5° a 10° change.
double dogleg_rad(double upper_inclination_deg, double upper_azimuth_deg,
                  double lower_inclination_deg, double lower_azimuth_deg) {
  const double half_inclination = std::sin(radians(lower_inclination_deg - upper_inclination_deg) / 2.0);
  // No wrapping is needed before the subtraction. For 355° to 5° the half difference is -175°,
  // whose squared sine equals that of 5°, so two horizontal stations give a dogleg of 10°.
  const double half_azimuth = std::sin(radians(lower_azimuth_deg - upper_azimuth_deg) / 2.0);
  const double sine_product =
      std::sin(radians(upper_inclination_deg)) * std::sin(radians(lower_inclination_deg));
  const double half_dogleg_squared =
      half_inclination * half_inclination + sine_product * half_azimuth * half_azimuth;
  // Rounding can carry the sum slightly above 1, where asin would return NaN; the clamp prevents
  // that.
  return 2.0 * std::asin(std::sqrt(std::clamp(half_dogleg_squared, 0.0, 1.0)));
}

// RF = (2/β) tan(β/2): the arc's offset over that of the two tangents' mean.
double ratio_factor(double dogleg) {
  // The straight case also avoids dividing by zero. For a dogleg of 90° the factor is about 1.273.
  return dogleg < kStraightCourse_rad ? 1.0 : 2.0 / dogleg * std::tan(dogleg / 2.0);
}

// Scales the angle to the reference length: 3° over a 10 m course is 9°/30 m. The course must be
// longer than 0, which callers ensure.
double dogleg_severity(double dogleg, double course_m) {
  return degrees(dogleg) / course_m * kBuildRateLength_m;
}

// Needs north and east to be final. Displacement is the plain horizontal distance from the origin,
// while the vertical section is its projection on the given azimuth and can be negative. A point
// 100 m north and 100 m east has a displacement of 141.4 m, but a section of 100 m at azimuth 90°.
void place_horizontally(PathPosition& position, double vertical_section_azimuth_deg) {
  const double azimuth = radians(vertical_section_azimuth_deg);
  position.displacement_m = std::hypot(position.north_m, position.east_m);
  position.vertical_section_m = position.north_m * std::cos(azimuth) + position.east_m * std::sin(azimuth);
}

// The point `md_m` down a course that leaves `upper` and turns through
// `dogleg` on the way to the given direction.
PathPosition advance(const PathPosition& upper, double md_m, double inclination_deg, double azimuth_deg,
                     double dogleg) {
  // A 30 m course from vertical to horizontal due north shows the sums below: the half course is
  // 15 × 1.273 = 19.1 m, and the tangents add up to 1 north and 1 down. The point moves 19.1 m
  // each way, which is the radius of that quarter circle.
  const double course_m = md_m - upper.md_m;
  const Tangent from = tangent_of(upper.inclination_deg, upper.azimuth_deg);
  const Tangent to = tangent_of(inclination_deg, azimuth_deg);
  const double half_course = course_m / 2.0 * ratio_factor(dogleg);
  // Starting from a copy keeps the running totals of north, east and depth. It also carries over
  // the upper point's displacement and vertical section, which stay out of date until
  // place_horizontally is called.
  PathPosition lower = upper;
  lower.md_m = md_m;
  lower.inclination_deg = inclination_deg;
  lower.azimuth_deg = azimuth_deg;
  lower.north_m += half_course * (from.north + to.north);
  lower.east_m += half_course * (from.east + to.east);
  lower.tvd_m += half_course * (from.down + to.down);
  lower.dogleg_deg_per_30m = course_m > 0.0 ? dogleg_severity(dogleg, course_m) : 0.0;
  // Row 0 marks a point that was not given as a station; minimum_curvature puts the row back for
  // those that were.
  lower.row = 0;
  return lower;
}

// The first station is the origin of north, east and TVD.
PathPosition wellhead_position(const SurveyStation& station, double azimuth_deg) {
  PathPosition position;
  position.md_m = station.md_m;
  position.inclination_deg = station.inclination_deg;
  position.azimuth_deg = azimuth_deg;
  position.row = station.row;
  return position;
}

std::string station_name(const SurveyStation& station) {
  return station.row == 0 ? "测点" : "第" + std::to_string(station.row) + "个测点";
}

// Equal depths are refused as well as falling ones, because a course of length 0 would later be
// divided by.
void require_deeper(const SurveyStation& upper, const SurveyStation& lower) {
  if (lower.md_m > upper.md_m) return;
  throw WellError("测点的测深必须递增：" + station_name(lower) + "的测深 " + number_text(lower.md_m) +
                  " m 不大于上一测点的 " + number_text(upper.md_m) + " m");
}

// True when the stations carry azimuths; a list that mixes both is refused.
bool azimuths_given(const std::vector<SurveyStation>& stations) {
  // The first station decides whether the path is 2-D or 3-D, so the list must not be empty;
  // minimum_curvature tests that first.
  const bool three_dimensional = stations.front().azimuth_deg.has_value();
  for (const SurveyStation& station : stations) {
    if (station.azimuth_deg.has_value() == three_dimensional) continue;
    throw WellError("方位角应当每个测点都给出或都不给出：" + station_name(station) +
                    (three_dimensional ? "缺少方位角" : "给出了方位角，而第一个测点没有"));
  }
  return three_dimensional;
}

// When the first station lies below 0 m, a vertical one is put at the surface, so the path and its
// vertical depth start there. It borrows the first station's azimuth because minimum_curvature
// reads an azimuth from every station of a 3-D path. Its row is 0, since nobody gave it.
std::vector<SurveyStation> tied_on_at_surface(const std::vector<SurveyStation>& stations) {
  std::vector<SurveyStation> tied;
  if (stations.front().md_m > 0.0) tied.push_back({0.0, 0.0, stations.front().azimuth_deg, 0});
  tied.insert(tied.end(), stations.begin(), stations.end());
  return tied;
}

double azimuth_to_deg(const PathPosition& position) {
  // An end point practically above or below the origin has no meaningful direction, so north is
  // used.
  if (std::hypot(position.north_m, position.east_m) < kSameDepth_m) return 0.0;
  return wrap_azimuth_deg(degrees(std::atan2(position.east_m, position.north_m)));
}

// Spherical interpolation of the unit tangents at `fraction` of the dogleg.
Tangent interpolate(const Tangent& from, const Tangent& to, double dogleg, double fraction) {
  // The linear weights serve a straight course, where the sines below would be divided by nearly
  // 0. On an arc, the sine weights keep the result a unit vector and turn it at an even rate.
  double from_weight = 1.0 - fraction;
  double to_weight = fraction;
  if (dogleg >= kStraightCourse_rad) {
    from_weight = std::sin((1.0 - fraction) * dogleg) / std::sin(dogleg);
    to_weight = std::sin(fraction * dogleg) / std::sin(dogleg);
  }
  return {from_weight * from.north + to_weight * to.north, from_weight * from.east + to_weight * to.east,
          from_weight * from.down + to_weight * to.down};
}

PathPosition position_on_course(const SurveyPath& path, const PathPosition& upper,
                                const PathPosition& lower, double md_m) {
  // The division relies on the two depths being different, which require_deeper ensured when the
  // path was built.
  const double fraction = (md_m - upper.md_m) / (lower.md_m - upper.md_m);
  const double dogleg =
      dogleg_rad(upper.inclination_deg, upper.azimuth_deg, lower.inclination_deg, lower.azimuth_deg);
  const Tangent tangent = interpolate(tangent_of(upper.inclination_deg, upper.azimuth_deg),
                                      tangent_of(lower.inclination_deg, lower.azimuth_deg), dogleg, fraction);
  const double horizontal = std::hypot(tangent.north, tangent.east);
  // Taking the angle from both components stays accurate near vertical, where an arc cosine would
  // lose small inclinations.
  const double inclination_deg = degrees(std::atan2(horizontal, tangent.down));
  // A vertical tangent has no azimuth to read: keep the upper station's (0 on a 2-D path).
  const double azimuth_deg = !path.three_dimensional || horizontal < kVertical
                                 ? upper.azimuth_deg
                                 : wrap_azimuth_deg(degrees(std::atan2(tangent.east, tangent.north)));
  // An arc turns evenly, so a point at a quarter of the course has made a quarter of the dogleg.
  // The severity is then copied from the lower station, as it is the same along the whole arc.
  PathPosition position = advance(upper, md_m, inclination_deg, azimuth_deg, fraction * dogleg);
  position.dogleg_deg_per_30m = lower.dogleg_deg_per_30m;
  place_horizontally(position, path.vertical_section_azimuth_deg);
  return position;
}

// A dogleg of 0 makes the ratio factor 1, so the path goes on in a straight line along the last
// station's direction.
PathPosition straight_on_from(const SurveyPath& path, const PathPosition& last, double md_m) {
  PathPosition position = advance(last, md_m, last.inclination_deg, last.azimuth_deg, 0.0);
  position.dogleg_deg_per_30m = 0.0;
  place_horizontally(position, path.vertical_section_azimuth_deg);
  return position;
}

}  // namespace

// The depth order is checked on the stations as given, before the surface station is added, so its
// messages name only given stations.
SurveyPath minimum_curvature(const std::vector<SurveyStation>& stations,
                             std::optional<double> vertical_section_azimuth_deg) {
  if (stations.empty()) throw WellError("没有测点，无法计算井眼轨迹");
  for (std::size_t i = 1; i < stations.size(); ++i) require_deeper(stations[i - 1], stations[i]);
  SurveyPath path;
  path.three_dimensional = azimuths_given(stations);
  for (const SurveyStation& station : tied_on_at_surface(stations)) {
    const double azimuth_deg = path.three_dimensional ? wrap_azimuth_deg(*station.azimuth_deg) : 0.0;
    if (path.stations.empty()) {
      path.stations.push_back(wellhead_position(station, azimuth_deg));
      continue;
    }
    const PathPosition& upper = path.stations.back();
    const double dogleg =
        dogleg_rad(upper.inclination_deg, upper.azimuth_deg, station.inclination_deg, azimuth_deg);
    path.stations.push_back(advance(upper, station.md_m, station.inclination_deg, azimuth_deg, dogleg));
    path.stations.back().row = station.row;
  }
  // Without a requested azimuth the section plane points from the origin to the last station,
  // which is why this waits until all positions are known. The last station's vertical section
  // then equals its displacement.
  path.vertical_section_azimuth_deg = vertical_section_azimuth_deg
                                          ? wrap_azimuth_deg(*vertical_section_azimuth_deg)
                                          : azimuth_to_deg(path.stations.back());
  for (PathPosition& position : path.stations) place_horizontally(position, path.vertical_section_azimuth_deg);
  return path;
}

PathPosition position_at_md(const SurveyPath& path, double md_m) {
  if (path.stations.empty()) throw WellError("井眼轨迹没有测点，无法求取测深处的位置");
  const std::vector<PathPosition>& stations = path.stations;
  // Depths above the path are held at its first station; depths below its end are extended
  // straight.
  if (md_m <= stations.front().md_m) return stations.front();
  if (md_m > stations.back().md_m) return straight_on_from(path, stations.back(), md_m);
  const auto lower = std::lower_bound(stations.begin(), stations.end(), md_m,
                                      [](const PathPosition& station, double md) { return station.md_m < md; });
  // An exact hit returns the station itself, with its row. Otherwise the station before this one
  // exists, because the first station's depth was handled above.
  if (lower->md_m == md_m) return *lower;
  return position_on_course(path, *(lower - 1), *lower, md_m);
}

// Returns every station plus the multiples of the step between them, in depth order. With stations
// at 45 m and 100 m and a step of 30 m, the result is 45, 60, 90 and 100. A path without stations
// gives an empty list.
std::vector<PathPosition> positions_every(const SurveyPath& path, double step_m) {
  if (!(step_m > 0.0) || !std::isfinite(step_m)) {
    throw WellError("轨迹插值的间隔 " + number_text(step_m) + " m 必须是大于 0 的有限数");
  }
  const std::vector<PathPosition>& stations = path.stations;
  std::vector<PathPosition> positions;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    positions.push_back(stations[i]);
    if (i + 1 == stations.size()) break;
    const PathPosition& upper = stations[i];
    const PathPosition& lower = stations[i + 1];
    // k × step, not a running sum, so the grid stays on multiples of the step.
    for (double k = std::ceil(upper.md_m / step_m);; k += 1.0) {
      const double md_m = k * step_m;
      // A station lying on the grid has already been added as itself, so its multiple is passed
      // over here, and the lower station's multiple ends the loop below.
      if (md_m <= upper.md_m + kSameDepth_m) continue;
      if (md_m >= lower.md_m - kSameDepth_m) break;
      positions.push_back(position_on_course(path, upper, lower, md_m));
    }
  }
  return positions;
}

double dogleg_severity_deg_per_30m(const SurveyStation& upper, const SurveyStation& lower) {
  require_deeper(upper, lower);
  // An azimuth missing at one station is taken from the other, so it adds no turn; when both are
  // missing, only the change of inclination counts.
  const double upper_azimuth_deg = upper.azimuth_deg.value_or(lower.azimuth_deg.value_or(0.0));
  const double lower_azimuth_deg = lower.azimuth_deg.value_or(upper_azimuth_deg);
  const double dogleg =
      dogleg_rad(upper.inclination_deg, upper_azimuth_deg, lower.inclination_deg, lower_azimuth_deg);
  return dogleg_severity(dogleg, lower.md_m - upper.md_m);
}

namespace {

const char* kind_name(ProfileSectionKind kind) {
  switch (kind) {
    case ProfileSectionKind::hold: return "稳斜";
    case ProfileSectionKind::build: return "增斜";
    case ProfileSectionKind::drop: return "降斜";
  }
  return "";
}

// "剖面第3段(增斜)"; a section without a row is named by its place in the list.
std::string section_name(const ProfileSection& section, std::size_t index) {
  const std::size_t row = section.row == 0 ? index + 1 : section.row;
  return "剖面第" + std::to_string(row) + "段(" + kind_name(section.kind) + ")";
}

void check_turn_rate(const ProfileSection& section, const std::string& name) {
  // An absent turn rate is fine, as the section then keeps its azimuth.
  if (!section.turn_rate_deg_per_30m || std::isfinite(*section.turn_rate_deg_per_30m)) return;
  throw WellError(name + "的扭方位率 " + number_text(*section.turn_rate_deg_per_30m) + "°/30m 不是有效数值");
}

// The measured length of a section leaving at `inclination_deg`, once it is
// known to be drawable.
double section_length_m(const ProfileSection& section, std::size_t index, double inclination_deg) {
  const std::string name = section_name(section, index);
  check_turn_rate(section, name);
  if (section.kind == ProfileSectionKind::hold) {
    if (section.length_m >= 0.0 && std::isfinite(section.length_m)) return section.length_m;
    throw WellError(name + "的长度 " + number_text(section.length_m) + " m 必须是非负数");
  }
  const bool build = section.kind == ProfileSectionKind::build;
  // The negated comparison also refuses a rate that is not a number.
  if (!(section.rate_deg_per_30m > 0.0) || !std::isfinite(section.rate_deg_per_30m)) {
    throw WellError(name + "的" + (build ? "增斜率 " : "降斜率 ") + number_text(section.rate_deg_per_30m) +
                    "°/30m 必须大于 0");
  }
  const double target_deg = section.target_inclination_deg;
  if (!(target_deg >= 0.0 && target_deg <= 180.0)) {
    throw WellError(name + "的目标井斜 " + number_text(target_deg) + "° 超出 0–180° 的范围");
  }
  // A build may not end below its starting inclination, nor a drop above it. An equal target
  // passes and gives a length of 0.
  if (build ? target_deg < inclination_deg : target_deg > inclination_deg) {
    throw WellError(name + "的目标井斜 " + number_text(target_deg) + "° " + (build ? "小于" : "大于") +
                    "起始井斜 " + number_text(inclination_deg) + "°");
  }
  // From 0° to 45° at 3°/30 m this is 45 / 3 × 30 = 450 m.
  return std::fabs(target_deg - inclination_deg) / section.rate_deg_per_30m * kBuildRateLength_m;
}

// The state handed from one section to the next: where the path has got to and which way it
// points.
struct ProfileCursor {
  double md_m = 0.0;
  double inclination_deg = 0.0;
  double azimuth_deg = 0.0;
};

// Where the section puts the path `along_m` past its start.
ProfileCursor along_section(const ProfileSection& section, const ProfileCursor& start, double length_m,
                            double along_m) {
  ProfileCursor cursor{start.md_m + along_m, start.inclination_deg, start.azimuth_deg};
  if (section.kind != ProfileSectionKind::hold) {
    // A section of length 0 counts as finished, which avoids 0 / 0.
    const double fraction = length_m > 0.0 ? along_m / length_m : 1.0;
    cursor.inclination_deg += (section.target_inclination_deg - start.inclination_deg) * fraction;
  }
  // The turn depends on the distance drilled and not on the kind of section: 2°/30 m over 45 m
  // turns 3°.
  const double turn_deg = section.turn_rate_deg_per_30m.value_or(0.0) * along_m / kBuildRateLength_m;
  cursor.azimuth_deg = wrap_azimuth_deg(start.azimuth_deg + turn_deg);
  return cursor;
}

}  // namespace

// Walks the sections from a vertical start at 0 m and puts a station at each multiple of the
// reference length and at each section's end. A 100 m hold gives 0, 30, 60, 90 and 100 m, and the
// next section goes on at 120 m. An empty list of sections gives the single station at 0 m.
std::vector<SurveyStation> stations_from_profile(const std::vector<ProfileSection>& sections,
                                                 std::optional<double> start_azimuth_deg) {
  if (start_azimuth_deg && !std::isfinite(*start_azimuth_deg)) {
    throw WellError("剖面的起始方位 " + number_text(*start_azimuth_deg) + "° 不是有效数值");
  }
  // One turn rate anywhere makes every station carry an azimuth, since minimum_curvature refuses a
  // mixed list. Without a given start azimuth the turning begins from north.
  const bool three_dimensional =
      start_azimuth_deg.has_value() ||
      std::any_of(sections.begin(), sections.end(),
                  [](const ProfileSection& section) { return section.turn_rate_deg_per_30m.has_value(); });
  ProfileCursor cursor{0.0, 0.0, wrap_azimuth_deg(start_azimuth_deg.value_or(0.0))};
  std::vector<SurveyStation> stations;
  const auto add_station = [&](const ProfileCursor& at) {
    stations.push_back({at.md_m, at.inclination_deg,
                        three_dimensional ? std::optional<double>(at.azimuth_deg) : std::nullopt, 0});
  };
  add_station(cursor);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const ProfileSection& section = sections[i];
    // The check uses the inclination the section before it ended at, so the sections must be
    // handled in order.
    const double length_m = section_length_m(section, i, cursor.inclination_deg);
    const double end_md_m = cursor.md_m + length_m;
    for (double k = std::floor(cursor.md_m / kBuildRateLength_m) + 1.0;; k += 1.0) {
      const double md_m = k * kBuildRateLength_m;
      // Needed when the section starts a rounding error short of a multiple, which would otherwise
      // place a second station at practically the same depth.
      if (md_m <= cursor.md_m + kSameDepth_m) continue;
      if (md_m >= end_md_m - kSameDepth_m) break;
      // The cursor stays at the section's start throughout this loop, so each station is computed
      // from there and rounding does not build up.
      add_station(along_section(section, cursor, length_m, md_m - cursor.md_m));
    }
    ProfileCursor end = along_section(section, cursor, length_m, length_m);
    // The end inclination exactly as asked, not as the linear change rounds it.
    if (section.kind != ProfileSectionKind::hold) end.inclination_deg = section.target_inclination_deg;
    // A section of no length adds no station, because a repeated depth would be refused by
    // minimum_curvature. The cursor still moves to its end.
    if (length_m > kSameDepth_m) add_station(end);
    cursor = end;
  }
  return stations;
}

}  // namespace well
