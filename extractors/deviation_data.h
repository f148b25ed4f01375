#pragma once
// Trajectory parameters of the well (kickoff point, deviation angle, targets
// A and B): the document's values to the raw table, and the raw table mapped
// onto the drawing's depth axis, with the gaps the document leaves filled in
// from the build-up geometry where that is possible. The rules are in
// deviation_rules.h; these stages read, print and write.
#include "extractors/data_sets.h"

namespace well {

CsvTable extract_deviation_data(const WellDesign& design, const OutputFolder& folder, Console& console);
void map_deviation_data(const CsvTable& raw, const MappingContext& context, MappedWell& mapped);

}  // namespace well
