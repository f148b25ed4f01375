#pragma once
// The stratigraphic column: the document's layers to the raw table, and the
// raw table laid out on the drawing's depth axis, which is the run's depth
// scale (depth_scale_of in model/mapped_well.h).
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "model/mapped_well.h"
#include "model/well_design.h"

namespace well {

// Stage 1: the document's layers, sorted by top, incomplete ones left out,
// written as stratigraphy_raw.csv and handed on. Prints its progress; on
// failure "❌ 第一步失败: {message}" and throws WellError.
CsvTable extract_stratigraphy(const WellDesign& design, const OutputFolder& folder, Console& console);

// Stage 2: the raw layers in raw-table order, shared out over the column's
// height, thin ones raised to the minimum, stacked, written as
// stratigraphy.csv.
std::vector<MappedLayer> map_stratigraphy(const CsvTable& raw, const OutputFolder& folder, Console& console);

// The layers as stratigraphy.csv writes them.
CsvTable stratigraphy_table(const std::vector<MappedLayer>& layers);

}  // namespace well
