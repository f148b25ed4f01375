#pragma once
// The four data sets after the stratigraphy, as one table the driver loops
// over: the drilling fluid, the trajectory parameters, the open-hole
// sections and the casing strings. Stage 1 copies a data set out of the
// document into its raw table; stage 2 maps the raw table through the depth
// scale into its mapped rows (model/mapped_well.h), which it writes as its
// mapped table. Each stage writes its table once and hands its rows on as a
// value; nothing reads a table back.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "model/depth_mapping.h"
#include "model/mapped_well.h"
#include "model/tables.h"
#include "model/well_design.h"

namespace well {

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
  // Stage 1, with its console lines; throws WellError with what stopped it.
  CsvTable (*extract)(const WellDesign& design, const OutputFolder& folder, Console& console);
  // Stage 2 into the rows of its member of `mapped`; throws WellError with
  // what stopped it.
  void (*map)(const CsvTable& raw, const MappingContext& context, MappedWell& mapped);
  // What the diagram would lack without it ("井筒段"), and whether the
  // diagram draws it for this well (the trajectory only off the vertical).
  const char* drawn_part;
  bool (*drawn_for)(const WellDesign& design);
  // Whether the document gives it: its list or object is there and not
  // null, whatever it holds.
  bool (*given)(const WellModel& model);
  // Whether stage 2 made its rows.
  bool (*made)(const MappedWell& well);
};

// The four in stage order.
const std::vector<DataSet>& data_sets();

// The mapped tables as stage 2 writes them.
CsvTable drilling_fluid_table(const std::vector<FluidInterval>& intervals);
CsvTable hole_sections_table(const std::vector<BoreInterval>& sections);
CsvTable casing_sections_table(const std::vector<BoreInterval>& strings);

}  // namespace well
