/*
 * Rounds drawing measures to the four decimals the mapped tables carry, and turns the mapped
 * layers into the depth scale through which cement tops are placed.
 */
#include "model/mapped_well.h"

#include "common/number_format.h"
#include "model/drawing_scale.h"

namespace well {

double as_written_cm(double plot_cm) { return round_half_even(plot_cm, 4); }

// A 244.5 mm string gives 244.5 / 10 / 20 = 1.2225 cm.
double BoreInterval::mapped_width_cm() const { return as_written_cm(drawing_width_cm(size_mm)); }

void map_cement_tops(std::vector<BoreInterval>& strings, const DepthScale& depth_scale) {
  for (BoreInterval& string : strings) {
    // A string without a cement top is passed over, its mapped value left untouched.
    if (string.cementTop_m) {
      string.mapped_cement_top_cm = as_written_cm(calculate_mapped_depth(*string.cementTop_m, depth_scale));
    }
  }
}

DepthScale depth_scale_of(const std::vector<MappedLayer>& layers) {
  std::vector<DepthScaleRecord> records;
  records.reserve(layers.size());
  for (const MappedLayer& layer : layers) {
    records.push_back({layer.topDepth_m, layer.bottomDepth_m, layer.mapped_top_cm, layer.mapped_bottom_cm});
  }
  return DepthScale(std::move(records));
}

}  // namespace well
