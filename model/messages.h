#pragma once
// The model's wording: the lines about the planned path that more than one
// layer shows. A line is given without its line ending; values come in as
// the text the caller formatted them to.
#include <string>

namespace well::model_messages {

// The small-angle rule of a deviated well, as the trajectory's mapping and
// the report's coordinate summary say it.
std::string small_angle_taken_as_30(const std::string& degrees);

}  // namespace well::model_messages
