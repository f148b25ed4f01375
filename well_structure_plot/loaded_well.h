#pragma once
// The mapped well as the drawing steps take it, once the plotter has loaded
// it: every data set's rows, those the diagram can do without empty when
// the set is absent, and the depth scale.
#include <algorithm>
#include <vector>

#include "model/depth_mapping.h"
#include "model/deviation_table.h"
#include "model/mapped_well.h"

namespace well {

struct LoadedWell {
  std::vector<MappedLayer> layers;
  std::vector<FluidInterval> drilling_fluid;
  DeviationTable deviation;  // without rows for a straight well, which never reads it
  std::vector<BoreInterval> hole_sections;
  std::vector<BoreInterval> casing_sections;
  DepthScale depth_scale;  // what a straight well's total depth and the guide line are mapped through
};

// Layers, intervals, sections or strings in the order the diagram draws
// them: ascending mapped top, equal tops in their given order.
template <class Row>
std::vector<Row> in_drawing_order(std::vector<Row> rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.mapped_top_cm < b.mapped_top_cm; });
  return rows;
}

}  // namespace well
