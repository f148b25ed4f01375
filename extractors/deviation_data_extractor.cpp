#include "extractors/deviation_data_extractor.h"

#include <cmath>
#include <iostream>
#include <numbers>
#include <vector>

#include "common/csv.h"
#include "common/number_format.h"
#include "common/well_type.h"
#include "extractors/extractor_support.h"

namespace well {
namespace {

constexpr const char* kKickoffKey = "kickoffPoint_m";
constexpr const char* kAngleKey = "deviationAngle_deg";
constexpr const char* kTargetAKey = "targetPointA_m";
constexpr const char* kTargetBKey = "targetPointB_m";
constexpr const char* kVerticalAKey = "targetPointA_verticalDepth_m";
constexpr const char* kRealKickoffKey = "REAL_kickoffPoint_m";
constexpr const char* kDistanceABKey = "DistanceAB_m";

constexpr const char* kKickoffName = "造斜点深度";
constexpr const char* kAngleName = "井斜角度";
constexpr const char* kTargetAName = "目标点A深度";
constexpr const char* kTargetBName = "目标点B深度";
constexpr const char* kVerticalAName = "A点垂深";
constexpr const char* kRealKickoffName = "真实造斜点深度";
constexpr const char* kDistanceABName = "AB点距离";

const std::string kNull = "null";

std::string well_type_of(const Json& document) {
  if (!document.is_object()) throw WellError("井数据文档的顶层不是JSON对象");
  const auto it = document.find("wellType");
  if (it == document.end()) return "";
  if (!it->is_string()) throw WellError("wellType 字段不是文本: " + json_text(*it));
  return normalized_well_type(it->get<std::string>());
}

double radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

// A given value of the single-pass route as a number; texts, booleans and
// structures cannot enter the geometry.
double deviation_number(const Json& deviation_data, const std::string& key) {
  if (is_missing_deviation_value(deviation_data, key)) throw WellError("井斜数据字段 " + key + " 缺少数值");
  const Json& value = deviation_data[key];
  if (!value.is_number()) throw WellError("井斜数据字段 " + key + " 的值不是数字: " + json_text(value));
  return value.get<double>();
}

bool is_parameter_name(const std::string& name) {
  for (const auto& parameter : kDeviationParameters) {
    if (name == parameter.name) return true;
  }
  return false;
}

// Parameter name → value in metres (degrees for the angle); an empty cell
// is stored without a value.
using RawDeviationValues = std::map<std::string, std::optional<double>>;

RawDeviationValues read_raw_values(const std::string& raw_path) {
  const CsvTable table = read_raw_table(raw_path);
  RawDeviationValues values;
  with_error_prefix("读取原始CSV文件失败: ", [&] {
    const std::size_t name_column = table.column("参数名称");
    const std::size_t value_column = table.column("数值");
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      const std::string& name = table.cell(row, name_column);
      if (!is_parameter_name(name)) continue;
      const std::string& text = table.cell(row, value_column);
      if (text.empty()) {
        values[name] = std::nullopt;
        continue;
      }
      const auto number = parse_number(text);
      if (!number) throw WellError(name + "的数值不是数字: '" + text + "'");
      values[name] = *number;
    }
  });
  return values;
}

std::optional<double> raw_value(const RawDeviationValues& values, const std::string& name) {
  const auto it = values.find(name);
  return it == values.end() ? std::nullopt : it->second;
}

std::set<std::string> read_given_names(const std::string& raw_path) {
  std::set<std::string> names;
  try {
    const CsvTable table = read_csv_file(raw_path);
    const std::size_t name_column = table.column("参数名称");
    for (std::size_t row = 0; row < table.rows.size(); ++row) names.insert(table.cell(row, name_column));
  } catch (const std::exception&) {
    // The first read of the same file decided success; what was gathered stands.
  }
  return names;
}

std::string cm4(double value) { return format_fixed(value, 4); }

}  // namespace

// ---------------------------------------------------------------- stage 1

void DeviationDataExtractor::process_step1_extract(const std::string& output_path) {
  run_stage(1, [&] {
    std::cout << "【第一步】提取原始井斜数据: " << json_file_path << '\n';
    Json document = load_json_data();
    std::cout << "✓ JSON数据加载成功\n";
    const Json& deviation_data = extract_deviation_data(document);
    std::cout << "✓ 井斜数据提取成功\n";
    export_raw_data(deviation_data, output_path);
    std::cout << "✓ 第一步完成！\n\n";
  });
}

Json DeviationDataExtractor::load_json_data() const { return load_document_for_extraction(json_file_path); }

Json& DeviationDataExtractor::extract_deviation_data(Json& document) const {
  if (!document.is_object() || !document.contains("deviationData")) {
    throw WellError("JSON数据中缺少 'deviationData' 字段");
  }
  Json& deviation_data = document["deviationData"];
  if (!deviation_data.is_object()) throw WellError("deviationData字段应该是一个字典");
  return deviation_data;
}

void DeviationDataExtractor::export_raw_data(const Json& deviation_data, const std::string& output_path) const {
  std::vector<CsvRow> rows;
  for (const auto& parameter : kDeviationParameters) {
    if (is_missing_deviation_value(deviation_data, parameter.key)) continue;
    rows.push_back({parameter.name, json_text(deviation_data[parameter.key]), parameter.unit});
  }
  with_error_prefix("导出原始CSV文件失败: ", [&] { write_csv_file(output_path, {"参数名称", "数值", "单位"}, rows); });
  std::cout << "✓ 原始井斜数据已导出到 " << output_path << '\n';
  std::cout << "  总共导出 " << rows.size() << " 个参数\n";
}

// ---------------------------------------------------------------- stage 2

void DeviationDataExtractor::process_step2_map(const std::string& raw_path, const std::string& output_path) {
  run_stage(2, [&] {
    std::cout << "【第二步】映射井斜数据: " << raw_path << " -> " << output_path << '\n';
    map_raw_data(raw_path, stratigraphy_csv_path, output_path);
    std::cout << "✓ 第二步完成！\n\n";
  });
}

std::string DeviationDataExtractor::read_well_type() const { return well_type_of(load_json_data()); }

void DeviationDataExtractor::map_raw_data(const std::string& raw_path, const std::string& stratigraphy_csv,
                                          const std::string& output_path) const {
  std::cout << "\n开始从 " << raw_path << " 读取原始数据...\n";
  const RawDeviationValues raw = read_raw_values(raw_path);
  std::cout << "✓ 读取到 " << raw.size() << " 个井斜参数\n";

  const std::optional<double> raw_angle = raw_value(raw, kAngleName);
  double angle = 0.0;
  if (raw_angle) {
    angle = *raw_angle;
  } else {
    std::string well_type;
    std::string failure;
    try {
      well_type = read_well_type();
    } catch (const std::exception& error) {
      failure = error_text(error);
    }
    if (!failure.empty()) {
      std::cout << "⚠️ 读取井类型失败: " << failure << "，井斜角度默认为0度\n";
    } else if (well_type == kHorizontalWell) {
      angle = 90.0;
      std::cout << "✓ 水平井模式：井斜角度缺失，自动设置为90度\n";
    } else if (well_type == kDeviatedWell) {
      angle = 45.0;
      std::cout << "✓ 定向井模式：井斜角度缺失，自动设置为45度\n";
    } else {
      std::cout << "✓ 直井模式：井斜角度缺失，自动设置为0度\n";
    }
  }

  // A deviated well drawn at a degree or less would be indistinguishable
  // from a straight one, so such angles are drawn at 30°.
  {
    std::optional<std::string> well_type;
    try {
      well_type = read_well_type();
    } catch (const std::exception&) {
    }
    if (well_type == kDeviatedWell && angle <= 1.0) {
      std::cout << "✓ 定向井模式：检测到井斜角度≤1° (" << format_shortest(angle) << "°)，按30°处理\n";
      angle = 30.0;
    }
  }

  const DepthScale scale = load_stratigraphy_mapping(stratigraphy_csv);

  std::cout << "第一步：直接映射原始数据...\n";
  const auto map_direct = [&](const char* name) -> std::optional<double> {
    const std::optional<double> value = raw_value(raw, name);
    if (!value) return std::nullopt;
    const double mapped = calculate_mapped_depth(*value, scale);
    std::cout << "  ✓ " << name << "直接映射: " << format_shortest(*value) << "m → " << cm4(mapped) << "cm\n";
    return mapped;
  };
  std::optional<double> kickoff_cm = map_direct(kKickoffName);
  std::optional<double> target_a_cm = map_direct(kTargetAName);
  const std::optional<double> target_b_cm = map_direct(kTargetBName);
  std::optional<double> vertical_a_cm = map_direct(kVerticalAName);
  map_direct(kRealKickoffName);

  // The build-up geometry holds for the mapped depths as well, so a missing
  // one follows from the other two on the drawing's own scale.
  std::cout << "\n第二步：使用直接映射值进行几何关系计算...\n";
  const double theta = radians(angle);
  const double sin_theta = std::sin(theta);
  const std::string angle_text = format_shortest(angle);
  const std::string theta_text = format_fixed(theta, 6);
  bool kickoff_completed = false;
  bool target_a_completed = false;
  bool vertical_a_completed = false;
  if (!kickoff_cm && target_a_cm && vertical_a_cm && sin_theta != theta && sin_theta != 0.0) {
    kickoff_cm = (*target_a_cm * sin_theta - *vertical_a_cm * theta) / (sin_theta - theta);
    kickoff_completed = true;
    std::cout << "  ✓ 通过几何关系计算造斜点映射值: " << cm4(*kickoff_cm) << "cm\n";
    std::cout << "    公式: (" << cm4(*target_a_cm) << " * sin(" << angle_text << "°) - " << cm4(*vertical_a_cm)
              << " * " << theta_text << ") / (sin(" << angle_text << "°) - " << theta_text << ")\n";
  }
  if (!target_a_cm && kickoff_cm && vertical_a_cm && sin_theta != 0.0) {
    const double radius = (*vertical_a_cm - *kickoff_cm) / sin_theta;
    target_a_cm = radius * theta + *kickoff_cm;
    target_a_completed = true;
    std::cout << "  ✓ 通过几何关系计算目标点A映射值: " << cm4(*target_a_cm) << "cm\n";
    std::cout << "    R = (" << cm4(*vertical_a_cm) << " - " << cm4(*kickoff_cm) << ") / sin(" << angle_text
              << "°) = " << cm4(radius) << '\n';
    std::cout << "    A点深度 = " << cm4(radius) << " * " << theta_text << " + " << cm4(*kickoff_cm) << '\n';
  }
  if (!vertical_a_cm && kickoff_cm && target_a_cm && theta != 0.0) {
    const double radius = (*target_a_cm - *kickoff_cm) / theta;
    vertical_a_cm = radius * sin_theta + *kickoff_cm;
    vertical_a_completed = true;
    std::cout << "  ✓ 通过几何关系计算A点垂深映射值: " << cm4(*vertical_a_cm) << "cm\n";
    std::cout << "    R = (" << cm4(*target_a_cm) << " - " << cm4(*kickoff_cm) << ") / " << theta_text << " = "
              << cm4(radius) << '\n';
    std::cout << "    A点垂深 = " << cm4(radius) << " * sin(" << angle_text << "°) + " << cm4(*kickoff_cm) << '\n';
  }
  std::optional<double> distance_ab_cm;
  if (target_a_cm && target_b_cm) {
    distance_ab_cm = std::fabs(*target_b_cm - *target_a_cm);
    std::cout << "  ✓ 计算AB点距离映射值: " << cm4(*distance_ab_cm) << "cm\n";
    std::cout << "    AB距离 = |" << cm4(*target_b_cm) << " - " << cm4(*target_a_cm) << "|\n";
  }
  std::cout << "\n✓ 映射深度计算完成\n";

  const std::set<std::string> given = read_given_names(raw_path);

  std::vector<CsvRow> rows;
  const auto direct_row = [&](const char* name) -> CsvRow {
    const std::optional<double> value = raw_value(raw, name);
    if (!value) throw WellError(std::string("原始数据中") + name + "的数值为空，无法映射");
    const std::string mapped = format_rounded(calculate_mapped_depth(*value, scale), 4);
    return {name, format_shortest(*value), mapped, mapped, "m", "由地层映射"};
  };
  const auto depth_row = [&](const char* name, bool completed, const std::optional<double>& mapped,
                             const char* completion_note) -> CsvRow {
    if (given.count(name)) return direct_row(name);
    if (completed && mapped) return {name, kNull, kNull, format_rounded(*mapped, 4), "m", completion_note};
    return {name, kNull, kNull, kNull, "m", kNull};
  };

  rows.push_back(depth_row(kKickoffName, kickoff_completed, kickoff_cm,
                           "通过几何关系计算（使用直接映射后的A点深度和A点垂深）"));

  {
    std::optional<std::string> well_type;
    try {
      well_type = read_well_type();
    } catch (const std::exception&) {
    }
    const std::string angle_value = format_shortest(angle);
    if (raw_angle) {
      const std::string note = (well_type == kDeviatedWell && *raw_angle <= 1.0)
                                   ? "原始角度" + format_shortest(*raw_angle) + "°≤1°，定向井按30°处理"
                                   : std::string("角度值不作单位转换");
      rows.push_back({kAngleName, angle_value, angle_value, angle_value, "deg", note});
    } else {
      std::string note = "原始数据缺失，使用默认值";
      if (well_type == kHorizontalWell) {
        note = "原始数据缺失，水平井默认设置为90°";
      } else if (well_type == kDeviatedWell) {
        note = "原始数据缺失，定向井默认设置为45°";
      } else if (well_type) {
        note = "原始数据缺失，直井默认设置为0°";
      }
      rows.push_back({kAngleName, kNull, kNull, angle_value, "deg", note});
    }
  }

  rows.push_back(depth_row(kTargetAName, target_a_completed, target_a_cm,
                           "通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点垂深）"));
  rows.push_back(depth_row(kTargetBName, false, std::nullopt, ""));
  rows.push_back(depth_row(kVerticalAName, vertical_a_completed, vertical_a_cm,
                           "通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点深度）"));
  rows.push_back(depth_row(kRealKickoffName, false, std::nullopt, ""));

  // A distance from the document is scaled by the mapped-to-true ratio of the
  // deepest given target; one the document leaves out is the mapped difference.
  const std::optional<double> distance_ab_m = raw_value(raw, kDistanceABName);
  if (distance_ab_m) {
    const std::optional<double> target_b_m = raw_value(raw, kTargetBName);
    const std::optional<double> target_a_m = raw_value(raw, kTargetAName);
    std::optional<double> ratio;
    std::string source;
    if (target_b_cm && target_b_m) {
      if (*target_b_m == 0.0) throw WellError("目标点B深度为0，无法计算AB点距离的映射比例（除数为零）");
      ratio = *target_b_cm / *target_b_m;
      source = "目标点B (映射值" + cm4(*target_b_cm) + "cm / 原始值" + format_shortest(*target_b_m) + "m)";
    } else if (target_a_m && target_a_cm) {
      if (*target_a_m == 0.0) throw WellError("目标点A深度为0，无法计算AB点距离的映射比例（除数为零）");
      ratio = *target_a_cm / *target_a_m;
      source = "目标点A (映射值" + cm4(*target_a_cm) + "cm / 原始值" + format_shortest(*target_a_m) + "m)";
    }
    if (ratio) {
      const double mapped = *distance_ab_m * *ratio;
      std::cout << "  ✓ AB距离按比例映射: " << format_shortest(*distance_ab_m) << "m * " << format_fixed(*ratio, 6)
                << " = " << cm4(mapped) << "cm\n";
      const std::string mapped_text = format_rounded(mapped, 4);
      rows.push_back({kDistanceABName, format_shortest(*distance_ab_m), mapped_text, mapped_text, "m",
                      "按" + source + "的比例映射"});
    } else {
      rows.push_back({kDistanceABName, format_shortest(*distance_ab_m), kNull, kNull, "m",
                      "原始数据存在但无法计算映射比例"});
    }
  } else if (distance_ab_cm) {
    rows.push_back({kDistanceABName, kNull, kNull, format_rounded(*distance_ab_cm, 4), "m",
                    "由目标点B映射值 - 目标点A映射值计算得到"});
  } else {
    rows.push_back({kDistanceABName, kNull, kNull, kNull, "m", kNull});
  }

  with_error_prefix("导出映射CSV文件失败: ", [&] {
    write_csv_file(output_path, {"参数名称", "数值_m", "直接映射_cm", "映射值_cm", "单位", "备注"}, rows);
  });
  std::cout << "✓ 映射后的井斜数据已导出到 " << output_path << '\n';
  std::cout << "  总共导出 " << rows.size() << " 个参数\n";
}

// ---------------------------------------------------------------- single pass

void DeviationDataExtractor::process(const std::string& output_path) {
  try {
    std::cout << "开始处理文件: " << json_file_path << '\n';
    Json document = load_json_data();
    std::cout << "✓ JSON数据加载成功\n";
    const DepthScale scale = load_stratigraphy_mapping(stratigraphy_csv_path);
    Json& deviation_data = extract_deviation_data(document);
    std::cout << "✓ 井斜数据提取成功\n";
    validate_deviation_data(deviation_data);
    export_to_csv(deviation_data, scale, output_path);
    std::cout << "\n处理完成！\n";
  } catch (const std::exception& error) {
    const std::string message = error_text(error);
    std::cout << "❌ 处理失败: " << message << '\n';
    throw WellError(message);
  }
}

bool DeviationDataExtractor::validate_deviation_data(Json& deviation_data) const {
  if (!deviation_data.is_object()) throw WellError("deviationData字段应该是一个字典");
  std::cout << "开始验证井斜数据...\n";

  {
    std::string well_type;
    Json total_depth = 0;
    bool readable = true;
    try {
      const Json document = load_json_data();
      well_type = well_type_of(document);
      if (document.contains("totalDepth_m")) total_depth = document["totalDepth_m"];
    } catch (const std::exception& error) {
      readable = false;
      std::cout << "⚠️ 读取井类型失败: " << error_text(error) << '\n';
    }
    if (readable && well_type == kStraightWell) {
      apply_straight_well_defaults(deviation_data, total_depth);
      std::cout << "✓ 直井模式：跳过数据验证\n";
      return true;
    }
  }

  if (is_missing_deviation_value(deviation_data, kKickoffKey)) {
    // The document's total depth is only needed when no real kickoff is given.
    Json total_depth;
    if (!deviation_data.contains(kRealKickoffKey)) {
      try {
        const Json document = load_json_data();
        if (document.is_object() && document.contains("totalDepth_m")) total_depth = document["totalDepth_m"];
      } catch (const std::exception&) {
      }
    }
    fill_missing_kickoff(deviation_data, total_depth);
  }
  if (!deviation_data.contains(kKickoffKey)) {
    throw WellError(std::string("井斜数据缺少必要字段: ") + kKickoffKey);
  }

  std::string well_type;
  try {
    well_type = read_well_type();
  } catch (const std::exception&) {
  }
  if (is_missing_deviation_value(deviation_data, kAngleKey)) {
    if (well_type == kHorizontalWell) {
      deviation_data[kAngleKey] = 90.0;
      std::cout << "✓ 水平井模式：deviationAngle_deg为null，自动设置为90度\n";
    } else if (well_type == kDeviatedWell) {
      deviation_data[kAngleKey] = 45.0;
      std::cout << "✓ 定向井模式：deviationAngle_deg为null，自动设置为45度\n";
    } else {
      deviation_data[kAngleKey] = 0.0;
      std::cout << "✓ 直井模式：deviationAngle_deg为null，设置为0度\n";
    }
  }
  double angle = deviation_number(deviation_data, kAngleKey);
  if (well_type == kDeviatedWell && angle <= 1.0) {
    std::cout << "✓ 定向井模式：检测到井斜角度≤1° (" << json_text(deviation_data[kAngleKey]) << "°)，按30°处理\n";
    deviation_data[kAngleKey] = 30.0;
    angle = 30.0;
  }
  if (!(0.0 <= angle && angle <= 90.0)) {
    throw WellError("井斜角度应在0-90度范围内，当前值: " + json_text(deviation_data[kAngleKey]) + "度");
  }
  if (well_type == kHorizontalWell && angle < 90.0) {
    std::cout << "⚠️ 水平井角度检查：当前角度为" << json_text(deviation_data[kAngleKey]) << "度，建议检查是否为90度\n";
  }

  // Kickoff, A and the vertical depth of A: any two give the third.
  const double theta = radians(angle);
  const double sin_theta = std::sin(theta);
  {
    const bool has_kickoff = !is_missing_deviation_value(deviation_data, kKickoffKey);
    const bool has_target_a = !is_missing_deviation_value(deviation_data, kTargetAKey);
    const bool has_vertical_a = !is_missing_deviation_value(deviation_data, kVerticalAKey);
    std::vector<std::string> tags;
    if (has_kickoff) tags.push_back("kickoff");
    if (has_target_a) tags.push_back("target_a");
    if (has_vertical_a) tags.push_back("target_a_vertical");
    if (tags.size() >= 2) std::cout << "✓ 检测到几何参数: " << quoted_name_list(tags) << '\n';
    if (tags.size() == 2) {
      if (!has_vertical_a) {
        if (theta != 0.0 && sin_theta != 0.0) {
          const double kickoff = deviation_number(deviation_data, kKickoffKey);
          const double radius = (deviation_number(deviation_data, kTargetAKey) - kickoff) / theta;
          const double vertical_a = radius * sin_theta + kickoff;
          deviation_data[kVerticalAKey] = vertical_a;
          std::cout << "✓ 根据几何关系计算A点垂深: " << format_fixed(vertical_a, 2) << "m\n";
        } else {
          std::cout << "⚠️ 井斜角度为0度，无法计算A点垂深\n";
        }
      } else if (!has_target_a) {
        if (theta != 0.0 && sin_theta != 0.0) {
          const double kickoff = deviation_number(deviation_data, kKickoffKey);
          const double radius = (deviation_number(deviation_data, kVerticalAKey) - kickoff) / sin_theta;
          const double target_a = radius * theta + kickoff;
          deviation_data[kTargetAKey] = target_a;
          std::cout << "✓ 根据几何关系计算A点深度: " << format_fixed(target_a, 2) << "m\n";
        } else {
          std::cout << "⚠️ 井斜角度为0度，无法计算A点深度\n";
        }
      } else {
        if (sin_theta != theta && sin_theta != 0.0) {
          const double target_a = deviation_number(deviation_data, kTargetAKey);
          const double vertical_a = deviation_number(deviation_data, kVerticalAKey);
          const double kickoff = (target_a * sin_theta - vertical_a * theta) / (sin_theta - theta);
          deviation_data[kKickoffKey] = kickoff;
          std::cout << "✓ 根据几何关系计算造斜点深度: " << format_fixed(kickoff, 2) << "m\n";
        } else {
          std::cout << "⚠️ 井斜角度为0度，无法计算造斜点深度\n";
        }
      }
    }
  }

  // A, B and the distance AB: any two give the third.
  {
    const bool has_a = !is_missing_deviation_value(deviation_data, kTargetAKey);
    const bool has_b = !is_missing_deviation_value(deviation_data, kTargetBKey);
    const bool has_ab = !is_missing_deviation_value(deviation_data, kDistanceABKey);
    std::vector<std::string> tags;
    if (has_a) tags.push_back("A");
    if (has_b) tags.push_back("B");
    if (has_ab) tags.push_back("AB");
    if (tags.size() < 2) {
      throw WellError("A点深度、B点深度和AB点距离中至少需要提供两个值，当前提供: " + quoted_name_list(tags));
    }
    if (has_a && has_b) {
      const double computed =
          std::fabs(deviation_number(deviation_data, kTargetBKey) - deviation_number(deviation_data, kTargetAKey));
      if (has_ab) {
        if (std::fabs(computed - deviation_number(deviation_data, kDistanceABKey)) > 0.001) {
          throw WellError("AB点距离数据不一致: 计算值=" + format_shortest(computed) +
                          "m, 提供值=" + json_text(deviation_data[kDistanceABKey]) + "m");
        }
      } else {
        deviation_data[kDistanceABKey] = computed;
        std::cout << "✓ 根据A点和B点深度计算AB点距离: " << format_shortest(computed) << "m\n";
      }
    } else if (has_a) {
      const double target_b =
          deviation_number(deviation_data, kTargetAKey) + deviation_number(deviation_data, kDistanceABKey);
      deviation_data[kTargetBKey] = target_b;
      std::cout << "✓ 根据A点深度和AB点距离计算B点深度: " << format_shortest(target_b) << "m\n";
    } else {
      const double target_a =
          deviation_number(deviation_data, kTargetBKey) - deviation_number(deviation_data, kDistanceABKey);
      deviation_data[kTargetAKey] = target_a;
      std::cout << "✓ 根据B点深度和AB点距离计算A点深度: " << format_shortest(target_a) << "m\n";
    }
  }

  const double kickoff = deviation_number(deviation_data, kKickoffKey);
  const double target_a = deviation_number(deviation_data, kTargetAKey);
  const double target_b = deviation_number(deviation_data, kTargetBKey);
  if (!(kickoff < target_a && target_a <= target_b)) {
    throw WellError("深度顺序错误: 造斜点(" + json_text(deviation_data[kKickoffKey]) + "m) < 目标点A(" +
                    json_text(deviation_data[kTargetAKey]) + "m) <= 目标点B(" +
                    json_text(deviation_data[kTargetBKey]) + "m)");
  }

  std::cout << "✓ 井斜数据验证通过\n";
  return true;
}

void DeviationDataExtractor::export_to_csv(const Json& deviation_data, const DepthScale& depth_scale,
                                           const std::string& output_path) const {
  std::cout << "计算映射深度...\n";
  const double target_a = deviation_number(deviation_data, kTargetAKey);
  const double target_b = deviation_number(deviation_data, kTargetBKey);
  const double angle = deviation_number(deviation_data, kAngleKey);
  double kickoff_cm = calculate_mapped_depth(deviation_number(deviation_data, kKickoffKey), depth_scale);
  const double target_a_cm = calculate_mapped_depth(target_a, depth_scale);
  const double target_b_cm = calculate_mapped_depth(target_b, depth_scale);
  const bool has_vertical_a = deviation_data.contains(kVerticalAKey);
  const bool has_real_kickoff = deviation_data.contains(kRealKickoffKey);
  std::optional<double> vertical_a_cm;
  if (has_vertical_a) {
    vertical_a_cm = calculate_mapped_depth(deviation_number(deviation_data, kVerticalAKey), depth_scale);
  }
  std::optional<double> real_kickoff_cm;
  if (has_real_kickoff) {
    real_kickoff_cm = calculate_mapped_depth(deviation_number(deviation_data, kRealKickoffKey), depth_scale);
  }

  const double theta = radians(angle);
  const double sin_theta = std::sin(theta);
  if (vertical_a_cm) {
    if (sin_theta != theta && sin_theta != 0.0) {
      kickoff_cm = (target_a_cm * sin_theta - *vertical_a_cm * theta) / (sin_theta - theta);
      std::cout << "✓ 根据几何关系计算造斜点映射深度: " << cm4(kickoff_cm) << "cm\n";
    } else {
      std::cout << "⚠️ 井斜角度为0度，无法使用几何关系计算\n";
    }
  } else if (theta != 0.0) {
    const double radius = (target_a_cm - kickoff_cm) / theta;
    vertical_a_cm = radius * sin_theta + kickoff_cm;
    std::cout << "✓ 根据几何关系计算A点垂深映射值: " << cm4(*vertical_a_cm) << "cm\n";
  }
  const double distance_ab_cm = std::fabs(target_b_cm - target_a_cm);
  std::cout << "✓ 映射深度计算完成\n";
  if (target_a == target_b) {
    std::cout << "  注意: 目标点A和目标点B深度相同(" << json_text(deviation_data[kTargetAKey]) << "m)，AB距离为0\n";
  }

  std::vector<CsvRow> rows;
  rows.push_back({kKickoffName, json_text(deviation_data[kKickoffKey]), "m", "开始造斜的井深位置",
                  format_rounded(kickoff_cm, 4), "cm"});
  rows.push_back({kAngleName, json_text(deviation_data[kAngleKey]), "deg", "井眼偏离垂直方向的角度",
                  json_text(deviation_data[kAngleKey]), "deg"});
  rows.push_back({kTargetAName, json_text(deviation_data[kTargetAKey]), "m", "第一个目标深度点",
                  format_rounded(target_a_cm, 4), "cm"});
  rows.push_back({kTargetBName, json_text(deviation_data[kTargetBKey]), "m", "第二个目标深度点",
                  format_rounded(target_b_cm, 4), "cm"});
  if (vertical_a_cm) {
    // Without a vertical depth in the document only its mapped value exists.
    const std::string metres = has_vertical_a ? json_text(deviation_data[kVerticalAKey]) : std::string();
    rows.push_back({kVerticalAName, metres, "m", "目标点A的垂直深度", format_rounded(*vertical_a_cm, 4), "cm"});
  }
  if (real_kickoff_cm) {
    rows.push_back({kRealKickoffName, json_text(deviation_data[kRealKickoffKey]), "m", "实际开始造斜的井深位置",
                    format_rounded(*real_kickoff_cm, 4), "cm"});
  }
  rows.push_back({kDistanceABName, format_shortest(std::fabs(target_b - target_a)), "m",
                  "目标点A到目标点B的距离（由targetPointB_m - targetPointA_m计算）", format_rounded(distance_ab_cm, 4),
                  "cm"});

  with_error_prefix("导出CSV文件失败: ", [&] {
    write_csv_file(output_path, {"参数名称", "数值", "单位", "说明", "映射值", "映射单位"}, rows);
  });
  std::cout << "✓ 井斜数据已成功导出到 " << output_path << '\n';
  std::cout << "  总共导出 " << rows.size() << " 个参数\n";
}

}  // namespace well
