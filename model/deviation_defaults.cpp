#include "model/deviation_defaults.h"

#include "model/messages.h"
#include "model/tables.h"
#include "common/text.h"

namespace well {
namespace {

namespace msg = model_messages;

void apply(Json& deviation_data, DeviationUpdate update, Console& console) {
  deviation_data = std::move(update.deviation_data);
  console.lines(update.lines);
}

}  // namespace

bool is_missing_deviation_value(const Json& deviation_data, const std::string& key) {
  if (!deviation_data.is_object()) return true;
  const auto it = deviation_data.find(key);
  if (it == deviation_data.end() || it->is_null()) return true;
  if (it->is_string()) {
    const std::string& text = it->get_ref<const std::string&>();
    return text.empty() || lower_ascii(text) == "null";
  }
  return false;
}

DeviationUpdate with_missing_kickoff_filled(Json deviation_data, const Json& total_depth) {
  const char* kickoff = deviation::kKickoff.key;
  DeviationUpdate update;
  if (is_missing_deviation_value(deviation_data, kickoff)) {
    if (const auto real = deviation_data.find(deviation::kRealKickoff.key); real != deviation_data.end()) {
      const Json value = *real;
      deviation_data[kickoff] = value;
      update.lines.push_back(msg::kickoff_from_real_kickoff(json_text(value)));
    } else if (total_depth.is_number() && total_depth.get<double>() > 0.0) {
      deviation_data[kickoff] = total_depth;
      update.lines.push_back(msg::kickoff_from_total_depth(json_text(total_depth)));
    } else {
      deviation_data[kickoff] = 0;
      update.lines.push_back(msg::kKickoffAtZero);
    }
  }
  update.deviation_data = std::move(deviation_data);
  return update;
}

DeviationUpdate with_straight_well_defaults(Json deviation_data, const Json& total_depth) {
  DeviationUpdate update;
  update.lines.push_back(msg::kStraightWellDefaults);
  deviation_data[deviation::kAngle.key] = 0;
  update.lines.push_back(msg::parameter_in_degrees(deviation::kAngle.name, "0"));
  const std::string t = json_text(total_depth);
  for (const DeviationParameter& depth : {deviation::kKickoff, deviation::kTargetA, deviation::kVerticalDepthA,
                                          deviation::kRealKickoff, deviation::kTargetB}) {
    deviation_data[depth.key] = total_depth;
    update.lines.push_back(msg::parameter_in_metres(depth.name, t));
  }
  deviation_data[deviation::kDistanceAB.key] = 0;
  update.lines.push_back(msg::parameter_in_metres(deviation::kDistanceAB.name, "0"));
  update.deviation_data = std::move(deviation_data);
  return update;
}

void fill_missing_kickoff(Json& deviation_data, const Json& total_depth, Console& console) {
  apply(deviation_data, with_missing_kickoff_filled(deviation_data, total_depth), console);
}

void apply_straight_well_defaults(Json& deviation_data, const Json& total_depth, Console& console) {
  apply(deviation_data, with_straight_well_defaults(deviation_data, total_depth), console);
}

std::string quoted_name_list(const std::vector<std::string>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += "'" + names[i] + "'";
  }
  return out + "]";
}

}  // namespace well
