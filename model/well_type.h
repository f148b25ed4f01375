#pragma once
// The three well types and how a document's wellType text is compared.
#include <string>

#include "common/text.h"

namespace well {

inline const std::string kStraightWell = "straight well";
inline const std::string kDeviatedWell = "deviated well";
inline const std::string kHorizontalWell = "horizontal well";

// wellType as compared by the mapping and the diagram: trimmed, lower case.
std::string normalized_well_type(const std::string& text);

}  // namespace well
