#pragma once
// The drilling-fluid design: pore pressure and the mud density window of
// each depth interval, as the drilling fluid track draws them.
#include "extractors/data_sets.h"

namespace well {

CsvTable extract_drilling_fluid(const WellDesign& design, const OutputFolder& folder, Console& console);
void map_drilling_fluid(const CsvTable& raw, const MappingContext& context, MappedWell& mapped);

}  // namespace well
