#include "extractors/wellbore_sections.h"

#include "extractors/extractor_support.h"
#include "extractors/section_tables.h"

namespace well {
namespace {

// The names by which the open-hole list and the casing list differ.
struct WellboreSectionKind {
  std::string label;            // "井眼段" / "套管段"
  std::string array_key;        // member of wellboreStructure
  std::string sort_key;         // document key the rows are ordered by
  std::string size_key;         // diameter member of an item
  std::string raw_size_column;  // diameter column of the raw table
  std::string scale_note;       // tail of the mapped row's note
  const TableRecord& raw_table;
  const TableRecord& mapped_table;
  std::optional<std::vector<BoreInterval>> MappedDataSets::*mapped;
};

const WellboreSectionKind kHoleSections{
    .label = "井眼段",
    .array_key = "holeSections",
    .sort_key = "topDepth_m",
    .size_key = "diameter_mm",
    .raw_size_column = column::kDiameter_mm,
    .scale_note = "直径缩放比例1:20",
    .raw_table = tables::kHoleSectionsRaw,
    .mapped_table = tables::kHoleSections,
    .mapped = &MappedDataSets::hole_sections,
};

const WellboreSectionKind kCasingSections{
    .label = "套管段",
    .array_key = "casingSections",
    .sort_key = "bottomDepth_m",
    .size_key = "od_mm",
    .raw_size_column = column::kOuterDiameter_mm,
    .scale_note = "外径缩放比例1:20",
    .raw_table = tables::kCasingSectionsRaw,
    .mapped_table = tables::kCasingSections,
    .mapped = &MappedDataSets::casing_sections,
};

std::string note_cell(const Json& item) {
  const auto it = item.find("note_in");
  return it == item.end() ? std::string() : json_cell_text(*it);
}

const Json& sections_of(const Json& document, const WellboreSectionKind& kind) {
  if (!document.is_object() || !document.contains("wellboreStructure")) {
    throw WellError("JSON数据中缺少 'wellboreStructure' 字段");
  }
  const Json& structure = document.at("wellboreStructure");
  if (!structure.is_object()) throw WellError("wellboreStructure字段应该是一个对象");
  if (!structure.contains(kind.array_key)) {
    throw WellError("wellboreStructure中缺少 '" + kind.array_key + "' 字段");
  }
  const Json& sections = structure.at(kind.array_key);
  require_array(sections, kind.array_key + "字段应该是一个列表");
  return sections;
}

// Items without a depth or a size are left out; the others keep their place
// in the sorted list as their number, so the gap shows.
std::vector<CsvRow> raw_rows(const std::vector<Json>& sorted, const WellboreSectionKind& kind) {
  const std::string required[] = {"topDepth_m", "bottomDepth_m", kind.size_key};
  std::vector<CsvRow> rows;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const Json& item = sorted[k];
    bool complete = true;
    for (const auto& key : required) complete = complete && has_value(item, key);
    if (!complete) continue;
    rows.push_back({std::to_string(k + 1), json_cell_text(item.at("topDepth_m")),
                    json_cell_text(item.at("bottomDepth_m")), json_cell_text(item.at(kind.size_key)),
                    note_cell(item)});
  }
  return rows;
}

CsvTable mapped_table(const std::vector<BoreInterval>& sections, const WellboreSectionKind& kind) {
  std::vector<CsvRow> rows;
  rows.reserve(sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const BoreInterval& s = sections[i];
    rows.push_back({std::to_string(i + 1), true_depth_cm_cell(s.topDepth_m), true_depth_cm_cell(s.bottomDepth_m),
                    interval_length_cm_cell(s.topDepth_m, s.bottomDepth_m), diameter_cm_cell(s.size_mm), s.note_in,
                    mapped_depth_cm_cell(s.mapped_top_cm), mapped_depth_cm_cell(s.mapped_bottom_cm),
                    drawing_width_cm_cell(s.size_mm),
                    mapped_from_note(s.topDepth_m, s.bottomDepth_m) + "，" + kind.scale_note});
  }
  return table_value(kind.mapped_table, std::move(rows));
}

CsvTable extract(const WellDocument& document, const OutputFolder& folder, const WellboreSectionKind& kind,
                 Console& console) {
  CsvTable raw;
  run_stage(1, console, [&] {
    console << "【第一步】提取原始" << kind.label << "数据: " << document.path() << '\n';
    const Json& well_data = load_document_for_extraction(document);
    console << "✓ JSON数据加载成功\n";
    const Json& sections = sections_of(well_data, kind);
    console << "✓ 提取到 " << sections.size() << " 个" << kind.label << '\n';
    // Ordered before the file is touched, so a list that cannot be ordered leaves no new table.
    const std::vector<Json> sorted = sorted_by_depth(sections, kind.sort_key);
    with_error_prefix(kRawTableUnwritable, [&] {
      raw = table_value(kind.raw_table, raw_rows(sorted, kind));
      write_table(folder, raw);
      console << "✓ 原始" << kind.label << "数据已导出到 " << raw.path << '\n';
      console << "  总共导出 " << sorted.size() << " 个" << kind.label << '\n';
    });
    console << "✓ 第一步完成！\n\n";
  });
  return raw;
}

void map(const CsvTable& raw, const MappingContext& context, const WellboreSectionKind& kind,
         MappedDataSets& mapped) {
  Console& console = context.console;
  run_stage(2, console, [&] {
    console << "【第二步】映射" << kind.label << "数据: " << raw.path << " -> " << kind.mapped_table.file << '\n';
    console << "\n开始从 " << raw.path << " 读取原始数据...\n";
    const auto numbers = read_raw_numbers(raw, {column::kTopDepth_m, column::kBottomDepth_m, kind.raw_size_column});
    const bool has_notes = raw.has_column(column::kNote_in);
    console << "✓ 读取到 " << numbers.size() << " 个" << kind.label << '\n';
    print_depth_scale_taken(context.depth_scale, console);
    console << "计算映射深度...\n";
    std::vector<BoreInterval> sections;
    sections.reserve(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const auto& row = numbers[i];
      sections.push_back({row[0], row[1], row[2], has_notes ? raw.cell(i, column::kNote_in) : std::string(),
                          calculate_mapped_depth(row[0], context.depth_scale),
                          calculate_mapped_depth(row[1], context.depth_scale)});
    }
    console << "✓ 映射深度计算完成\n";
    with_error_prefix(kMappedTableUnwritable, [&] {
      write_table(context.folder, mapped_table(sections, kind));
      console << "✓ 映射后的" << kind.label << "数据已导出到 " << kind.mapped_table.file << '\n';
      console << "  总共导出 " << sections.size() << " 个" << kind.label << '\n';
    });
    mapped.*kind.mapped = std::move(sections);
    console << "✓ 第二步完成！\n\n";
  });
}

}  // namespace

CsvTable hole_sections_table(const std::vector<BoreInterval>& sections) { return mapped_table(sections, kHoleSections); }
CsvTable casing_sections_table(const std::vector<BoreInterval>& strings) {
  return mapped_table(strings, kCasingSections);
}

CsvTable extract_hole_sections(const WellDocument& document, const OutputFolder& folder, Console& console) {
  return extract(document, folder, kHoleSections, console);
}
void map_hole_sections(const CsvTable& raw, const MappingContext& context, MappedDataSets& mapped) {
  map(raw, context, kHoleSections, mapped);
}
CsvTable extract_casing_sections(const WellDocument& document, const OutputFolder& folder, Console& console) {
  return extract(document, folder, kCasingSections, console);
}
void map_casing_sections(const CsvTable& raw, const MappingContext& context, MappedDataSets& mapped) {
  map(raw, context, kCasingSections, mapped);
}

}  // namespace well
