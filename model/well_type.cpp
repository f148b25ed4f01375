/*
 * Maps well type text to one of three English names and those names to Chinese, by exact
 * comparison. Text that matches none passes through both ways, so is_known_well_type has to be
 * asked whether a normalized result is usable.
 */
#include "model/well_type.h"

namespace well {

std::string normalized_well_type(const std::string& text) {
  const std::string type = lower_ascii(trim_blanks(text));
  if (type == kStraightWellChinese) return kStraightWell;
  if (type == kDeviatedWellChinese) return kDeviatedWell;
  if (type == kHorizontalWellChinese) return kHorizontalWell;
  return type;
}

std::string chinese_well_type(const std::string& normalized) {
  if (normalized == kStraightWell) return kStraightWellChinese;
  if (normalized == kDeviatedWell) return kDeviatedWellChinese;
  if (normalized == kHorizontalWell) return kHorizontalWellChinese;
  return normalized;
}

bool is_known_well_type(const std::string& normalized) {
  return normalized == kStraightWell || normalized == kDeviatedWell || normalized == kHorizontalWell;
}

}  // namespace well
