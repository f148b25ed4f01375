#pragma once
// The depth scale: metres to plot centimetres through the laid-out stratigraphy.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"

namespace well {

struct DepthScaleRecord {
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
};

// The layer records in file order, with an index built once so that the
// layer holding a depth is found in logarithmic time however many layers
// the well has.
class DepthScale {
 public:
  DepthScale() = default;
  DepthScale(std::initializer_list<DepthScaleRecord> records);
  explicit DepthScale(std::vector<DepthScaleRecord> records);

  const std::vector<DepthScaleRecord>& records() const { return records_; }
  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const DepthScaleRecord& operator[](std::size_t i) const { return records_[i]; }
  const DepthScaleRecord& front() const { return records_.front(); }
  const DepthScaleRecord& back() const { return records_.back(); }
  std::vector<DepthScaleRecord>::const_iterator begin() const { return records_.begin(); }
  std::vector<DepthScaleRecord>::const_iterator end() const { return records_.end(); }

  // The first record in file order with topDepth_m <= depth_m <= bottomDepth_m;
  // null when none holds it. A record whose top lies below its bottom holds nothing.
  const DepthScaleRecord* first_containing(double depth_m) const;

 private:
  void build_index();

  std::vector<DepthScaleRecord> records_;
  // Every distinct top and bottom, ascending. Slot 2k is the point bounds_[k],
  // slot 2k + 1 the open stretch between bounds_[k] and bounds_[k + 1].
  std::vector<double> bounds_;
  // Per slot, the first record holding it, or kNoRecord.
  std::vector<std::uint32_t> first_record_;
};

// Linear within the first layer that contains the depth; above the first
// layer its mapped top; below the last layer or in a gap, proportional to
// the depth through the last layer. Throws WellError on an empty scale or a
// last layer whose bottom is 0.
double calculate_mapped_depth(double depth_m, const DepthScale& scale);

// The depth scale of a stratigraphy table: `顶部深度_m`, `底部深度_m`,
// `映射顶部_cm` and `映射底部_cm` of every row. Throws WellError
// "读取地层映射文件失败: {detail}".
DepthScale depth_scale_of(const CsvTable& stratigraphy);

// "✓ 成功加载 {n} 个地层映射数据": what a step says when it takes the depth scale.
void print_depth_scale_taken(const DepthScale& scale, Console& console);

}  // namespace well
