#include "extractors/drilling_fluid_data.h"

#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "extractors/section_tables.h"

namespace well {
namespace {

const char kSectionsKey[] = "drillingFluidAndPressure";
const char kNotAList[] = "drillingFluidAndPressure字段应该是一个列表";
const char* const kSectionKeys[] = {"topDepth_m", "bottomDepth_m", "porePressure_gcm3", "pressureWindow_gcm3"};

const Json& sections_of(const Json& document) {
  if (!document.is_object() || !document.contains(kSectionsKey)) {
    throw WellError("JSON数据中缺少 'drillingFluidAndPressure' 字段");
  }
  const Json& sections = document.at(kSectionsKey);
  require_array(sections, kNotAList);
  return sections;
}

// The window of a section about to be written; anything but {min, max} stops the export.
const Json& checked_window(const Json& section, std::size_t position) {
  const Json& window = section.at("pressureWindow_gcm3");
  const std::string name = "第 " + std::to_string(position) + " 段的泥浆密度窗口 'pressureWindow_gcm3'";
  if (!window.is_object()) throw WellError(name + " 应该是一个对象，实际为: " + json_text(window));
  for (const char* bound : {"min", "max"}) {
    if (!window.contains(bound)) throw WellError(name + " 缺少 '" + std::string(bound) + "'");
  }
  return window;
}

// Sections without every value are left out; the others keep their place
// in the sorted list as their number, so the gap shows.
std::vector<CsvRow> raw_rows(const std::vector<Json>& sorted) {
  std::vector<CsvRow> rows;
  for (std::size_t p = 0; p < sorted.size(); ++p) {
    const Json& section = sorted[p];
    bool complete = true;
    for (const char* key : kSectionKeys) complete = complete && has_value(section, key);
    if (!complete) continue;
    const Json& window = checked_window(section, p + 1);
    rows.push_back({std::to_string(p + 1), json_cell_text(section.at("topDepth_m")),
                    json_cell_text(section.at("bottomDepth_m")), json_cell_text(section.at("porePressure_gcm3")),
                    json_cell_text(window.at("min")), json_cell_text(window.at("max"))});
  }
  return rows;
}

}  // namespace

CsvTable drilling_fluid_table(const std::vector<FluidInterval>& intervals) {
  std::vector<CsvRow> rows;
  rows.reserve(intervals.size());
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    const FluidInterval& s = intervals[i];
    rows.push_back({std::to_string(i + 1), true_depth_cm_cell(s.topDepth_m), true_depth_cm_cell(s.bottomDepth_m),
                    interval_length_cm_cell(s.topDepth_m, s.bottomDepth_m), format_shortest(s.porePressure_gcm3),
                    format_shortest(s.window_min_gcm3), format_shortest(s.window_max_gcm3),
                    mapped_depth_cm_cell(s.mapped_top_cm), mapped_depth_cm_cell(s.mapped_bottom_cm),
                    mapped_from_note(s.topDepth_m, s.bottomDepth_m)});
  }
  return table_value(tables::kDrillingFluid, std::move(rows));
}

CsvTable extract_drilling_fluid(const WellDocument& document, const OutputFolder& folder, Console& console) {
  CsvTable raw;
  run_stage(1, console, [&] {
    console << "【第一步】提取原始钻井液数据: " << document.path() << '\n';
    const Json& well_data = load_document_for_extraction(document);
    console << "✓ JSON数据加载成功\n";
    const Json& sections = sections_of(well_data);
    console << "✓ 提取到 " << sections.size() << " 个钻井液与压力段\n";
    // Ordered before the file is touched, so a list that cannot be ordered leaves no new table.
    const std::vector<Json> sorted = sorted_by_depth(sections, "topDepth_m");
    with_error_prefix(kRawTableUnwritable, [&] {
      raw = table_value(tables::kDrillingFluidRaw, raw_rows(sorted));
      write_table(folder, raw);
      console << "✓ 原始钻井液数据已导出到 " << raw.path << '\n';
      console << "  总共导出 " << sorted.size() << " 个深度段\n";
    });
    console << "✓ 第一步完成！\n\n";
  });
  return raw;
}

void map_drilling_fluid(const CsvTable& raw, const MappingContext& context, MappedDataSets& mapped) {
  Console& console = context.console;
  run_stage(2, console, [&] {
    console << "【第二步】映射钻井液数据: " << raw.path << " -> " << tables::kDrillingFluid.file << '\n';
    console << "\n开始从 " << raw.path << " 读取原始数据...\n";
    const auto sections = read_raw_numbers(raw, {column::kTopDepth_m, column::kBottomDepth_m, column::kPorePressure_gcm3,
                                                 column::kWindowMin_gcm3, column::kWindowMax_gcm3});
    console << "✓ 读取到 " << sections.size() << " 个钻井液段\n";
    print_depth_scale_taken(context.depth_scale, console);
    console << "计算映射深度...\n";
    std::vector<FluidInterval> intervals;
    intervals.reserve(sections.size());
    for (const auto& s : sections) {
      intervals.push_back({s[0], s[1], s[2], s[3], s[4], calculate_mapped_depth(s[0], context.depth_scale),
                           calculate_mapped_depth(s[1], context.depth_scale)});
    }
    console << "✓ 映射深度计算完成\n";
    with_error_prefix(kMappedTableUnwritable, [&] {
      write_table(context.folder, drilling_fluid_table(intervals));
      console << "✓ 映射后的钻井液数据已导出到 " << tables::kDrillingFluid.file << '\n';
      console << "  总共导出 " << intervals.size() << " 个深度段\n";
    });
    mapped.drilling_fluid = std::move(intervals);
    console << "✓ 第二步完成！\n\n";
  });
}

}  // namespace well
