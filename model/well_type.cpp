#include "model/well_type.h"

namespace well {

std::string normalized_well_type(const std::string& text) {
  const std::string type = lower_ascii(trim_blanks(text));
  if (type == "直井") return kStraightWell;
  if (type == "定向井") return kDeviatedWell;
  if (type == "水平井") return kHorizontalWell;
  return type;
}

bool is_known_well_type(const std::string& normalized) {
  return normalized == kStraightWell || normalized == kDeviatedWell || normalized == kHorizontalWell;
}

}  // namespace well
