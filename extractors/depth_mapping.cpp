/*
 * Loads the laid-out layers from a table and converts depths in metres to plot centimetres by
 * interpolating between layer edges.
 */
#include "extractors/depth_mapping.h"

#include <iostream>

#include "common/csv.h"
#include "common/errors.h"

namespace well {

DepthScale DepthMappingMixin::load_stratigraphy_mapping(const std::string& path) {
  // Tested outside the try block, so this message goes out without the read-failure prefix.
  if (!file_exists(path)) throw WellError("地层映射文件 " + path + " 不存在");
  DepthScale scale;
  try {
    const CsvTable table = read_csv_file(path);
    const std::string columns[] = {"顶部深度_m", "底部深度_m", "映射顶部_cm", "映射底部_cm"};
    // Looking the columns up before the loop covers a table that has no rows too.
    for (const auto& name : columns) table.column(name);
    scale.reserve(table.rows.size());
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      scale.push_back({table.number(row, columns[0]), table.number(row, columns[1]), table.number(row, columns[2]),
                       table.number(row, columns[3])});
    }
  } catch (const WellError& error) {
    throw WellError(std::string("读取地层映射文件失败: ") + error.what());
  }
  std::cout << "✓ 成功加载 " << scale.size() << " 个地层映射数据\n";
  return scale;
}

double DepthMappingMixin::calculate_mapped_depth(double depth_m, const DepthScale& scale) {
  for (const auto& layer : scale) {
    // Both ends are inclusive, so a depth on a shared boundary belongs to the earlier layer in the
    // list.
    if (layer.topDepth_m <= depth_m && depth_m <= layer.bottomDepth_m) {
      const double thickness = layer.bottomDepth_m - layer.topDepth_m;
      // A layer of zero thickness would otherwise divide zero by zero.
      if (thickness == 0.0) return layer.mapped_top_cm;
      const double ratio = (depth_m - layer.topDepth_m) / thickness;
      return layer.mapped_top_cm + ratio * (layer.mapped_bottom_cm - layer.mapped_top_cm);
    }
  }
  if (scale.empty()) throw WellError("地层映射数据为空，无法映射深度");
  if (depth_m < scale.front().topDepth_m) return scale.front().mapped_top_cm;
  const DepthScaleRecord& last = scale.back();
  if (last.bottomDepth_m == 0.0) throw WellError("最后一个地层的底部深度为0，无法按比例映射深度（除数为零）");
  // With a last layer ending at 3000 m and 30 cm, 3300 m gives 33 cm, and 1500 m in a gap gives 15
  // cm.
  return (last.mapped_bottom_cm * depth_m) / last.bottomDepth_m;
}

}  // namespace well
