/*
 * Carries open-hole sections and casing strings from the document to their mapped tables with one
 * pair of stages, steered by a constant description of each kind. The first stage checks and sorts
 * the kind's list and both writes and returns the raw table. The second works from that returned
 * table, not from the document, places each interval on the depth scale of its context, writes the
 * mapped table and leaves the intervals in the MappedWell for later use. The public functions only
 * choose the kind.
 */
#include "extractors/wellbore_sections.h"

#include <algorithm>

#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "extractors/messages.h"
#include "extractors/section_tables.h"

namespace well {
namespace {

namespace msg = extractor_messages;

// The names by which the open-hole list and the casing list differ.
struct WellboreSectionKind {
  std::string label;            // what its lines call its data and its items
  // Used for checking that the list is there and for naming it in errors; the items themselves
  // come from the vector that sections_of picks.
  DocumentPart WellModel::*list;  // the list in the document
  DocumentValue BoreItem::*sort_depth;  // the depth the rows are ordered by
  // The value of the table's optional last column (a casing string's
  // cement top), or null.
  DocumentValue BoreItem::*optional_value;
  // The second stage looks the size up by this name, so it must be a column of raw_table.
  std::string raw_size_column;  // diameter column of the raw table
  std::string scale_note;       // tail of the mapped row's note
  const TableRecord& raw_table;
  const TableRecord& mapped_table;
  // Where the second stage leaves its rows.
  MappedRows<std::vector<BoreInterval>> MappedWell::*mapped;
};

const WellboreSectionKind kHoleSections{
    .label = msg::kHoleSections,
    .list = &WellModel::holes,
    .sort_depth = &BoreItem::top,
    .optional_value = nullptr,
    .raw_size_column = column::kDiameter_mm,
    .scale_note = msg::kDiameterScale,
    .raw_table = tables::kHoleSectionsRaw,
    .mapped_table = tables::kHoleSections,
    .mapped = &MappedWell::hole_sections,
};

// Sorting by bottom matters when a liner from 1500 to 3000 m meets a string from 0 to 3500 m: 3000
// is compared with 3500, not 1500 with 0.
const WellboreSectionKind kCasingSections{
    .label = msg::kCasingSections,
    .list = &WellModel::casings,
    .sort_depth = &BoreItem::bottom,
    .optional_value = &BoreItem::cement_top,
    .raw_size_column = column::kOuterDiameter_mm,
    .scale_note = msg::kOuterDiameterScale,
    .raw_table = tables::kCasingSectionsRaw,
    .mapped_table = tables::kCasingSections,
    .mapped = &MappedWell::casing_sections,
};

// The kind's list of the document, which must be there.
const std::vector<BoreItem>& sections_of(const WellModel& model, const WellboreSectionKind& kind) {
  // The checks go from the enclosing object inwards, so the error names the outermost thing that
  // is wrong.
  const DocumentPart& structure = model.structure;
  if (structure.absent()) throw WellError(msg::missing_key(structure.key()));
  if (!structure.is_object()) throw WellError(msg::not_an_object(structure.key()));
  // The member access binds tighter than the pointer-to-member operator, so this reads as
  // model.*(kind.list).
  const DocumentPart& list = model.*kind.list;
  if (list.absent()) throw WellError(msg::missing_member(structure.key(), list.key()));
  require_list(list);
  // The member pointer doubles as the mark of the kind. Anything but holes gets the casing
  // strings, so a further kind would need its own case here.
  return kind.list == &WellModel::holes ? model.hole_sections : model.casing_strings;
}

std::string cell(const DocumentValue& value) { return value.absent() ? std::string() : json_cell_text(*value.json); }

// Items without a depth or a size are left out; the others keep their place
// in the sorted list as their number, so the gap shows.
// The optional column is written when some item gives its value.
std::vector<CsvRow> raw_rows(const std::vector<const BoreItem*>& sorted, const WellboreSectionKind& kind) {
  const auto optional = kind.optional_value;
  // The null test comes first because a null member pointer must not be applied to an item. The
  // question is put to the whole list once, so the rows all get the same number of cells.
  const bool with_optional = optional && std::any_of(sorted.begin(), sorted.end(), [&](const BoreItem* item) {
                               return !(item->*optional).missing();
                             });
  std::vector<CsvRow> rows;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const BoreItem& item = *sorted[k];
    // A missing note does not drop an item. If the second of three items has no size, the rows are
    // numbered 1 and 3.
    if (item.top.missing() || item.bottom.missing() || item.size.missing()) continue;
    rows.push_back({std::to_string(k + 1), cell(item.top), cell(item.bottom), cell(item.size), cell(item.note)});
    if (with_optional) rows.back().push_back(cell(item.*optional));
  }
  return rows;
}

// Builds the table without writing it. Rows are numbered afresh from 1, unlike those of the raw
// table, and their cells must stay in the column order of the kind's mapped table.
CsvTable mapped_table(const std::vector<BoreInterval>& sections, const WellboreSectionKind& kind) {
  const bool with_cement_tops =
      std::any_of(sections.begin(), sections.end(), [](const BoreInterval& s) { return s.cementTop_m.has_value(); });
  std::vector<CsvRow> rows;
  rows.reserve(sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const BoreInterval& s = sections[i];
    rows.push_back({std::to_string(i + 1), true_depth_cm_cell(s.topDepth_m), true_depth_cm_cell(s.bottomDepth_m),
                    interval_length_cm_cell(s.topDepth_m, s.bottomDepth_m), diameter_cm_cell(s.size_mm), s.note_in,
                    mapped_cm_cell(s.mapped_top_cm), mapped_cm_cell(s.mapped_bottom_cm),
                    mapped_cm_cell(s.mapped_width_cm()),
                    msg::section_remark(mapped_from_note(s.topDepth_m, s.bottomDepth_m), kind.scale_note)});
    // Once one section has a cement top, the others get an empty cell so that the rows stay
    // equally long.
    if (with_cement_tops) rows.back().push_back(s.cementTop_m ? format_shortest(*s.cementTop_m) : "");
  }
  return table_value(kind.mapped_table, std::move(rows));
}

CsvTable extract(const WellDesign& design, const OutputFolder& folder, const WellboreSectionKind& kind,
                 Console& console) {
  // Declared outside the stage because the lambda fills it and the caller needs it afterwards as
  // input to the second stage.
  CsvTable raw;
  run_stage([&] {
    console << msg::extraction_started(kind.label, design.document_path) << '\n';
    console << msg::kJsonLoaded << '\n';
    const std::vector<BoreItem>& sections = sections_of(design.model, kind);
    console << msg::items_found(sections.size(), kind.label) << '\n';
    // Ordered before the file is touched, so a list that cannot be ordered leaves no new table.
    const std::vector<const BoreItem*> sorted = sorted_items(sections, kind.sort_depth);
    with_error_prefix(msg::kRawTableUnwritable, [&] {
      raw = table_value(kind.raw_table, raw_rows(sorted, kind));
      write_table(folder, raw);
      console << msg::raw_table_exported(kind.label, raw.path) << '\n';
      console << msg::items_exported(sorted.size(), kind.label) << '\n';
    });
    console << msg::step_completed(1) << "\n\n";
  });
  return raw;
}

void map(const CsvTable& raw, const MappingContext& context, const WellboreSectionKind& kind,
         MappedWell& mapped) {
  Console& console = context.console;
  run_stage([&] {
    console << msg::mapping_started(kind.label, raw.path, kind.mapped_table.file) << '\n';
    console << '\n' << msg::reading_raw_table(raw.path) << '\n';
    // The order of the names fixes the indexes used below: row[0] is the top, row[1] the bottom
    // and row[2] the size.
    const auto numbers = read_raw_numbers(raw, {column::kTopDepth_m, column::kBottomDepth_m, kind.raw_size_column});
    // Notes are optional: without the column each section gets an empty one.
    const bool has_notes = raw.has_column(column::kNote_in);
    console << msg::items_read(numbers.size(), kind.label) << '\n';
    print_depth_scale_taken(context.depth_scale, console);
    console << msg::kComputingMappedDepths << '\n';
    std::vector<BoreInterval> sections;
    sections.reserve(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // The same index reads the numbers here and the note and optional value from raw below, so
      // entry i of numbers has to belong to row i of the raw table.
      const auto& row = numbers[i];
      sections.push_back({row[0], row[1], row[2], has_notes ? raw.cell(i, column::kNote_in) : std::string(),
                          as_written_cm(calculate_mapped_depth(row[0], context.depth_scale)),
                          as_written_cm(calculate_mapped_depth(row[1], context.depth_scale))});
      sections.back().cementTop_m = optional_raw_number(raw, i, kind.raw_table.optional_column);
    }
    // Needs the finished list with its cement tops set, and has to run before the table is built
    // and the sections are handed over.
    map_cement_tops(sections, context.depth_scale);
    console << msg::kMappedDepthsComputed << '\n';
    // Writing and counting come before the sections are moved into mapped, because the local
    // vector cannot be relied on after that.
    with_error_prefix(msg::kMappedTableUnwritable, [&] {
      write_table(context.folder, mapped_table(sections, kind));
      console << msg::mapped_table_exported(kind.label, kind.mapped_table.file) << '\n';
      console << msg::items_exported(sections.size(), kind.label) << '\n';
    });
    (mapped.*kind.mapped).rows = std::move(sections);
    console << msg::step_completed(2) << "\n\n";
  });
}

}  // namespace

// These two give the mapped table for intervals already at hand, with no file written and no
// progress printed.
CsvTable hole_sections_table(const std::vector<BoreInterval>& sections) { return mapped_table(sections, kHoleSections); }
CsvTable casing_sections_table(const std::vector<BoreInterval>& strings) {
  return mapped_table(strings, kCasingSections);
}

CsvTable extract_hole_sections(const WellDesign& design, const OutputFolder& folder, Console& console) {
  return extract(design, folder, kHoleSections, console);
}
// Replaces the rows of mapped.hole_sections; the casing rows are left alone.
void map_hole_sections(const CsvTable& raw, const MappingContext& context, MappedWell& mapped) {
  map(raw, context, kHoleSections, mapped);
}
CsvTable extract_casing_sections(const WellDesign& design, const OutputFolder& folder, Console& console) {
  return extract(design, folder, kCasingSections, console);
}
// Expects the raw table of casing strings, whose size column is the outer diameter, and replaces
// the rows of mapped.casing_sections.
void map_casing_sections(const CsvTable& raw, const MappingContext& context, MappedWell& mapped) {
  map(raw, context, kCasingSections, mapped);
}

}  // namespace well
