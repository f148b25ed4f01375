/*
 * Reports on a directional survey used as the well's path. Keys the survey overrides and problems
 * met in reading it are listed first, since they matter even when no path came of it. Only with a
 * path do the three further rules run: dogleg at each station, how deep the stations reach, and
 * how far the design parameters place the key points from the survey. Those three give warnings
 * only; the survey's own problems are errors.
 */
#include "model/survey_check.h"

#include <cmath>

#include "common/number_format.h"

namespace well {
namespace {

std::string metres(double value) { return format_fixed(value, 1); }

void check_doglegs(const SurveyDesign& survey, FindingList& findings) {
  for (const PathPosition& station : survey.path->stations) {
    // The small slack lets a station exactly at the limit pass despite rounding in its computed
    // dogleg. Each station over the limit gets its own warning.
    if (station.dogleg_deg_per_30m <= kDoglegLimit_deg_per_30m + 1e-9) continue;
    findings.warning(survey.origin, "",
                     "测深 " + metres(station.md_m) + " m 处狗腿度 " + format_fixed(station.dogleg_deg_per_30m, 2) +
                         "°/30m 超过 " + format_whole_or_shortest(kDoglegLimit_deg_per_30m) + "°/30m",
                     "核对该测点及上一测点的井斜角与方位角");
  }
}

void check_reach(const WellDesign& design, const SurveyDesign& survey, FindingList& findings) {
  // Stations ending level with the deepest point, within a micrometre, count as reaching it;
  // otherwise the warning tells that the rest is extended in a straight line.
  if (survey.b_md_m >= design.deepest_m - 1e-6) return;
  findings.warning(survey.origin, "",
                   "测点止于 " + metres(survey.b_md_m) + " m，浅于井的最深处 " + metres(design.deepest_m) +
                       " m（套管鞋、井眼底或总井深），以下按最后测点的井斜与方位直线延伸",
                   "补全更深的测点");
}

// A and B as the parameters place them against the survey at the same
// measured depth, and the survey's last station where it runs on past B
// (an S-shaped well dropping back): the structure diagram draws the
// parameters' build and hold, the tables and the report the survey.
void check_against_parameters(const WellDesign& design, const SurveyDesign& survey, FindingList& findings) {
  // The comparison needs both paths, and the lambda below dereferences them without testing again.
  if (!design.planned_arc || !design.true_path) return;
  const auto compare = [&](const std::string& path, const std::string& point, double md_m) {
    const TrueStation planned = design.planned_arc->at(md_m);
    const TrueStation surveyed = design.true_path->at(md_m);
    // Both differences must stay within the margin; too large a gap in either vertical depth or
    // displacement alone is enough for a warning.
    if (std::fabs(planned.tvd_m - surveyed.tvd_m) <= kSurveyDesignMargin_m &&
        std::fabs(planned.displacement_m - surveyed.displacement_m) <= kSurveyDesignMargin_m) {
      return;
    }
    findings.warning(path, "",
                     point + "（测深 " + metres(md_m) + " m）按设计参数位于垂深 " + metres(planned.tvd_m) + " m、位移 " +
                         metres(planned.displacement_m) + " m，按测点位于垂深 " + metres(surveyed.tvd_m) + " m、位移 " +
                         metres(surveyed.displacement_m) + " m，相差超过 " + format_whole_or_shortest(kSurveyDesignMargin_m) +
                         " m；数据表与报告按测点，井身结构图按设计参数绘制",
                     "核对设计参数与测点");
  };
  const DeviationValues& parameters = design.model.deviation;
  if (parameters.target_a.number) compare(parameters.target_a.path, "A 点", *parameters.target_a.number);
  if (parameters.target_b.number) compare(parameters.target_b.path, "B 点", *parameters.target_b.number);
  // Strictly deeper than B, because a survey ending at B has just been compared there. The finding
  // then names the survey's origin, as no parameter holds this depth.
  if (parameters.target_b.number && survey.b_md_m > *parameters.target_b.number) {
    compare(survey.origin, "测点末端", survey.b_md_m);
  }
}

}  // namespace

void check_survey(const WellDesign& design, FindingList& findings) {
  if (!design.survey) return;
  const SurveyDesign& survey = *design.survey;
  for (const std::string& key : survey.ignored_keys) {
    findings.warning(key, "", "同时给出了 " + survey.origin + "，此项未使用", "只保留一种轨迹来源");
  }
  for (const SurveyProblem& problem : survey.problems) {
    findings.error(problem.path, "", problem.problem + "，轨迹无法按测点计算", problem.fix);
  }
  // Must come before the rules below: check_doglegs reads survey.path without testing it.
  if (!survey.path) return;
  check_doglegs(survey, findings);
  check_reach(design, survey, findings);
  check_against_parameters(design, survey, findings);
}

}  // namespace well
