#pragma once
// The well path at one true scale: vertical depth against vertical section,
// with its key points, shoes and formation tops, and beside it the plan view
// (north against east) when the survey gives azimuths. A figure of its own,
// apart from the structure diagram, whose depth axis follows the column.
#include <string>
#include <vector>

#include "drawing/figure.h"
#include "model/survey_geometry.h"

namespace well {

// A point named on the path by its measured depth: 造斜点, A, B, a shoe.
struct SectionMark {
  std::string label;
  double md_m = 0.0;
};

// A formation's top at its vertical depth.
struct SectionFormationTop {
  std::string name;
  double tvd_m = 0.0;
};

struct SectionViewInput {
  std::string well_name;
  SurveyPath path;
  std::vector<SectionMark> key_points;
  std::vector<SectionMark> shoes;
  std::vector<SectionFormationTop> formation_tops;
};

// The figure in plot centimetres at the scale chosen to fit.
Figure draw_section_view(const SectionViewInput& input);

}  // namespace well
