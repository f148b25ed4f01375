#pragma once
// The three well types and how a document's wellType text is compared.
#include <string>

#include "common/text.h"

namespace well {

inline const std::string kStraightWell = "straight well";
inline const std::string kDeviatedWell = "deviated well";
inline const std::string kHorizontalWell = "horizontal well";

// The three types' Chinese names, as documents may write them and the
// drawing and the messages name them.
inline constexpr const char* kStraightWellChinese = "直井";
inline constexpr const char* kDeviatedWellChinese = "定向井";
inline constexpr const char* kHorizontalWellChinese = "水平井";

// The Chinese name of one of the three types; the type itself otherwise.
std::string chinese_well_type(const std::string& normalized);

// The wellType texts the tool takes, as the messages list them.
inline constexpr const char* kAcceptedWellTypes =
    "straight well、deviated well、horizontal well（或 直井、定向井、水平井）";

// wellType as every reader compares it: trimmed, lower case, and the
// Chinese names 直井, 定向井 and 水平井 taken as the three types.
std::string normalized_well_type(const std::string& text);

// One of the three types.
bool is_known_well_type(const std::string& normalized);

}  // namespace well
