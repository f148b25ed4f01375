#pragma once
// The well path as surveyed or designed section by section: where its
// stations come from (the document's list, a survey file beside the
// document, or profile sections), the stations, what makes one unusable,
// and the path by minimum curvature when all can be used. Its key points:
// the kickoff point at the first station off vertical, A where the path
// first reaches its greatest inclination (the landing), B at the last station.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/survey_geometry.h"
#include "model/well_model.h"

namespace well {

enum class SurveySource { stations, file, profile };

// A station, a profile section or the file that cannot be used; the path
// is then not computed.
struct SurveyProblem {
  std::string path;  // "deviationData.survey[2]", "survey.csv 第5行"
  std::string problem;
  std::string fix;
};

struct SurveyDesign {
  SurveySource source = SurveySource::stations;
  std::string origin;  // the document's key the stations come from, or the file as named
  std::vector<SurveyStation> stations;
  std::vector<SurveyProblem> problems;
  // More than one of survey, surveyFile and profile given: the keys not taken.
  std::vector<std::string> ignored_keys;
  std::shared_ptr<const SurveyPath> path;  // none when a problem stands
  double kickoff_md_m = 0.0;
  double a_md_m = 0.0;
  double b_md_m = 0.0;
};

// The path's stations and geometry; none when the document gives no survey,
// survey file or profile. A survey file is found relative to the folder of
// `document_path`.
std::optional<SurveyDesign> decide_survey(const SurveyValues& values, const std::string& document_path);

// An inclination within this of vertical counts as vertical when finding the kickoff point.
inline constexpr double kVerticalWithin_deg = 0.5;
// A station within this of the greatest inclination counts as reaching it (the landing).
inline constexpr double kLandingWithin_deg = 0.5;

}  // namespace well
