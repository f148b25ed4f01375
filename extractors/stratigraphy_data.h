#pragma once
// The stratigraphic column: the document's layers to the raw table, and the
// raw table laid out on the drawing's depth axis, which is the run's depth
// scale.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "model/depth_mapping.h"
#include "model/well_design.h"

namespace well {

// One layer as it is laid out, in raw-table order.
struct StratigraphyLayer {
  std::string name;
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double thickness_m = 0.0;
  double mapped_thickness_cm = 0.0;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
  std::string note;
};

// The laid-out column, the mapped table's rows and the depth scale it defines.
struct MappedLayers {
  std::vector<StratigraphyLayer> layers;

  // The rows of stratigraphy.csv.
  CsvTable table() const;
  // The scale every other depth is mapped through: the layers' depths and
  // their drawn tops and bottoms as the table writes them (four decimals),
  // so a diagram redrawn from the table maps every depth alike.
  DepthScale depth_scale() const;
};

// Stage 1: the document's layers, sorted by top, incomplete ones left out,
// written as stratigraphy_raw.csv and handed on. Prints its progress; on
// failure "❌ 第一步失败: {message}" and throws WellError.
CsvTable extract_stratigraphy(const WellDesign& design, const OutputFolder& folder, Console& console);

// Stage 2: the raw layers shared out over the column's height, thin ones
// raised to the minimum, stacked, written as stratigraphy.csv.
MappedLayers map_stratigraphy(const CsvTable& raw, const OutputFolder& folder, Console& console);

}  // namespace well
