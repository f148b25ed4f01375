#include "model/messages.h"

namespace well::model_messages {

std::string small_angle_taken_as_30(const std::string& degrees) {
  return "✓ 定向井模式：检测到井斜角度≤1° (" + degrees + "°)，按30°处理";
}

std::string auxiliary_radius_from_vertical_depth(const std::string& a_vertical, const std::string& kickoff,
                                                 const std::string& degrees, const std::string& radius) {
  return "辅助圆半径 R = (" + a_vertical + " - " + kickoff + ") / sin(" + degrees + "°) = " + radius + "cm";
}

std::string auxiliary_radius_from_measured_depth(const std::string& target_a, const std::string& kickoff,
                                                 const std::string& radius) {
  return "辅助圆半径 R = (" + target_a + " - " + kickoff + ") / π = " + radius + "cm";
}

std::string auxiliary_centre_at(const std::string& point) { return "辅助圆圆心坐标 = " + point; }
std::string point_a_at(const std::string& point) { return "A点坐标 = " + point; }
std::string point_b_at(const std::string& point) { return "B点坐标 = " + point; }
std::string virtual_point_at(const std::string& point) { return "虚拟点坐标: " + point; }
std::string kickoff_point_at(const std::string& point) { return "造斜点坐标 = " + point; }

}  // namespace well::model_messages
