#pragma once
// One survey station as a directional contractor reports it: measured depth,
// inclination and (for a 3-D path) azimuth. The document's survey list, a
// survey file and a design profile all come down to a list of these.
#include <cstddef>
#include <optional>

namespace well {

struct SurveyStation {
  double md_m = 0.0;
  double inclination_deg = 0.0;
  // Absent in a 2-D profile: the path then lies in one vertical plane.
  std::optional<double> azimuth_deg;
  // Where the station was given, for messages: its 1-based position in the
  // document's list, or its line in a survey file; 0 for a computed station.
  std::size_t row = 0;
};

}  // namespace well
