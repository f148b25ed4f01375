#include "model/messages.h"

namespace well::model_messages {

std::string small_angle_taken_as_30(const std::string& degrees) {
  return "✓ 定向井模式：检测到井斜角度≤1° (" + degrees + "°)，按30°处理";
}

}  // namespace well::model_messages
