#include "extractors/section_tables.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/errors.h"
#include "common/number_format.h"
#include "extractors/extractor_support.h"

namespace well {
namespace {

// The document keys every open-hole or casing row needs besides the note.
std::vector<std::string> required_keys(const WellboreSectionKind& kind) {
  return {"topDepth_m", "bottomDepth_m", kind.size_key};
}

std::string note_cell(const Json& item) {
  const auto it = item.find("note_in");
  return it == item.end() ? std::string() : json_cell_text(*it);
}

// A member the single-pass route computes with: present and a number.
double number_member(const Json& item, const std::string& key, std::size_t position, const WellboreSectionKind& kind) {
  const auto it = item.find(key);
  const std::string name = kind.label + " " + std::to_string(position);
  if (it == item.end()) throw WellError(name + " 缺少必要字段: " + key);
  if (!it->is_number()) throw WellError(name + " 的 '" + key + "' 不是数字: " + json_text(*it));
  return it->get<double>();
}

std::optional<std::int64_t> as_int64(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

}  // namespace

std::string true_depth_cm_cell(double depth_m) { return format_rounded(depth_m * 100.0, 2); }

std::string interval_length_cm_cell(double top_m, double bottom_m) {
  return format_rounded((bottom_m - top_m) * 100.0, 2);
}

std::string mapped_depth_cm_cell(double mapped_cm) { return format_rounded(mapped_cm, 4); }

std::string diameter_cm_cell(double diameter_mm) { return format_rounded(diameter_mm / 10.0, 2); }

std::string drawing_width_cm_cell(double diameter_mm) {
  const double diameter_cm = diameter_mm / 10.0;
  return format_rounded(diameter_cm / 20.0, 4);
}

std::string mapped_from_note(double top_m, double bottom_m) {
  return "由地层" + format_shortest(top_m) + "m-" + format_shortest(bottom_m) + "m映射";
}

std::vector<std::vector<double>> read_raw_numbers(const CsvTable& table, const std::vector<std::string>& columns) {
  std::vector<std::vector<double>> rows;
  with_error_prefix("读取原始CSV文件失败: ", [&] {
    for (const auto& name : columns) table.column(name);
    rows.reserve(table.rows.size());
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      std::vector<double> values;
      values.reserve(columns.size());
      for (const auto& name : columns) values.push_back(table.number(row, name));
      rows.push_back(std::move(values));
    }
  });
  return rows;
}

std::string json_difference_text(const Json& minuend, const Json& subtrahend, bool absolute) {
  const auto a = as_int64(minuend);
  const auto b = as_int64(subtrahend);
  std::int64_t difference = 0;
  if (a && b && !__builtin_sub_overflow(*a, *b, &difference) &&
      difference != std::numeric_limits<std::int64_t>::min()) {
    return std::to_string(absolute && difference < 0 ? -difference : difference);
  }
  const double real = minuend.get<double>() - subtrahend.get<double>();
  return format_shortest(absolute ? std::fabs(real) : real);
}

void require_array(const Json& value, const std::string& message) {
  if (!value.is_array()) throw WellError(message);
}

void require_sort_key(const Json& sections, const std::string& key, const std::string& label) {
  std::size_t position = 0;
  for (const auto& item : sections) {
    ++position;
    if (item.is_object() && !item.contains(key)) {
      throw WellError(label + " " + std::to_string(position) + " 缺少必要字段: " + key);
    }
  }
}

void require_numeric_depths(const Json& top, const Json& bottom, const std::string& name) {
  if (!top.is_number() || !bottom.is_number()) {
    throw WellError(name + " 的顶部深度 (" + json_text(top) + "m) 与底部深度 (" + json_text(bottom) +
                    "m) 无法比较，应为数字");
  }
}

Json extract_wellbore_sections(const Json& document, const WellboreSectionKind& kind) {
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

void export_wellbore_raw(const Json& sections, const std::string& output_path, const WellboreSectionKind& kind,
                         Console& console) {
  require_array(sections, kind.array_key + "字段应该是一个列表");
  // Ordered before the file is touched, so a list that cannot be ordered leaves no new table.
  const std::vector<Json> sorted = sorted_by_depth(sections, kind.sort_key);
  const auto keys = required_keys(kind);
  with_error_prefix("导出原始CSV文件失败: ", [&] {
    CsvWriter writer(output_path);
    writer.write_row(kind.raw_table.header());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      const Json& item = sorted[k];
      bool complete = true;
      for (const auto& key : keys) complete = complete && has_value(item, key);
      if (!complete) continue;  // an incomplete item keeps its number, so the gap shows
      writer.write_row({std::to_string(k + 1), json_cell_text(item.at("topDepth_m")),
                        json_cell_text(item.at("bottomDepth_m")), json_cell_text(item.at(kind.size_key)),
                        note_cell(item)});
    }
    writer.commit();
    console << "✓ 原始" << kind.label << "数据已导出到 " << output_path << '\n';
    console << "  总共导出 " << sorted.size() << " 个" << kind.label << '\n';
  });
}

void map_wellbore_raw(const std::string& raw_path, const std::string& scale_path, const std::string& output_path,
                      const WellboreSectionKind& kind, Console& console) {
  console << "\n开始从 " << raw_path << " 读取原始数据...\n";
  const CsvTable table = read_raw_table(raw_path);
  const auto numbers = read_raw_numbers(table, {column::kTopDepth_m, column::kBottomDepth_m, kind.raw_size_column});
  const bool has_notes = table.has_column(column::kNote_in);
  console << "✓ 读取到 " << numbers.size() << " 个" << kind.label << '\n';

  const DepthScale scale = DepthMappingMixin::load_stratigraphy_mapping(scale_path, console);
  console << "计算映射深度...\n";
  std::vector<std::pair<double, double>> mapped;
  mapped.reserve(numbers.size());
  for (const auto& row : numbers) {
    mapped.emplace_back(DepthMappingMixin::calculate_mapped_depth(row[0], scale),
                        DepthMappingMixin::calculate_mapped_depth(row[1], scale));
  }
  console << "✓ 映射深度计算完成\n";

  with_error_prefix("导出映射CSV文件失败: ", [&] {
    CsvWriter writer(output_path);
    writer.write_row(kind.mapped_table.header());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const double top_m = numbers[i][0];
      const double bottom_m = numbers[i][1];
      const double size_mm = numbers[i][2];
      writer.write_row({std::to_string(i + 1), true_depth_cm_cell(top_m), true_depth_cm_cell(bottom_m),
                        interval_length_cm_cell(top_m, bottom_m), diameter_cm_cell(size_mm),
                        has_notes ? table.cell(i, column::kNote_in) : std::string(), mapped_depth_cm_cell(mapped[i].first),
                        mapped_depth_cm_cell(mapped[i].second), drawing_width_cm_cell(size_mm),
                        mapped_from_note(top_m, bottom_m) + "，" + kind.scale_note});
    }
    writer.commit();
    console << "✓ 映射后的" << kind.label << "数据已导出到 " << output_path << '\n';
    console << "  总共导出 " << numbers.size() << " 个" << kind.label << '\n';
  });
}

void run_wellbore_step1(const WellDocument& well_document, const std::string& output_path,
                        const WellboreSectionKind& kind, Console& console) {
  run_stage(1, console, [&] {
    console << "【第一步】提取原始" << kind.label << "数据: " << well_document.path() << '\n';
    const Json& document = load_document_for_extraction(well_document);
    console << "✓ JSON数据加载成功\n";
    const Json sections = extract_wellbore_sections(document, kind);
    console << "✓ 提取到 " << sections.size() << " 个" << kind.label << '\n';
    export_wellbore_raw(sections, output_path, kind, console);
    console << "✓ 第一步完成！\n\n";
  });
}

void run_wellbore_step2(const std::string& raw_path, const std::string& scale_path, const std::string& output_path,
                        const WellboreSectionKind& kind, Console& console) {
  run_stage(2, console, [&] {
    console << "【第二步】映射" << kind.label << "数据: " << raw_path << " -> " << output_path << '\n';
    map_wellbore_raw(raw_path, scale_path, output_path, kind, console);
    console << "✓ 第二步完成！\n\n";
  });
}

void validate_wellbore_sections(const Json& sections, const WellboreSectionKind& kind, Console& console) {
  require_array(sections, kind.array_key + "字段应该是一个列表");
  if (sections.empty()) throw WellError(kind.label + "数据为空");
  console << "开始验证" << kind.label << "数据...\n";
  require_sort_key(sections, kind.sort_key, kind.label);
  const std::vector<Json> sorted = sorted_by_depth(sections, kind.sort_key);
  const std::string required[] = {"topDepth_m", "bottomDepth_m", kind.size_key, "note_in"};
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const Json& item = sorted[k];
    const std::string name = kind.label + " " + std::to_string(k + 1);
    for (const auto& key : required) {
      if (!item.contains(key)) throw WellError(name + " 缺少必要字段: " + key);
    }
    const Json& top = item.at("topDepth_m");
    const Json& bottom = item.at("bottomDepth_m");
    require_numeric_depths(top, bottom, name);
    const std::string top_text = json_text(top);
    const std::string bottom_text = json_text(bottom);
    const double top_m = top.get<double>();
    const double bottom_m = bottom.get<double>();
    if (kind.top_may_equal_bottom ? top_m > bottom_m : !(top_m < bottom_m)) {
      throw WellError(name + " 的顶部深度 (" + top_text + "m) 应该" +
                      (kind.top_may_equal_bottom ? "小于等于" : "小于") + "底部深度 (" + bottom_text + "m)");
    }
    console << "✓ " << name << " 数据有效\n";
  }
  console << "✓ 所有" << kind.label << "数据验证通过\n";
}

void export_wellbore_single_pass(const Json& sections, const DepthScale& scale, const std::string& output_path,
                                 const WellboreSectionKind& kind, Console& console) {
  require_array(sections, kind.array_key + "字段应该是一个列表");
  const std::vector<Json> sorted = sorted_by_depth(sections, kind.sort_key);
  struct Row {
    double size_mm;
    double mapped_top_cm;
    double mapped_bottom_cm;
  };
  console << "计算映射深度...\n";
  std::vector<Row> rows;
  rows.reserve(sorted.size());
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    const Json& item = sorted[k];
    const double top_m = number_member(item, "topDepth_m", k + 1, kind);
    const double bottom_m = number_member(item, "bottomDepth_m", k + 1, kind);
    const double size_mm = number_member(item, kind.size_key, k + 1, kind);
    rows.push_back({size_mm, DepthMappingMixin::calculate_mapped_depth(top_m, scale),
                    DepthMappingMixin::calculate_mapped_depth(bottom_m, scale)});
  }
  console << "✓ 映射深度计算完成\n";

  with_error_prefix("导出CSV文件失败: ", [&] {
    CsvWriter writer(output_path);
    writer.write_row(kind.single_pass_table.header());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
      const Json& item = sorted[k];
      const Json& top = item.at("topDepth_m");
      const Json& bottom = item.at("bottomDepth_m");
      writer.write_row({std::to_string(k + 1), json_cell_text(top), json_cell_text(bottom),
                        json_difference_text(bottom, top), diameter_cm_cell(rows[k].size_mm), note_cell(item),
                        mapped_depth_cm_cell(rows[k].mapped_top_cm), mapped_depth_cm_cell(rows[k].mapped_bottom_cm),
                        drawing_width_cm_cell(rows[k].size_mm)});
    }
    writer.commit();
    console << "✓ " << kind.label << "数据已成功导出到 " << output_path << '\n';
    console << "  总共导出 " << sorted.size() << " 个" << kind.label << '\n';
  });
}

void run_wellbore_single_pass(const WellDocument& well_document, const std::string& scale_path,
                              const std::string& output_path, const WellboreSectionKind& kind, Console& console) {
  try {
    console << "开始处理文件: " << well_document.path() << '\n';
    const Json& document = load_document_for_extraction(well_document);
    console << "✓ JSON数据加载成功\n";
    const DepthScale scale = DepthMappingMixin::load_stratigraphy_mapping(scale_path, console);
    const Json sections = extract_wellbore_sections(document, kind);
    console << "✓ 提取到 " << sections.size() << " 个" << kind.label << '\n';
    validate_wellbore_sections(sections, kind, console);
    export_wellbore_single_pass(sections, scale, output_path, kind, console);
    console << "\n处理完成！\n";
  } catch (const std::exception& error) {
    const std::string message = error_text(error);
    console << "❌ 处理失败: " << message << '\n';
    throw WellError(message);
  }
}

}  // namespace well
