#pragma once
// The three well types and how a document's wellType text is compared.
#include <string>

namespace well {

inline const std::string kStraightWell = "straight well";
inline const std::string kDeviatedWell = "deviated well";
inline const std::string kHorizontalWell = "horizontal well";

// ASCII letters to lower case; other bytes unchanged.
std::string lower_ascii(std::string text);
// Without leading and trailing white space.
std::string trim_blanks(const std::string& text);
// wellType as compared by the mapping and the diagram: trimmed, lower case.
std::string normalized_well_type(const std::string& text);

}  // namespace well
