#pragma once
// The open-hole sections and the casing strings: two lists of
// wellboreStructure that differ only in their names, their size key and
// their sort key, so one description of each drives the same two stages.
#include "extractors/data_sets.h"

namespace well {

CsvTable extract_hole_sections(const WellDesign& design, const OutputFolder& folder, Console& console);
void map_hole_sections(const CsvTable& raw, const MappingContext& context, MappedWell& mapped);

// Casing strings (liners included) are ordered by their shoe, since a liner
// hung deep can still end above a string that starts at the surface.
CsvTable extract_casing_sections(const WellDesign& design, const OutputFolder& folder, Console& console);
void map_casing_sections(const CsvTable& raw, const MappingContext& context, MappedWell& mapped);

}  // namespace well
