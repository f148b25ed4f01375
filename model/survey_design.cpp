/*
 * Turns the survey part of a well document into stations, a computed path and the depths of
 * kickoff, A and B. decide_survey picks one source, lets its reader fill the stations,
 * range-checks the ones that were given directly, computes the path by minimum curvature and then
 * reads the key points off it. Bad input does not throw out of here: readers and checks append to
 * one shared problems list, and a non-empty list stops the work before the path is computed. The
 * path pointer is therefore what tells a caller whether the depths mean anything.
 */
#include "model/survey_design.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "common/errors.h"
#include "common/number_format.h"
#include "model/document_check.h"
#include "model/survey_file.h"

namespace well {
namespace {

std::string number_text(double value) { return format_whole_or_shortest(value); }

// Where a station was given, as the check names it.
std::string station_place(const SurveyDesign& design, const SurveyStation& station) {
  // A file station is named by its line in the file, a listed one by its index in the document.
  // Rows count from 1 and the brackets from 0, so row 3 of the list reads survey[2].
  if (design.source == SurveySource::file) return design.origin + " 第" + std::to_string(station.row) + "行";
  return design.origin + "[" + std::to_string(station.row - 1) + "]";
}

// A value of a station or section that must be a number.
std::optional<double> required_number(const DocumentValue& value, const std::string& item_path,
                                      std::vector<SurveyProblem>& problems) {
  // On failure the entry in problems is the report; the empty return value only tells the caller
  // to leave the item out.
  if (value.number) return value.number;
  const std::string key = value.key();
  problems.push_back({item_path, value.missing() ? "缺少 " + key : key + " 的值 " + value.json->dump() + " 不是数字",
                      "请写成不加引号的数字"});
  return std::nullopt;
}

// Bad items are skipped while the rest are still read, so one run reports the faults of the whole
// list. The kept stations are then not a full list, which does no harm because the recorded
// problem keeps the path from being computed.
std::vector<SurveyStation> document_stations(const SurveyValues& values, std::vector<SurveyProblem>& problems) {
  std::vector<SurveyStation> stations;
  for (std::size_t i = 0; i < values.station_items.size(); ++i) {
    const SurveyItem& item = values.station_items[i];
    if (!item.is_object()) {
      problems.push_back({item.path, "该测点不是对象", "每个测点写成 {\"md_m\": …, \"inclination_deg\": …, \"azimuth_deg\": …}"});
      continue;
    }
    // Both values are read before either is tested, so a station lacking both gets two entries.
    const auto md = required_number(item.md, item.path, problems);
    const auto inclination = required_number(item.inclination, item.path, problems);
    std::optional<double> azimuth;
    // A station without an azimuth is legal here, since a 2-D survey has none. Whether the list
    // mixes stations with and without one is decided later, in minimum_curvature.
    if (!item.azimuth.missing()) azimuth = required_number(item.azimuth, item.path, problems);
    // The row comes from the item's place in the document, not from its place among the kept
    // stations, so later messages still point at the right item when an earlier one was dropped.
    if (md && inclination) stations.push_back({*md, *inclination, azimuth, i + 1});
  }
  return stations;
}

// The match is exact, including letter case; text outside these names, or a value that is not
// text, gives nothing and the caller reports it.
std::optional<ProfileSectionKind> section_kind(const DocumentValue& type) {
  if (!type.json || !type.json->is_string()) return std::nullopt;
  const std::string text = type.json->get<std::string>();
  if (text == "hold" || text == "稳斜") return ProfileSectionKind::hold;
  if (text == "build" || text == "增斜") return ProfileSectionKind::build;
  if (text == "drop" || text == "降斜") return ProfileSectionKind::drop;
  return std::nullopt;
}

// Reads only the fields that the section's kind uses: a length for a hold, a rate and a target
// inclination for a build or drop. Ranges are not judged here; section_length_m in the geometry
// code does that when the stations are made.
std::vector<ProfileSection> profile_sections(const SurveyValues& values, std::vector<SurveyProblem>& problems) {
  std::vector<ProfileSection> sections;
  for (std::size_t i = 0; i < values.sections.size(); ++i) {
    const ProfileItem& item = values.sections[i];
    ProfileSection section;
    section.row = i + 1;
    const auto kind = section_kind(item.type);
    if (!kind) {
      problems.push_back({item.path, "剖面段类型 " + (item.type.absent() ? std::string("缺失") : item.type.written()) +
                                         " 不可识别", "type 写成 \"hold\"（稳斜）、\"build\"（增斜）或 \"drop\"（降斜）"});
      continue;
    }
    section.kind = *kind;
    if (*kind == ProfileSectionKind::hold) {
      const auto length = required_number(item.length, item.path, problems);
      if (!length) continue;
      section.length_m = *length;
    } else {
      const auto rate = required_number(item.rate, item.path, problems);
      const auto inclination = required_number(item.inclination, item.path, problems);
      if (!rate || !inclination) continue;
      section.rate_deg_per_30m = *rate;
      section.target_inclination_deg = *inclination;
    }
    // A turn rate may stand on a hold as well as on a build or drop, so it is read outside the
    // branches above.
    if (!item.turn.missing()) {
      const auto turn = required_number(item.turn, item.path, problems);
      if (!turn) continue;
      section.turn_rate_deg_per_30m = turn;
    }
    sections.push_back(section);
  }
  return sections;
}

// Order and range of the stations, each fault at its station.
void check_stations(SurveyDesign& design) {
  for (std::size_t i = 0; i < design.stations.size(); ++i) {
    const SurveyStation& station = design.stations[i];
    const std::string place = station_place(design, station);
    // Equal depths and falling depths get separate messages because the remedy differs: delete one
    // station, or reorder the list. Each station is compared with its direct predecessor only, so
    // depths 100, 50, 80 give one fault, at 50.
    if (i > 0 && station.md_m == design.stations[i - 1].md_m) {
      design.problems.push_back({place, "测深 " + number_text(station.md_m) + " m 与上一测点重复", "删去重复的测点"});
    } else if (i > 0 && station.md_m < design.stations[i - 1].md_m) {
      design.problems.push_back({place,
                                 "测深 " + number_text(station.md_m) + " m 小于上一测点的 " +
                                     number_text(design.stations[i - 1].md_m) + " m，测点顺序错误",
                                 "测点按测深由浅到深排列"});
    }
    if (station.md_m < 0.0) design.problems.push_back({place, "测深 " + number_text(station.md_m) + " m 为负", ""});
    if (station.md_m > kDeepestDepthHandled_m) {
      design.problems.push_back({place,
                                 "测深 " + number_text(station.md_m) + " m 超过可处理的上限 " +
                                     number_text(kDeepestDepthHandled_m) + " m",
                                 "测深单位为米"});
    }
    if (station.inclination_deg < 0.0 || station.inclination_deg > 180.0) {
      design.problems.push_back(
          {place, "井斜角 " + number_text(station.inclination_deg) + "° 超出 0–180° 的范围", "井斜角写成 0 到 180 之间的度数"});
    }
    // Both 0 and 360 are accepted; the geometry code later wraps 360 to 0.
    if (station.azimuth_deg && (*station.azimuth_deg < 0.0 || *station.azimuth_deg > 360.0)) {
      design.problems.push_back(
          {place, "方位角 " + number_text(*station.azimuth_deg) + "° 超出 0–360° 的范围", "方位角写成 0 到 360 之间的度数"});
    }
  }
}

// Needs a computed path with at least one station. With stations at 0 m (0°), 500 m (0.3°), 530 m
// (3°), 1400 m (89.7°) and 2400 m (90°), the first one beyond 0.5° is at 530 m, so kickoff is 500
// m; the first one at 89.5° or more puts A at 1400 m, and B is 2400 m.
void find_key_points(SurveyDesign& design) {
  const std::vector<PathPosition>& stations = design.path->stations;
  double greatest = 0.0;
  for (const PathPosition& station : stations) greatest = std::max(greatest, station.inclination_deg);
  const auto off_vertical = std::find_if(stations.begin(), stations.end(), [](const PathPosition& station) {
    return station.inclination_deg > kVerticalWithin_deg;
  });
  // The path leaves vertical at the last vertical station above the first one off it.
  design.kickoff_md_m = off_vertical == stations.begin() ? stations.front().md_m
                        : off_vertical == stations.end() ? stations.back().md_m
                                                         : std::prev(off_vertical)->md_m;
  // The search cannot come back empty, so the result is used unchecked: inclinations are 0 or more
  // by now, and the station holding the greatest one satisfies the test itself.
  const auto landing = std::find_if(stations.begin(), stations.end(), [&](const PathPosition& station) {
    return station.inclination_deg >= greatest - kLandingWithin_deg;
  });
  design.a_md_m = landing->md_m;
  design.b_md_m = stations.back().md_m;
}

SurveyDesign started(SurveySource source, std::string origin) {
  SurveyDesign design;
  design.source = source;
  design.origin = std::move(origin);
  return design;
}

SurveyDesign from_stations(const SurveyValues& values) {
  SurveyDesign design = started(SurveySource::stations, values.stations.path);
  if (!values.stations.is_list()) {
    design.problems.push_back({design.origin, "survey 应为测点列表", "写成 [{\"md_m\": …, \"inclination_deg\": …}, …]"});
  }
  design.stations = document_stations(values, design.problems);
  return design;
}

// The file is found beside the document unless its name is absolute.
SurveyDesign from_file(const SurveyValues& values, const std::string& document_path) {
  SurveyDesign design = started(SurveySource::file, values.file.written());
  if (!values.file.json->is_string()) {
    design.problems.push_back({values.file.path, "surveyFile 应为文件名文本", "写成相对于井数据文件的路径，如 \"survey.csv\""});
    return design;
  }
  // From here on the origin is the plain file name, which station_place puts before the line
  // number.
  design.origin = values.file.json->get<std::string>();
  const std::filesystem::path named(design.origin);
  // A document path without a folder has an empty parent, so the file name is then taken relative
  // to the working directory.
  const std::filesystem::path found = named.is_absolute() ? named : std::filesystem::path(document_path).parent_path() / named;
  try {
    design.stations = read_survey_file(found.string());
  } catch (const WellError& error) {
    // With this entry in the list, decide_survey does not report the empty station list a second
    // time.
    design.problems.push_back({values.file.path, error.what(), ""});
  }
  return design;
}

// The measured depth a profile reaches: its holds' lengths and each build's
// or drop's change of inclination at its rate (a rate of 0 or less is the
// profile's own error, named when its stations are made).
double profile_length_m(const std::vector<ProfileSection>& sections) {
  // The sum starts vertical, as stations_from_profile does. A hold of 1000 m, a build to 90° at
  // 3°/30 m (90 / 3 × 30 = 900 m) and a hold of 500 m give 2400 m.
  double length = 0.0;
  double inclination = 0.0;
  for (const ProfileSection& section : sections) {
    if (section.kind == ProfileSectionKind::hold) {
      // A negative hold counts as 0 so that it cannot offset the other lengths and bring an
      // overlong profile under the limit.
      length += std::max(section.length_m, 0.0);
    } else if (section.rate_deg_per_30m > 0.0) {
      length += std::fabs(section.target_inclination_deg - inclination) / section.rate_deg_per_30m * kBuildRateLength_m;
      inclination = section.target_inclination_deg;
    }
  }
  return length;
}

SurveyDesign from_profile(const SurveyValues& values) {
  SurveyDesign design = started(SurveySource::profile, values.profile.path);
  const std::vector<ProfileSection> sections = profile_sections(values, design.problems);
  // A section left out would change the depth and starting inclination of those after it, so
  // nothing is computed from a partial list.
  if (!design.problems.empty()) return design;
  // Stations every 30 m down a profile past any real well would grow without end.
  if (const double length = profile_length_m(sections); !(length <= kDeepestDepthHandled_m)) {
    // The condition is written as a negated "not deeper than" so that a total that is not a number
    // is refused here too.
    design.problems.push_back({design.origin,
                               "剖面总长 " + number_text(length) + " m 超过可处理的上限 " +
                                   number_text(kDeepestDepthHandled_m) + " m",
                               "检查各段长度与增斜率（单位 m 与 °/30m）"});
    return design;
  }
  try {
    design.stations = stations_from_profile(sections, values.start_azimuth.number);
  } catch (const WellError& error) {
    design.problems.push_back({design.origin, error.what(), ""});
  }
  // The profile's stations are the path's stations too (the points table lists them).
  for (std::size_t i = 0; i < design.stations.size(); ++i) design.stations[i].row = i + 1;
  return design;
}

// Stations over a file over a profile when more than one is given.
SurveyDesign taken_from(const SurveyValues& values, const std::string& document_path) {
  // The order of these tests must stay the same as in keys_not_taken, which assumes that the first
  // source given is the one used.
  if (values.stations.given()) return from_stations(values);
  if (!values.file.missing()) return from_file(values, document_path);
  return from_profile(values);
}

// Lists the given sources in order of preference and drops the first, which is the one in use.
// With survey and profile both given, the result is the profile's key alone.
std::vector<std::string> keys_not_taken(const SurveyValues& values) {
  std::vector<std::string> given;
  if (values.stations.given()) given.push_back(values.stations.path);
  if (!values.file.missing()) given.push_back(values.file.path);
  if (values.profile.given()) given.push_back(values.profile.path);
  if (!given.empty()) given.erase(given.begin());
  return given;
}

}  // namespace

// Returns nothing only when no source is given. Otherwise the design comes back even when it is
// unusable, with its problems filled and its path empty.
std::optional<SurveyDesign> decide_survey(const SurveyValues& values, const std::string& document_path) {
  if (!values.given()) return std::nullopt;
  SurveyDesign design = taken_from(values, document_path);
  design.ignored_keys = keys_not_taken(values);
  // Profile stations skip this check: they are generated in rising depth, and their sections'
  // inclinations are range-checked as they are generated.
  if (design.source != SurveySource::profile) check_stations(design);
  if (design.problems.empty() && design.stations.empty()) {
    design.problems.push_back({design.origin, "没有测点", "至少写上一个测点"});
  }
  if (!design.problems.empty()) return design;
  try {
    design.path = std::make_shared<const SurveyPath>(
        minimum_curvature(design.stations, values.vertical_section_azimuth.number));
  } catch (const WellError& error) {
    // Faults that concern the list as a whole, such as azimuths on some stations only, surface
    // here and are named at the origin instead of at a row.
    design.problems.push_back({design.origin, error.what(), ""});
    return design;
  }
  find_key_points(design);
  return design;
}

}  // namespace well
