/*
 * Fills gaps in a well's deviation data in place, either the kickoff depth alone or the whole set
 * of a straight well, reports each choice on standard output, and formats lists of names as
 * bracketed text.
 */
#include "extractors/deviation_defaults.h"

#include <iostream>

#include "common/well_type.h"

namespace well {

// A value counts as missing when the data is no object, the key is absent or null, or its text is
// empty or spells null in any letter case. So "NULL" is missing, while the number 0 is a real
// value.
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

void fill_missing_kickoff(Json& deviation_data, const Json& total_depth) {
  if (!is_missing_deviation_value(deviation_data, "kickoffPoint_m")) return;
  if (const auto real = deviation_data.find("REAL_kickoffPoint_m"); real != deviation_data.end()) {
    // Copied before operator[] below, which may insert the key and, depending on the object's
    // storage, invalidate the iterator.
    const Json value = *real;
    deviation_data["kickoffPoint_m"] = value;
    std::cout << "✓ kickoffPoint_m为空，使用REAL_kickoffPoint_m: " << json_text(value) << "m\n";
  } else if (total_depth.is_number() && total_depth.get<double>() > 0.0) {
    deviation_data["kickoffPoint_m"] = total_depth;
    std::cout << "✓ kickoffPoint_m为空，使用totalDepth_m: " << json_text(total_depth) << "m\n";
  } else {
    deviation_data["kickoffPoint_m"] = 0;
    std::cout << "✓ kickoffPoint_m为空，使用默认值0\n";
  }
}

// Overwrites values already present, unlike fill_missing_kickoff: with a total depth of 2000 the
// five depth keys become 2000, and the angle and AB distance become 0.
void apply_straight_well_defaults(Json& deviation_data, const Json& total_depth) {
  deviation_data["deviationAngle_deg"] = 0;
  for (const char* key : {"kickoffPoint_m", "targetPointA_m", "targetPointA_verticalDepth_m", "REAL_kickoffPoint_m",
                          "targetPointB_m"}) {
    deviation_data[key] = total_depth;
  }
  deviation_data["DistanceAB_m"] = 0;
  const std::string t = json_text(total_depth);
  std::cout << "✓ 直井模式：设置deviationData默认值\n"
            << "  井斜角度: 0度\n"
            << "  造斜点深度: " << t << "m\n"
            << "  目标点A深度: " << t << "m\n"
            << "  A点垂深: " << t << "m\n"
            << "  真实造斜点深度: " << t << "m\n"
            << "  目标点B深度: " << t << "m\n"
            << "  AB点距离: 0m\n";
}

// An empty vector gives []; the names a and b give ['a', 'b'].
std::string quoted_name_list(const std::vector<std::string>& names) {
  std::string out = "[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += "'" + names[i] + "'";
  }
  return out + "]";
}

}  // namespace well
