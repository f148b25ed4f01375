#pragma once
// The geometry of a well path from its survey stations by the minimum-curvature
// method (API Bulletin D20, "Directional Drilling Survey Calculation Methods
// and Terminology", 1985; the same formulas in SPE 84246, Sawaryn & Thorogood):
// each course between two stations is a circular arc, so a path built at a
// constant rate comes out exact. Also the stations of a design profile drawn
// from the surface down as hold, build and drop sections.
#include <cstddef>
#include <optional>
#include <vector>

#include "model/survey_station.h"
#include "model/true_path.h"  // kBuildRateLength_m: rates and doglegs are per 30 m

namespace well {

// A station with its position on the path.
struct PathPosition {
  double md_m = 0.0;
  double inclination_deg = 0.0;
  double azimuth_deg = 0.0;  // 0 throughout a 2-D path
  double tvd_m = 0.0;
  double north_m = 0.0;
  double east_m = 0.0;
  double displacement_m = 0.0;      // horizontal distance from the wellhead
  double vertical_section_m = 0.0;  // horizontal offset projected on the section azimuth
  double dogleg_deg_per_30m = 0.0;  // of the course ending here; 0 at the first station
  std::size_t row = 0;              // the station's row; 0 for a computed point
};

struct SurveyPath {
  std::vector<PathPosition> stations;  // the given stations, plus the surface tie-on when added
  double vertical_section_azimuth_deg = 0.0;
  bool three_dimensional = false;  // azimuths were given
};

// Positions of the stations by minimum curvature. A first station below 0 m
// gets a vertical tie-on station at 0 m in front (with its azimuth). MDs must
// increase strictly, and either every station has an azimuth or none (a 2-D
// path: azimuth 0, north is the horizontal run); otherwise WellError. The
// vertical-section azimuth is the given one, else the azimuth from the
// wellhead to the last station (0 when that lies on the axis).
SurveyPath minimum_curvature(const std::vector<SurveyStation>& stations,
                             std::optional<double> vertical_section_azimuth_deg = std::nullopt);

// The point at a measured depth, exact on the arc of its course. Above the
// first station it is that station; beyond the last the path runs on straight.
PathPosition position_at_md(const SurveyPath& path, double md_m);

// The stations together with points at every multiple of `step_m` between the
// first and the last, in MD order; a multiple at a station's depth is that
// station (its row kept).
std::vector<PathPosition> positions_every(const SurveyPath& path,
                                          double step_m = kBuildRateLength_m);

// Dogleg severity in °/30 m of the course between two stations. An absent
// azimuth is taken as the other station's: a course in one vertical plane.
double dogleg_severity_deg_per_30m(const SurveyStation& upper, const SurveyStation& lower);

// Design profile: sections drawn from the surface down.
enum class ProfileSectionKind { hold, build, drop };

struct ProfileSection {
  ProfileSectionKind kind = ProfileSectionKind::hold;
  double length_m = 0.0;                // hold: its measured length
  double rate_deg_per_30m = 0.0;        // build / drop: the rate, positive
  double target_inclination_deg = 0.0;  // build / drop: the inclination it ends at
  std::optional<double> turn_rate_deg_per_30m;  // signed, + turns right; any kind
  std::size_t row = 0;                  // 1-based position in the document's list
};

// The stations of a profile: vertical at 0 m, then one at every multiple of
// 30 m plus one at each section's end. A build or drop runs for
// |target − current| / rate × 30 m with the inclination changing linearly;
// a turn changes the azimuth linearly (wrapped to [0, 360)). Without a start
// azimuth and without any turn the stations carry no azimuth (2-D). A section
// that cannot be drawn throws WellError naming its row and value.
std::vector<SurveyStation> stations_from_profile(const std::vector<ProfileSection>& sections,
                                                 std::optional<double> start_azimuth_deg = std::nullopt);

}  // namespace well
