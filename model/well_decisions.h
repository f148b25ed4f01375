#pragma once
// Rules of how the well is drawn that the design and the diagram share: the
// legend switches, whether a deviated well is drawn as horizontal, and the
// trajectory track's width.
#include <optional>
#include <string>

namespace well {

// The four legend switches of the document's legendConfig, each on unless
// the document turns it off.
struct LegendSwitches {
  bool casing = true;         // casing notes
  bool hole = true;           // hole notes
  bool kickoff = true;        // the depth legend's kickoff or side-track line
  bool target_points = true;  // the depth legend's A and B lines

  friend bool operator==(const LegendSwitches&, const LegendSwitches&) = default;
};

// A deviated well this steep is drawn as a horizontal one.
inline constexpr double kDrawnHorizontalFrom_deg = 89.0;
// A horizontal well, or a deviated well whose mapped angle is 89° or more.
bool drawn_as_horizontal(const std::string& well_type, std::optional<double> mapped_angle_deg);

// The trajectory track's width: 12.0 for a well drawn as horizontal, 9.0
// for another deviated well, 6.0 for a straight one.
double trajectory_track_width_cm(const std::string& well_type, bool drawn_horizontal);

// The densities a drilling fluid or a formation's pressure can be written
// as, g/cm³: an aerated mud near 0.5, the heaviest weighted muds below 3.0.
// A value outside is a mistake: the check names it and the fluid track
// leaves it out rather than stretch its scale to it.
inline constexpr double kLowestDensity_gcm3 = 0.5;
inline constexpr double kHighestDensity_gcm3 = 3.0;
inline bool is_possible_density(double density_gcm3) {
  return density_gcm3 >= kLowestDensity_gcm3 && density_gcm3 <= kHighestDensity_gcm3;
}

}  // namespace well
