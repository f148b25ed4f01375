/*
 * Builds the table that lets a driver treat fluid, trajectory, hole and casing data alike, through
 * function pointers instead of a branch per kind. Each row joins a data set's two table records
 * and two stage functions to its tests for being drawn, given and made.
 */
#include "extractors/data_sets.h"

#include "extractors/deviation_data.h"
#include "extractors/drilling_fluid_data.h"
#include "extractors/wellbore_sections.h"

namespace well {
namespace {

// A structure that is no object holds the hole and casing data the document meant to give.
bool structure_gives(const WellModel& model, const DocumentPart& list) {
  // A structure given as an array, say, counts as given without looking at the list; an object
  // counts only if the list itself is given.
  return model.structure.given() && (!model.structure.is_object() || list.given());
}

bool always(const WellDesign&) { return true; }

}  // namespace

const std::vector<DataSet>& data_sets() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid. Initialisers are positional and must follow the field order of DataSet.
  static const std::vector<DataSet> sets = {
      {tables::kDrillingFluidRaw, tables::kDrillingFluid, extract_drilling_fluid, map_drilling_fluid, "钻井液数据", always,
       [](const WellModel& model) { return model.fluid.given(); },
       [](const MappedWell& well) { return well.drilling_fluid.rows.has_value(); }},
      {tables::kDeviationRaw, tables::kDeviation, extract_deviation_data, map_deviation_data, "井眼轨迹",
       [](const WellDesign& design) { return !design.type.is_straight(); },
       [](const WellModel& model) { return model.deviation_part.given(); },
       [](const MappedWell& well) { return well.deviation.rows.has_value(); }},
      {tables::kHoleSectionsRaw, tables::kHoleSections, extract_hole_sections, map_hole_sections, "井筒段", always,
       [](const WellModel& model) { return structure_gives(model, model.holes); },
       [](const MappedWell& well) { return well.hole_sections.rows.has_value(); }},
      {tables::kCasingSectionsRaw, tables::kCasingSections, extract_casing_sections, map_casing_sections, "套管段", always,
       [](const WellModel& model) { return structure_gives(model, model.casings); },
       [](const MappedWell& well) { return well.casing_sections.rows.has_value(); }},
  };
  return sets;
}

}  // namespace well
