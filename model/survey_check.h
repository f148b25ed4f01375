#pragma once
// The document check's rules on a survey, a survey file or a design profile:
// a station or section that cannot be used (错误, at its row), a dogleg
// beyond what a string can pass, a survey that stops short of the well's
// deepest depth, and a survey that disagrees with the build-and-hold
// parameters about A or B (警告 each). Thresholds beside their rules.
#include "model/finding.h"
#include "model/well_design.h"

namespace well {

// A dogleg severity above this, in °/30 m, is named at its station: beyond
// what casing and logging tools pass without damage in most wells.
inline constexpr double kDoglegLimit_deg_per_30m = 10.0;
// A survey and the parameters may place A or B this far apart (vertical
// depth or displacement) before they are said to disagree.
inline constexpr double kSurveyDesignMargin_m = 10.0;

void check_survey(const WellDesign& design, FindingList& findings);

}  // namespace well
