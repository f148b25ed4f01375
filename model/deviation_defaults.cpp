/*
 * Builds the console lines that report which trajectory values are filled in by default. It only
 * words the outcome and changes nothing in the model.
 */
#include "model/deviation_defaults.h"

#include "model/messages.h"
#include "model/tables.h"

namespace well {
namespace {

namespace msg = model_messages;

}  // namespace

ConsoleLines kickoff_filled_lines(const WellModel& model) {
  // The order of the tests is the order of precedence: the real kickoff point, then the total
  // depth, then zero.
  if (!model.deviation.kickoff.left_out()) return {};
  const DocumentValue& real = model.deviation.real_kickoff;
  if (!real.absent()) return {msg::kickoff_from_real_kickoff(real.written())};
  const DocumentValue& total = model.total_depth;
  // The type test comes first, so a total depth given as text is not used and the number is read
  // only when present.
  if (total.is_json_number() && *total.number > 0.0) return {msg::kickoff_from_total_depth(total.written())};
  return {msg::kKickoffAtZero};
}

ConsoleLines straight_well_default_lines(const std::string& total_depth) {
  ConsoleLines lines{msg::kStraightWellDefaults, msg::parameter_in_degrees(deviation::kAngle.name, "0")};
  for (const DeviationParameter& depth : {deviation::kKickoff, deviation::kTargetA, deviation::kVerticalDepthA,
                                          deviation::kRealKickoff, deviation::kTargetB}) {
    lines.push_back(msg::parameter_in_metres(depth.name, total_depth));
  }
  lines.push_back(msg::parameter_in_metres(deviation::kDistanceAB.name, "0"));
  return lines;
}

std::string quoted_name_list(const std::vector<std::string>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty list gives "[]".
    if (i) out += ", ";
    out += "'" + names[i] + "'";
  }
  return out + "]";
}

}  // namespace well
