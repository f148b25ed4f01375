#include "model/well_decisions.h"

#include <vector>

#include "common/errors.h"
#include "model/deviation_defaults.h"
#include "model/drawing_scale.h"
#include "model/messages.h"
#include "model/tables.h"

namespace well {
namespace {

namespace msg = model_messages;

const std::string kDeviationKey = "deviationData";
const std::string kLegendConfigKey = "legendConfig";
// The four legend switches, in the order they are added when absent.
const char* const kCasingLegend = "casingLegend";
const char* const kHoleLegend = "holeLegend";
const char* const kKickoffLegend = "kickoffLegend";
const char* const kTargetPointsLegend = "targetPointsLegend";
const char* const kLegendSwitchKeys[] = {kCasingLegend, kHoleLegend, kKickoffLegend, kTargetPointsLegend};

std::string kind_of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return msg::kNullKind;
    case Json::value_t::boolean: return msg::kBooleanKind;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return msg::kNumberKind;
    case Json::value_t::string: return msg::kTextKind;
    case Json::value_t::array: return msg::kArrayKind;
    case Json::value_t::object: return msg::kObjectKind;
    default: return msg::kUnknownKind;
  }
}

WellError not_an_object(const std::string& key, const Json& value) {
  return WellError(msg::not_an_object(key, kind_of(value)));
}

// A deviated or horizontal well's deviationData: the kickoff point filled in,
// then the four keys the path needs, each present (a null value passes).
// Returns the keys that are missing.
std::vector<std::string> complete_deviation_data(Json& deviation, const Json& total_depth, Console& console) {
  fill_missing_kickoff(deviation, total_depth, console);
  std::vector<std::string> missing;
  for (const DeviationParameter& parameter :
       {deviation::kKickoff, deviation::kAngle, deviation::kTargetA, deviation::kTargetB}) {
    if (!deviation.contains(parameter.key)) missing.push_back(parameter.key);
  }
  return missing;
}

}  // namespace

LegendSwitches load_legend_config(const Json& document, Console& console) {
  try {
    if (!document.is_object()) throw not_an_object(msg::kDocumentTop, document);
    const auto it = document.find(kLegendConfigKey);
    Json config = it == document.end() ? Json::object() : *it;
    if (!config.is_object()) throw not_an_object(kLegendConfigKey, config);
    for (const char* key : kLegendSwitchKeys) {
      if (!config.contains(key)) config[key] = true;
    }
    Json shown = config;
    shown.erase("Key");
    console << msg::legend_config_loaded(json_text(shown)) << '\n';
    return LegendSwitches{.casing = json_truthy(config[kCasingLegend]),
                          .hole = json_truthy(config[kHoleLegend]),
                          .kickoff = json_truthy(config[kKickoffLegend]),
                          .target_points = json_truthy(config[kTargetPointsLegend])};
  } catch (const std::exception& error) {
    console << msg::legend_config_not_loaded(error_text(error)) << '\n';
    return LegendSwitches{};
  }
}

bool detect_side_tracking_status(const Json& document, Console& console) {
  try {
    if (!document.is_object()) throw not_an_object(msg::kDocumentTop, document);
    Json guide_line;
    if (const auto structure = document.find("wellboreStructure"); structure != document.end()) {
      if (!structure->is_object()) throw not_an_object("wellboreStructure", *structure);
      if (const auto found = structure->find("pilotHoleGuideLine"); found != structure->end()) guide_line = *found;
    }
    if (!guide_line.is_object() || guide_line.empty()) {
      console << msg::kNoSideTrackingGiven << '\n';
      return false;
    }
    const auto flag = guide_line.find("side_tracking");
    const bool side_tracking = flag != guide_line.end() && json_truthy(*flag);
    console << msg::side_tracking_detected(side_tracking) << '\n';
    return side_tracking;
  } catch (const std::exception& error) {
    console << msg::side_tracking_not_detected(error_text(error)) << '\n';
    return false;
  }
}

WellTypeDecision detect_well_type(Json document, Console& console) {
  if (!document.is_object()) throw not_an_object(msg::kDocumentTop, document);
  WellTypeDecision decision;
  decision.well_data = std::move(document);
  Json& well_data = decision.well_data;
  const auto depth = well_data.find("totalDepth_m");
  const Json total_depth = depth == well_data.end() ? Json(0) : *depth;
  if (!total_depth.is_number()) throw WellError(msg::total_depth_not_a_number(kind_of(total_depth)));
  decision.total_depth_m = total_depth;
  console << msg::total_depth(json_text(total_depth)) << '\n';

  decision.is_side_tracking = detect_side_tracking_status(well_data, console);

  std::string type;
  if (const auto found = well_data.find("wellType"); found != well_data.end()) {
    if (!found->is_string()) throw WellError(msg::well_type_not_text(kind_of(*found)));
    type = normalized_well_type(found->get<std::string>());
  }
  if (type.empty()) return decision;
  if (type != kHorizontalWell && type != kDeviatedWell && type != kStraightWell) {
    console << msg::unknown_well_type(type) << '\n';
    return decision;
  }

  // Completions go into the stored document's deviationData, or into a
  // scratch object when the document has none.
  Json scratch = Json::object();
  Json* deviation = &scratch;
  if (const auto found = well_data.find(kDeviationKey); found != well_data.end()) {
    if (!found->is_object()) throw not_an_object(kDeviationKey, *found);
    deviation = &*found;
  }
  if (type == kStraightWell) {
    apply_straight_well_defaults(*deviation, total_depth, console);
    return decision;
  }
  const std::vector<std::string> missing = complete_deviation_data(*deviation, total_depth, console);
  if (!missing.empty()) {
    console << msg::deviation_keys_missing(type, quoted_name_list(missing)) << '\n';
    return decision;
  }
  decision.well_type = type;
  return decision;
}

bool drawn_as_horizontal(const std::string& well_type, std::optional<double> mapped_angle_deg) {
  if (well_type == kHorizontalWell) return true;
  return well_type == kDeviatedWell && mapped_angle_deg && *mapped_angle_deg >= kDrawnHorizontalFrom_deg;
}

double trajectory_track_width_cm(const std::string& well_type, bool drawn_horizontal) {
  if (drawn_horizontal) return kHorizontalTrajectoryWidth_cm;
  if (well_type == kDeviatedWell) return kDeviatedTrajectoryWidth_cm;
  return kStraightTrajectoryWidth_cm;
}

}  // namespace well
