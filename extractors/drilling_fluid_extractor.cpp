/*
 * Reads the drilling fluid sections from a JSON document and converts them in two file-based
 * steps. Step 1 sorts the sections by top depth and writes the complete ones to a raw CSV file.
 * Step 2 reads such a file back, together with the depth scale, and writes a CSV file with mapped
 * depths. The steps share no section data in memory, so the raw file must exist before step 2
 * runs. validate_continuity is a separate check that neither step calls, and it throws at the
 * first problem it finds.
 */
#include "extractors/drilling_fluid_extractor.h"

#include <vector>

#include "common/csv.h"
#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "extractors/section_tables.h"

namespace well {
namespace {

const char kSectionsKey[] = "drillingFluidAndPressure";
const char kNotAList[] = "drillingFluidAndPressure字段应该是一个列表";
// Shared by the export, which skips a section lacking one of these values, and by the validation,
// which throws for a lacking key.
const char* const kSectionKeys[] = {"topDepth_m", "bottomDepth_m", "porePressure_gcm3", "pressureWindow_gcm3"};

// The window of a section about to be written; anything but {min, max} stops the export.
const Json& checked_window(const Json& section, std::size_t position) {
  // at() throws if the key is absent, so the export calls this only once has_value has accepted
  // it. The returned reference points into section, which has to outlive it.
  const Json& window = section.at("pressureWindow_gcm3");
  const std::string name = "第 " + std::to_string(position) + " 段的泥浆密度窗口 'pressureWindow_gcm3'";
  if (!window.is_object()) throw WellError(name + " 应该是一个对象，实际为: " + json_text(window));
  for (const char* bound : {"min", "max"}) {
    if (!window.contains(bound)) throw WellError(name + " 缺少 '" + std::string(bound) + "'");
  }
  return window;
}

}  // namespace

// Only stores its arguments; the depth scale file is not opened until step 2.
DrillingFluidExtractor::DrillingFluidExtractor(WellDocument document,
                                               const std::string& depth_scale_path, Console& console)
    : stratigraphy_csv_path(depth_scale_path),
      document_(std::move(document)),
      console_(console) {}

const Json& DrillingFluidExtractor::load_json_data() const { return load_document_for_extraction(document_); }

Json DrillingFluidExtractor::extract_drilling_fluid_data(const Json& document) const {
  if (!document.is_object() || !document.contains(kSectionsKey)) {
    throw WellError("JSON数据中缺少 'drillingFluidAndPressure' 字段");
  }
  const Json& sections = document.at(kSectionsKey);
  require_array(sections, kNotAList);
  return sections;
}

void DrillingFluidExtractor::export_raw_data(const Json& sections, const std::string& output_path) const {
  // Repeated here because this method can also be called with a list that did not come from
  // extract_drilling_fluid_data.
  require_array(sections, kNotAList);
  // Ordered before the file is touched, so a list that cannot be ordered leaves no new table.
  const std::vector<Json> sorted = sorted_by_depth(sections, "topDepth_m");
  with_error_prefix("导出原始CSV文件失败: ", [&] {
    CsvWriter writer(output_path);
    writer.write_row(tables::kDrillingFluidRaw.header());
    for (std::size_t p = 0; p < sorted.size(); ++p) {
      const Json& section = sorted[p];
      bool complete = true;
      for (const char* key : kSectionKeys) complete = complete && has_value(section, key);
      if (!complete) continue;  // an incomplete section keeps its number, so the gap shows
      // The position is the number written to the file, so an error names the same section: if the
      // second of three is incomplete, the third is still 3.
      const Json& window = checked_window(section, p + 1);
      writer.write_row({std::to_string(p + 1), json_cell_text(section.at("topDepth_m")),
                        json_cell_text(section.at("bottomDepth_m")), json_cell_text(section.at("porePressure_gcm3")),
                        json_cell_text(window.at("min")), json_cell_text(window.at("max"))});
    }
    // Reached only after the last row is written; a bad window throws out of the loop before it.
    writer.commit();
    console_ << "✓ 原始钻井液数据已导出到 " << output_path << '\n';
    console_ << "  总共导出 " << sorted.size() << " 个深度段\n";
  });
}

void DrillingFluidExtractor::map_raw_data(const std::string& raw_path, const std::string& depth_scale_path,
                                          const std::string& output_path) const {
  console_ << "\n开始从 " << raw_path << " 读取原始数据...\n";
  const CsvTable table = read_raw_table(raw_path);
  // top, bottom, pore pressure, window min, window max
  const auto sections = read_raw_numbers(table, {column::kTopDepth_m, column::kBottomDepth_m, column::kPorePressure_gcm3,
                                                 column::kWindowMin_gcm3, column::kWindowMax_gcm3});
  console_ << "✓ 读取到 " << sections.size() << " 个钻井液段\n";

  // Loaded, like the raw table, before the output is opened, so a failure to read either input
  // comes before any writing.
  const DepthScale scale = load_stratigraphy_mapping(depth_scale_path, console_);
  console_ << "计算映射深度...\n";
  std::vector<std::pair<double, double>> mapped;
  mapped.reserve(sections.size());
  for (const auto& section : sections) {
    mapped.emplace_back(calculate_mapped_depth(section[0], scale), calculate_mapped_depth(section[1], scale));
  }
  console_ << "✓ 映射深度计算完成\n";

  with_error_prefix("导出映射CSV文件失败: ", [&] {
    CsvWriter writer(output_path);
    writer.write_row(tables::kDrillingFluid.header());
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const auto& s = sections[i];
      // Numbers start again at 1 without gaps, so raw rows 1 and 3 become 1 and 2.
      writer.write_row({std::to_string(i + 1), true_depth_cm_cell(s[0]), true_depth_cm_cell(s[1]),
                        interval_length_cm_cell(s[0], s[1]), format_shortest(s[2]), format_shortest(s[3]),
                        format_shortest(s[4]), mapped_depth_cm_cell(mapped[i].first),
                        mapped_depth_cm_cell(mapped[i].second), mapped_from_note(s[0], s[1])});
    }
    writer.commit();
    console_ << "✓ 映射后的钻井液数据已导出到 " << output_path << '\n';
    console_ << "  总共导出 " << sections.size() << " 个深度段\n";
  });
}

void DrillingFluidExtractor::process_step1_extract(const std::string& output_path) {
  run_stage(1, console_, [&] {
    console_ << "【第一步】提取原始钻井液数据: " << json_file_path() << '\n';
    const Json& document = load_json_data();
    console_ << "✓ JSON数据加载成功\n";
    const Json sections = extract_drilling_fluid_data(document);
    // The count includes incomplete sections, which the export leaves out later.
    console_ << "✓ 提取到 " << sections.size() << " 个钻井液与压力段\n";
    export_raw_data(sections, output_path);
    console_ << "✓ 第一步完成！\n\n";
  });
}

void DrillingFluidExtractor::process_step2_map(const std::string& raw_path, const std::string& output_path) {
  run_stage(2, console_, [&] {
    console_ << "【第二步】映射钻井液数据: " << raw_path << " -> " << output_path << '\n';
    map_raw_data(raw_path, stratigraphy_csv_path, output_path);
    console_ << "✓ 第二步完成！\n\n";
  });
}

// Returns true or throws; it never returns false. An empty list is refused too.
bool DrillingFluidExtractor::validate_continuity(const Json& sections) const {
  require_array(sections, kNotAList);
  if (sections.empty()) throw WellError("钻井液与压力数据为空");
  console_ << "开始验证钻井液与压力数据连续性...\n";
  // Checked before sorting, which orders the sections by this key.
  require_sort_key(sections, "topDepth_m", "钻井液段");
  const std::vector<Json> sorted = sorted_by_depth(sections, "topDepth_m");
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const Json& section = sorted[k];
    const std::string i = std::to_string(k + 1);
    for (const char* key : kSectionKeys) {
      if (!section.contains(key)) throw WellError("钻井液段 " + i + " 缺少必要字段: " + key);
    }
    const Json& window = section.at("pressureWindow_gcm3");
    if (!window.is_object() || !window.contains("min") || !window.contains("max")) {
      throw WellError("钻井液段 " + i + " 的泥浆密度窗口格式错误");
    }
    const Json& top = section.at("topDepth_m");
    const Json& bottom = section.at("bottomDepth_m");
    require_numeric_depths(top, bottom, "钻井液段 " + i);
    // Equal depths are refused as well, so a section from 1500 to 1500 fails.
    if (!(top.get<double>() < bottom.get<double>())) {
      throw WellError("钻井液段 " + i + " 的顶部深度 (" + json_text(top) + "m) 应该小于底部深度 (" + json_text(bottom) +
                      "m)");
    }
    // The last section has no successor, and sorted[k + 1] would be out of range.
    if (k + 1 == sorted.size()) break;
    const std::string j = std::to_string(k + 2);
    const Json& next_top = sorted[k + 1].at("topDepth_m");
    // The next section's own number check runs only in the next pass, so its top is tested here
    // before get<double>().
    if (!next_top.is_number()) {
      throw WellError("钻井液段 " + j + " 的顶部深度 (" + json_text(next_top) + "m) 不是数字");
    }
    // Compared exactly, without tolerance, so gaps and overlaps both fail: a bottom of 1500 before
    // a top of 1500.5 is refused.
    if (bottom.get<double>() != next_top.get<double>()) {
      throw WellError("钻井液与压力数据连续性验证失败！\n第 " + i + " 段的底部深度 (" + json_text(bottom) + "m) 与第 " +
                      j + " 段的顶部深度 (" + json_text(next_top) +
                      "m) 不连续\n深度差异: " + json_difference_text(bottom, next_top, /*absolute=*/true) + "m");
    }
    console_ << "✓ 第 " << i << " 段与第 " << j << " 段连续\n";
  }
  console_ << "✓ 所有钻井液与压力数据连续性验证通过\n";
  return true;
}

}  // namespace well
