#pragma once
// The depth scale: metres to plot centimetres through the laid-out stratigraphy.
#include <string>
#include <vector>

namespace well {

struct DepthScaleRecord {
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
};

using DepthScale = std::vector<DepthScaleRecord>;

// Base of every extractor that maps depths, and the plotter's one way to map.
class DepthMappingMixin {
 public:
  // Reads `顶部深度_m`, `底部深度_m`, `映射顶部_cm`, `映射底部_cm` of every row and
  // prints "✓ 成功加载 {n} 个地层映射数据". Throws WellError
  // "地层映射文件 {path} 不存在" or "读取地层映射文件失败: {detail}".
  static DepthScale load_stratigraphy_mapping(const std::string& path);

  // Linear within the first layer that contains the depth; above the first
  // layer its mapped top; below the last layer or in a gap, proportional to
  // the depth through the last layer. Throws WellError on an empty scale or
  // a last layer whose bottom is 0.
  static double calculate_mapped_depth(double depth_m, const DepthScale& scale);
};

}  // namespace well
