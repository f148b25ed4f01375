#pragma once
// The well path at one true scale: vertical depth against vertical section,
// with its key points, shoes and formation tops, and beside it the plan view
// (north against east) when the survey gives azimuths. A figure of its own,
// apart from the structure diagram, whose depth axis follows the column.
#include <string>
#include <vector>

#include "drawing/diagram_format.h"
#include "drawing/figure.h"
#include "model/survey_geometry.h"
#include "model/well_design.h"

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

// The figure in plot centimetres at true size (1 plot cm is 1 cm on paper).
// One round scale (1:1000, 1:2000, 1:2500, 1:5000, the same steps in each
// decade above) for both axes of both panels: the largest at which each
// panel's frame fits 16 × 18 cm; it is written under the title. The section's
// wellhead lies at plot (0, 0), a point of the path at (VS, TVD) × scale;
// the plan view, for a path with azimuths only, stands to its right with
// north up. A grid every 500 m; key points are dots, a shoe a triangle
// pointing down with its tip on the path, a formation top a light line
// across the section with its name left of the path. A path without
// stations, or one that is not finite or too large to draw at 1:1,000,000,
// is a WellError.
Figure draw_section_view(const SectionViewInput& input);

// What the section view shows of a well: its surveyed path, or the
// build-and-hold path (a station every 30 m, exact on its arc), or a
// vertical one down to the deepest depth; the kickoff point, A and B of a
// path that has them, each casing shoe under its note, each formation top.
SectionViewInput section_view_input(const WellDesign& design);

// The section view's file name in a format (kSectionViewFiles).
const char* section_view_file(DiagramFormat format);

}  // namespace well
