#pragma once
// The model's wording: the lines about the planned path that more than one
// layer shows. A line is given without its line ending; values come in as
// the text the caller formatted them to.
#include <string>

namespace well::model_messages {

// The small-angle rule of a deviated well, as the trajectory's mapping and
// the report's coordinate summary say it.
std::string small_angle_taken_as_30(const std::string& degrees);

// The path's auxiliary circle and key points, as the report's coordinate
// summary records them.
std::string auxiliary_radius_from_vertical_depth(const std::string& a_vertical, const std::string& kickoff,
                                                 const std::string& degrees, const std::string& radius);
std::string auxiliary_radius_from_measured_depth(const std::string& target_a, const std::string& kickoff,
                                                 const std::string& radius);
std::string auxiliary_centre_at(const std::string& point);
std::string point_a_at(const std::string& point);
std::string point_b_at(const std::string& point);
std::string virtual_point_at(const std::string& point);
std::string kickoff_point_at(const std::string& point);

}  // namespace well::model_messages
