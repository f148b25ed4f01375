/*
 * Moves the drilling fluid sections of a well design through two tables. extract_drilling_fluid
 * sorts the sections by top depth, writes the complete ones to a raw table and returns it.
 * map_drilling_fluid takes that table, adds mapped depths, writes the mapped table and hands the
 * same intervals on in the MappedWell. The fracture pressure is an optional extra cell, present or
 * absent for a whole table at once. Both stages report their progress on the console.
 */
#include "extractors/drilling_fluid_data.h"

#include <algorithm>

#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "extractors/messages.h"
#include "extractors/section_tables.h"

namespace well {
namespace {

namespace msg = extractor_messages;

// The window of a section about to be written; anything but {min, max} stops the export.
void check_window(const FluidItem& section, std::size_t position) {
  if (!section.window.is_object()) {
    throw WellError(msg::window_not_an_object(position, json_text(*section.window.json)));
  }
  for (const DocumentValue* bound : {&section.window_min, &section.window_max}) {
    if (bound->absent()) throw WellError(msg::window_missing_bound(position, bound->key()));
  }
}

std::string cell(const DocumentValue& value) { return json_cell_text(*value.json); }

// Sections without every value are left out; the others keep their place
// in the sorted list as their number, so the gap shows.
// The fracture pressure's column is written when some section gives one.
std::vector<CsvRow> raw_rows(const std::vector<const FluidItem*>& sorted) {
  // Decided once over the whole list, including sections skipped below, so the rows all get the
  // same number of cells.
  const bool with_fracture = std::any_of(sorted.begin(), sorted.end(),
                                         [](const FluidItem* s) { return !s->fracture_pressure.missing(); });
  std::vector<CsvRow> rows;
  for (std::size_t p = 0; p < sorted.size(); ++p) {
    const FluidItem& section = *sorted[p];
    if (section.top.missing() || section.bottom.missing() || section.pore_pressure.missing() ||
        !section.window.given()) {
      // With three sections and no pore pressure in the second, the rows are numbered 1 and 3.
      continue;
    }
    // Runs after the completeness test, so an unusable window stops the export only in a section
    // that would otherwise be written.
    check_window(section, p + 1);
    rows.push_back({std::to_string(p + 1), cell(section.top), cell(section.bottom), cell(section.pore_pressure),
                    cell(section.window_min), cell(section.window_max)});
    if (with_fracture) rows.back().push_back(section.fracture_pressure.missing() ? "" : cell(section.fracture_pressure));
  }
  return rows;
}

}  // namespace

CsvTable drilling_fluid_table(const std::vector<FluidInterval>& intervals) {
  const bool with_fracture = std::any_of(intervals.begin(), intervals.end(),
                                         [](const FluidInterval& s) { return s.fracturePressure_gcm3.has_value(); });
  std::vector<CsvRow> rows;
  rows.reserve(intervals.size());
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    const FluidInterval& s = intervals[i];
    // Numbered by place in intervals, not by the raw table's number: raw rows 1 and 3 come out as
    // 1 and 2.
    rows.push_back({std::to_string(i + 1), true_depth_cm_cell(s.topDepth_m), true_depth_cm_cell(s.bottomDepth_m),
                    interval_length_cm_cell(s.topDepth_m, s.bottomDepth_m), format_shortest(s.porePressure_gcm3),
                    format_shortest(s.window_min_gcm3), format_shortest(s.window_max_gcm3),
                    mapped_cm_cell(s.mapped_top_cm), mapped_cm_cell(s.mapped_bottom_cm),
                    mapped_from_note(s.topDepth_m, s.bottomDepth_m)});
    // A blank cell keeps the columns aligned when only some intervals have a fracture pressure.
    if (with_fracture) rows.back().push_back(s.fracturePressure_gcm3 ? format_shortest(*s.fracturePressure_gcm3) : "");
  }
  return table_value(tables::kDrillingFluid, std::move(rows));
}

CsvTable extract_drilling_fluid(const WellDesign& design, const OutputFolder& folder, Console& console) {
  // Declared outside the stage because the lambda fills it by reference and the function returns
  // it afterwards.
  CsvTable raw;
  run_stage([&] {
    console << msg::extraction_started(msg::kDrillingFluid, design.document_path) << '\n';
    console << msg::kJsonLoaded << '\n';
    const WellModel& model = design.model;
    require_list(model.fluid);
    console << msg::items_found(model.fluid_sections.size(), msg::kFluidAndPressureSections) << '\n';
    // Ordered before the file is touched, so a list that cannot be ordered leaves no new table.
    const std::vector<const FluidItem*> sorted = sorted_items(model.fluid_sections, &FluidItem::top);
    with_error_prefix(msg::kRawTableUnwritable, [&] {
      raw = table_value(tables::kDrillingFluidRaw, raw_rows(sorted));
      write_table(folder, raw);
      console << msg::raw_table_exported(msg::kDrillingFluid, raw.path) << '\n';
      console << msg::items_exported(sorted.size(), msg::kDepthIntervals) << '\n';
    });
    console << msg::step_completed(1) << "\n\n";
  });
  return raw;
}

void map_drilling_fluid(const CsvTable& raw, const MappingContext& context, MappedWell& mapped) {
  Console& console = context.console;
  run_stage([&] {
    console << msg::mapping_started(msg::kDrillingFluid, raw.path, tables::kDrillingFluid.file) << '\n';
    console << '\n' << msg::reading_raw_table(raw.path) << '\n';
    // Gives five numbers for each row in the order of these columns, so s[0] to s[4] below are
    // top, bottom, pore pressure and the two window bounds.
    const auto sections = read_raw_numbers(raw, {column::kTopDepth_m, column::kBottomDepth_m, column::kPorePressure_gcm3,
                                                 column::kWindowMin_gcm3, column::kWindowMax_gcm3});
    console << msg::items_read(sections.size(), msg::kFluidSections) << '\n';
    print_depth_scale_taken(context.depth_scale, console);
    console << msg::kComputingMappedDepths << '\n';
    std::vector<FluidInterval> intervals;
    intervals.reserve(sections.size());
    // The written table and the intervals handed on in mapped both take their depths from this one
    // conversion, so they start from the same values.
    const auto mapped_cm = [&](double depth_m) {
      return as_written_cm(calculate_mapped_depth(depth_m, context.depth_scale));
    };
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const auto& s = sections[i];
      intervals.push_back({s[0], s[1], s[2], s[3], s[4], mapped_cm(s[0]), mapped_cm(s[1])});
      // Read by index, which relies on sections holding one entry per raw row in the same order.
      intervals.back().fracturePressure_gcm3 = optional_raw_number(raw, i, column::kFracturePressure_gcm3);
    }
    console << msg::kMappedDepthsComputed << '\n';
    with_error_prefix(msg::kMappedTableUnwritable, [&] {
      write_table(context.folder, drilling_fluid_table(intervals));
      console << msg::mapped_table_exported(msg::kDrillingFluid, tables::kDrillingFluid.file) << '\n';
      console << msg::items_exported(intervals.size(), msg::kDepthIntervals) << '\n';
    });
    // Moved only after the table and the count have read the intervals, which must not be used
    // afterwards.
    mapped.drilling_fluid.rows = std::move(intervals);
    console << msg::step_completed(2) << "\n\n";
  });
}

}  // namespace well
