#include "extractors/data_sets.h"

#include "extractors/deviation_data.h"
#include "extractors/drilling_fluid_data.h"
#include "extractors/wellbore_sections.h"

namespace well {

const std::vector<DataSet>& data_sets() {
  static const std::vector<DataSet> sets = {
      {tables::kDrillingFluidRaw, tables::kDrillingFluid, extract_drilling_fluid, map_drilling_fluid},
      {tables::kDeviationRaw, tables::kDeviation, extract_deviation_data, map_deviation_data},
      {tables::kHoleSectionsRaw, tables::kHoleSections, extract_hole_sections, map_hole_sections},
      {tables::kCasingSectionsRaw, tables::kCasingSections, extract_casing_sections, map_casing_sections},
  };
  return sets;
}

}  // namespace well
