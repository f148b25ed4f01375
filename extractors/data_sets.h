#pragma once
// The four data sets after the stratigraphy, as one table the driver loops
// over: the drilling fluid, the trajectory parameters, the open-hole
// sections and the casing strings. Stage 1 copies a data set out of the
// document into its raw table; stage 2 maps the raw table through the depth
// scale into its mapped table. Each stage writes its table once and hands
// it on as a value; nothing reads a table back.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "model/depth_mapping.h"
#include "model/deviation_table.h"
#include "model/tables.h"
#include "model/well_design.h"

namespace well {

// One depth interval of the drilling-fluid design, mapped.
struct FluidInterval {
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double porePressure_gcm3 = 0.0;
  double window_min_gcm3 = 0.0;
  double window_max_gcm3 = 0.0;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
};

// One open-hole section or casing string, mapped; its size is the hole's
// diameter or the string's outer diameter.
struct BoreInterval {
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double size_mm = 0.0;
  std::string note_in;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
};

// What stage 2 made of the four data sets; a data set whose stage failed,
// or was skipped, has nothing.
struct MappedDataSets {
  std::optional<std::vector<FluidInterval>> drilling_fluid;
  std::optional<DeviationTable> deviation;
  std::optional<std::vector<BoreInterval>> hole_sections;
  std::optional<std::vector<BoreInterval>> casing_sections;
};

// What a stage-2 step works with besides its raw table.
struct MappingContext {
  const WellDesign& design;  // the trajectory mapping reads the well type
  const DepthScale& depth_scale;
  const OutputFolder& folder;
  Console& console;
};

struct DataSet {
  const TableRecord& raw;
  const TableRecord& mapped;
  // Stage 1, with its console lines; throws WellError after
  // "❌ 第一步失败: {message}".
  CsvTable (*extract)(const WellDesign& design, const OutputFolder& folder, Console& console);
  // Stage 2 into its member of `mapped`; throws WellError after
  // "❌ 第二步失败: {message}".
  void (*map)(const CsvTable& raw, const MappingContext& context, MappedDataSets& mapped);
};

// The four in stage order.
const std::vector<DataSet>& data_sets();

// The mapped tables' rows, as written and as the diagram reads them.
CsvTable drilling_fluid_table(const std::vector<FluidInterval>& intervals);
CsvTable hole_sections_table(const std::vector<BoreInterval>& sections);
CsvTable casing_sections_table(const std::vector<BoreInterval>& strings);

}  // namespace well
