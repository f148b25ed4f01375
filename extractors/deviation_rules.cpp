#include "extractors/deviation_rules.h"

#include <cmath>

#include "common/errors.h"
#include "common/number_format.h"
#include "model/trajectory_geometry.h"
#include "model/well_type.h"
#include "extractors/deviation_defaults.h"

namespace well {
namespace {

namespace parameter = deviation;
const std::string kNull = "null";

std::string cm4(double value) { return format_fixed(value, 4); }

// `wellType` as the rules compare it. Throws WellError when it cannot be read.
std::string well_type_of(const Json& document) {
  if (!document.is_object()) throw WellError("井数据文档的顶层不是JSON对象");
  const auto it = document.find("wellType");
  if (it == document.end()) return "";
  if (!it->is_string()) throw WellError("wellType 字段不是文本: " + json_text(*it));
  return normalized_well_type(it->get<std::string>());
}

bool is_parameter_name(const std::string& name) {
  for (const auto& p : parameter::kAll) {
    if (name == p.name) return true;
  }
  return false;
}

std::optional<double> mapped_value(const DirectMappings& direct, const DeviationParameter& p) {
  const auto it = direct.find(p.name);
  return it == direct.end() ? std::nullopt : std::optional<double>(it->second);
}

bool has_deviation_value(const Json& deviation_data, const DeviationParameter& p) {
  return !is_missing_deviation_value(deviation_data, p.key);
}

}  // namespace

WellFacts well_facts(const Json& document) {
  WellFacts facts;
  if (document.is_object()) {
    if (const auto it = document.find("totalDepth_m"); it != document.end()) facts.total_depth = *it;
  }
  try {
    facts.well_type = well_type_of(document);
  } catch (const std::exception& error) {
    facts.well_type_failure = error_text(error);
  }
  return facts;
}

const AngleDefault& angle_default(const std::string& well_type) {
  static const AngleDefault kHorizontal{90.0, "90", "水平井", "自动设置为"};
  static const AngleDefault kDeviated{45.0, "45", "定向井", "自动设置为"};
  static const AngleDefault kOther{0.0, "0", "直井", "设置为"};
  if (well_type == kHorizontalWell) return kHorizontal;
  if (well_type == kDeviatedWell) return kDeviated;
  return kOther;
}

// ---------------------------------------------------------------- stage 1

std::vector<CsvRow> raw_deviation_rows(const Json& deviation_data) {
  std::vector<CsvRow> rows;
  for (const auto& p : parameter::kAll) {
    if (is_missing_deviation_value(deviation_data, p.key)) continue;
    rows.push_back({p.name, json_text(deviation_data.at(p.key)), p.unit});
  }
  return rows;
}

// ---------------------------------------------------------------- stage 2

RawDeviationValues raw_deviation_values(const CsvTable& raw_table) {
  RawDeviationValues values;
  const std::size_t name_column = raw_table.column(column::kParameterName);
  const std::size_t value_column = raw_table.column(column::kValue);
  for (std::size_t row = 0; row < raw_table.rows.size(); ++row) {
    const std::string& name = raw_table.cell(row, name_column);
    if (!is_parameter_name(name)) continue;
    const std::string& text = raw_table.cell(row, value_column);
    if (text.empty()) {
      values[name] = std::nullopt;
      continue;
    }
    const auto number = parse_number(text);
    if (!number) throw WellError(name + "的数值不是数字: '" + text + "'");
    values[name] = *number;
  }
  return values;
}

std::optional<double> raw_value(const RawDeviationValues& values, const DeviationParameter& p) {
  const auto it = values.find(p.name);
  return it == values.end() ? std::nullopt : it->second;
}

MappedAngle choose_mapped_angle(std::optional<double> raw_angle_deg, const WellFacts& facts) {
  MappedAngle angle;
  angle.raw_deg = raw_angle_deg;
  if (raw_angle_deg) {
    angle.angle_deg = *raw_angle_deg;
  } else if (!facts.well_type) {
    angle.lines.push_back("⚠️ 读取井类型失败: " + facts.well_type_failure + "，井斜角度默认为0度");
    angle.note = "原始数据缺失，使用默认值";
  } else {
    const AngleDefault& fallback = angle_default(*facts.well_type);
    angle.angle_deg = fallback.angle_deg;
    angle.lines.push_back(std::string("✓ ") + fallback.well_label + "模式：井斜角度缺失，自动设置为" +
                          fallback.degrees_text + "度");
    angle.note = std::string("原始数据缺失，") + fallback.well_label + "默认设置为" + fallback.degrees_text + "°";
  }

  const bool small_angle = facts.well_type && small_angle_rule_applies(*facts.well_type, angle.angle_deg);
  if (small_angle) {
    angle.lines.push_back("✓ 定向井模式：检测到井斜角度≤1° (" + format_shortest(angle.angle_deg) + "°)，按30°处理");
    angle.angle_deg = kSmallAngleDrawn_deg;
  }
  if (raw_angle_deg) {
    angle.note = small_angle ? "原始角度" + format_shortest(*raw_angle_deg) + "°≤1°，定向井按30°处理"
                             : std::string("角度值不作单位转换");
  }
  return angle;
}

std::string direct_mapping_line(const DeviationParameter& p, double value_m, double mapped_cm) {
  return std::string("  ✓ ") + p.name + "直接映射: " + format_shortest(value_m) + "m → " + cm4(mapped_cm) + "cm";
}

MappedBuildUp complete_mapped_build_up(const DirectMappings& direct, double angle_deg) {
  MappedBuildUp b;
  b.kickoff_cm = mapped_value(direct, parameter::kKickoff);
  b.target_a_cm = mapped_value(direct, parameter::kTargetA);
  b.a_vertical_cm = mapped_value(direct, parameter::kVerticalDepthA);
  const std::optional<double> target_b_cm = mapped_value(direct, parameter::kTargetB);

  const double theta = degrees_to_radians(angle_deg);
  const std::string angle_text = format_shortest(angle_deg);
  const std::string theta_text = format_fixed(theta, 6);
  if (!b.kickoff_cm && b.target_a_cm && b.a_vertical_cm && kickoff_follows_from_target_a(theta)) {
    b.kickoff_cm = kickoff_from_target_a(*b.target_a_cm, *b.a_vertical_cm, theta);
    b.kickoff_completed = true;
    b.lines.push_back("  ✓ 通过几何关系计算造斜点映射值: " + cm4(*b.kickoff_cm) + "cm");
    b.lines.push_back("    公式: (" + cm4(*b.target_a_cm) + " * sin(" + angle_text + "°) - " + cm4(*b.a_vertical_cm) +
                      " * " + theta_text + ") / (sin(" + angle_text + "°) - " + theta_text + ")");
  }
  if (!b.target_a_cm && b.kickoff_cm && b.a_vertical_cm && arc_follows_from_kickoff(theta)) {
    const BuildUpCompletion a = target_a_from_kickoff(*b.kickoff_cm, *b.a_vertical_cm, theta);
    b.target_a_cm = a.value;
    b.target_a_completed = true;
    b.lines.push_back("  ✓ 通过几何关系计算目标点A映射值: " + cm4(a.value) + "cm");
    b.lines.push_back("    R = (" + cm4(*b.a_vertical_cm) + " - " + cm4(*b.kickoff_cm) + ") / sin(" + angle_text +
                      "°) = " + cm4(a.radius));
    b.lines.push_back("    A点深度 = " + cm4(a.radius) + " * " + theta_text + " + " + cm4(*b.kickoff_cm));
  }
  if (!b.a_vertical_cm && b.kickoff_cm && b.target_a_cm && arc_follows_from_kickoff(theta)) {
    const BuildUpCompletion v = a_vertical_depth_from_kickoff(*b.kickoff_cm, *b.target_a_cm, theta);
    b.a_vertical_cm = v.value;
    b.a_vertical_completed = true;
    b.lines.push_back("  ✓ 通过几何关系计算A点垂深映射值: " + cm4(v.value) + "cm");
    b.lines.push_back("    R = (" + cm4(*b.target_a_cm) + " - " + cm4(*b.kickoff_cm) + ") / " + theta_text + " = " +
                      cm4(v.radius));
    b.lines.push_back("    A点垂深 = " + cm4(v.radius) + " * sin(" + angle_text + "°) + " + cm4(*b.kickoff_cm));
  }
  if (b.target_a_cm && target_b_cm) {
    b.distance_ab_cm = std::fabs(*target_b_cm - *b.target_a_cm);
    b.lines.push_back("  ✓ 计算AB点距离映射值: " + cm4(*b.distance_ab_cm) + "cm");
    b.lines.push_back("    AB距离 = |" + cm4(*target_b_cm) + " - " + cm4(*b.target_a_cm) + "|");
  }
  return b;
}

namespace {

// A depth row: mapped directly when the raw table lists the parameter, else
// the completed value with its note, else nothing.
CsvRow depth_row(const RawDeviationValues& raw, const DirectMappings& direct, const DeviationParameter& p,
                 const std::optional<double>& completed, const char* completion_note) {
  if (raw.count(p.name)) {
    const std::optional<double> value = raw_value(raw, p);
    if (!value) throw WellError(std::string("原始数据中") + p.name + "的数值为空，无法映射");
    const std::string mapped = format_rounded(direct.at(p.name), 4);
    return {p.name, format_shortest(*value), mapped, mapped, p.unit, "由地层映射"};
  }
  if (completed) return {p.name, kNull, kNull, format_rounded(*completed, 4), p.unit, completion_note};
  return {p.name, kNull, kNull, kNull, p.unit, kNull};
}

CsvRow angle_row(const MappedAngle& angle) {
  const std::string value = format_shortest(angle.angle_deg);
  const DeviationParameter& p = parameter::kAngle;
  if (angle.raw_deg) return {p.name, value, value, value, p.unit, angle.note};
  return {p.name, kNull, kNull, value, p.unit, angle.note};
}

// A distance from the document is scaled by the mapped-to-true ratio of the
// deepest given target; one the document leaves out is the mapped difference.
CsvRow distance_row(const RawDeviationValues& raw, const DirectMappings& direct, const MappedBuildUp& build_up,
                    ConsoleLines& lines) {
  const DeviationParameter& p = parameter::kDistanceAB;
  const std::optional<double> distance_m = raw_value(raw, p);
  if (!distance_m) {
    if (build_up.distance_ab_cm) {
      return {p.name, kNull, kNull, format_rounded(*build_up.distance_ab_cm, 4), p.unit,
              "由目标点B映射值 - 目标点A映射值计算得到"};
    }
    return {p.name, kNull, kNull, kNull, p.unit, kNull};
  }
  const std::optional<double> target_b_m = raw_value(raw, parameter::kTargetB);
  const std::optional<double> target_b_cm = mapped_value(direct, parameter::kTargetB);
  const std::optional<double> target_a_m = raw_value(raw, parameter::kTargetA);
  const std::optional<double>& target_a_cm = build_up.target_a_cm;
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
  if (!ratio) return {p.name, format_shortest(*distance_m), kNull, kNull, p.unit, "原始数据存在但无法计算映射比例"};
  const double mapped = *distance_m * *ratio;
  lines.push_back("  ✓ AB距离按比例映射: " + format_shortest(*distance_m) + "m * " + format_fixed(*ratio, 6) + " = " +
                  cm4(mapped) + "cm");
  const std::string mapped_text = format_rounded(mapped, 4);
  return {p.name, format_shortest(*distance_m), mapped_text, mapped_text, p.unit, "按" + source + "的比例映射"};
}

std::optional<double> if_completed(bool completed, const std::optional<double>& value) {
  return completed ? value : std::nullopt;
}

}  // namespace

MappedDeviationRows mapped_deviation_rows(const RawDeviationValues& raw, const DirectMappings& direct,
                                          const MappedBuildUp& build_up, const MappedAngle& angle) {
  MappedDeviationRows table;
  auto& rows = table.rows;
  rows.push_back(depth_row(raw, direct, parameter::kKickoff, if_completed(build_up.kickoff_completed, build_up.kickoff_cm),
                           "通过几何关系计算（使用直接映射后的A点深度和A点垂深）"));
  rows.push_back(angle_row(angle));
  rows.push_back(depth_row(raw, direct, parameter::kTargetA,
                           if_completed(build_up.target_a_completed, build_up.target_a_cm),
                           "通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点垂深）"));
  rows.push_back(depth_row(raw, direct, parameter::kTargetB, std::nullopt, ""));
  rows.push_back(depth_row(raw, direct, parameter::kVerticalDepthA,
                           if_completed(build_up.a_vertical_completed, build_up.a_vertical_cm),
                           "通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点深度）"));
  rows.push_back(depth_row(raw, direct, parameter::kRealKickoff, std::nullopt, ""));
  rows.push_back(distance_row(raw, direct, build_up, table.lines));
  return table;
}

// ---------------------------------------------------------------- single pass

double deviation_number(const Json& deviation_data, const std::string& key) {
  if (is_missing_deviation_value(deviation_data, key)) throw WellError("井斜数据字段 " + key + " 缺少数值");
  const Json& value = deviation_data.at(key);
  if (!value.is_number()) throw WellError("井斜数据字段 " + key + " 的值不是数字: " + json_text(value));
  return value.get<double>();
}

DeviationUpdate with_missing_angle_defaulted(Json deviation_data, const std::string& well_type) {
  DeviationUpdate update;
  if (is_missing_deviation_value(deviation_data, parameter::kAngle.key)) {
    const AngleDefault& fallback = angle_default(well_type);
    deviation_data[parameter::kAngle.key] = fallback.angle_deg;
    update.lines.push_back(std::string("✓ ") + fallback.well_label + "模式：deviationAngle_deg为null，" +
                           fallback.null_angle_wording + fallback.degrees_text + "度");
  }
  update.deviation_data = std::move(deviation_data);
  return update;
}

DeviationUpdate with_angle_checked(Json deviation_data, const std::string& well_type) {
  const char* key = parameter::kAngle.key;
  double angle = deviation_number(deviation_data, key);
  const std::string given = json_text(deviation_data[key]);
  const bool small_angle = small_angle_rule_applies(well_type, angle);
  if (small_angle) {
    deviation_data[key] = kSmallAngleDrawn_deg;
    angle = kSmallAngleDrawn_deg;
  }
  if (!(0.0 <= angle && angle <= 90.0)) {
    throw WellError("井斜角度应在0-90度范围内，当前值: " + json_text(deviation_data[key]) + "度");
  }
  DeviationUpdate update;
  if (small_angle) update.lines.push_back("✓ 定向井模式：检测到井斜角度≤1° (" + given + "°)，按30°处理");
  if (well_type == kHorizontalWell && angle < 90.0) {
    update.lines.push_back("⚠️ 水平井角度检查：当前角度为" + json_text(deviation_data[key]) + "度，建议检查是否为90度");
  }
  update.deviation_data = std::move(deviation_data);
  return update;
}

namespace {

// Tags of the build-up values given: kickoff, A and A's vertical depth.
std::vector<std::string> build_up_tags(const Json& deviation_data) {
  std::vector<std::string> tags;
  if (has_deviation_value(deviation_data, parameter::kKickoff)) tags.push_back("kickoff");
  if (has_deviation_value(deviation_data, parameter::kTargetA)) tags.push_back("target_a");
  if (has_deviation_value(deviation_data, parameter::kVerticalDepthA)) tags.push_back("target_a_vertical");
  return tags;
}

}  // namespace

std::optional<std::string> geometry_parameters_line(const Json& deviation_data) {
  const auto tags = build_up_tags(deviation_data);
  if (tags.size() < 2) return std::nullopt;
  return "✓ 检测到几何参数: " + quoted_name_list(tags);
}

DeviationUpdate with_build_up_completed(Json deviation_data) {
  DeviationUpdate update;
  if (build_up_tags(deviation_data).size() == 2) {
    const auto number = [&](const DeviationParameter& p) { return deviation_number(deviation_data, p.key); };
    const double theta = degrees_to_radians(number(parameter::kAngle));
    if (!has_deviation_value(deviation_data, parameter::kVerticalDepthA)) {
      if (arc_follows_from_kickoff(theta)) {
        const double kickoff = number(parameter::kKickoff);
        const double vertical_a = a_vertical_depth_from_kickoff(kickoff, number(parameter::kTargetA), theta).value;
        deviation_data[parameter::kVerticalDepthA.key] = vertical_a;
        update.lines.push_back("✓ 根据几何关系计算A点垂深: " + format_fixed(vertical_a, 2) + "m");
      } else {
        update.lines.push_back("⚠️ 井斜角度为0度，无法计算A点垂深");
      }
    } else if (!has_deviation_value(deviation_data, parameter::kTargetA)) {
      if (arc_follows_from_kickoff(theta)) {
        const double kickoff = number(parameter::kKickoff);
        const double target_a = target_a_from_kickoff(kickoff, number(parameter::kVerticalDepthA), theta).value;
        deviation_data[parameter::kTargetA.key] = target_a;
        update.lines.push_back("✓ 根据几何关系计算A点深度: " + format_fixed(target_a, 2) + "m");
      } else {
        update.lines.push_back("⚠️ 井斜角度为0度，无法计算A点深度");
      }
    } else if (kickoff_follows_from_target_a(theta)) {
      const double target_a = number(parameter::kTargetA);
      const double kickoff = kickoff_from_target_a(target_a, number(parameter::kVerticalDepthA), theta);
      deviation_data[parameter::kKickoff.key] = kickoff;
      update.lines.push_back("✓ 根据几何关系计算造斜点深度: " + format_fixed(kickoff, 2) + "m");
    } else {
      update.lines.push_back("⚠️ 井斜角度为0度，无法计算造斜点深度");
    }
  }
  update.deviation_data = std::move(deviation_data);
  return update;
}

DeviationUpdate with_targets_completed(Json deviation_data) {
  const auto number = [&](const DeviationParameter& p) { return deviation_number(deviation_data, p.key); };
  const bool has_a = has_deviation_value(deviation_data, parameter::kTargetA);
  const bool has_b = has_deviation_value(deviation_data, parameter::kTargetB);
  const bool has_ab = has_deviation_value(deviation_data, parameter::kDistanceAB);
  std::vector<std::string> tags;
  if (has_a) tags.push_back("A");
  if (has_b) tags.push_back("B");
  if (has_ab) tags.push_back("AB");
  if (tags.size() < 2) {
    throw WellError("A点深度、B点深度和AB点距离中至少需要提供两个值，当前提供: " + quoted_name_list(tags));
  }
  DeviationUpdate update;
  if (has_a && has_b) {
    const double computed = std::fabs(number(parameter::kTargetB) - number(parameter::kTargetA));
    if (has_ab) {
      if (std::fabs(computed - number(parameter::kDistanceAB)) > 0.001) {
        throw WellError("AB点距离数据不一致: 计算值=" + format_shortest(computed) +
                        "m, 提供值=" + json_text(deviation_data[parameter::kDistanceAB.key]) + "m");
      }
    } else {
      deviation_data[parameter::kDistanceAB.key] = computed;
      update.lines.push_back("✓ 根据A点和B点深度计算AB点距离: " + format_shortest(computed) + "m");
    }
  } else if (has_a) {
    const double target_b = number(parameter::kTargetA) + number(parameter::kDistanceAB);
    deviation_data[parameter::kTargetB.key] = target_b;
    update.lines.push_back("✓ 根据A点深度和AB点距离计算B点深度: " + format_shortest(target_b) + "m");
  } else {
    const double target_a = number(parameter::kTargetB) - number(parameter::kDistanceAB);
    deviation_data[parameter::kTargetA.key] = target_a;
    update.lines.push_back("✓ 根据B点深度和AB点距离计算A点深度: " + format_shortest(target_a) + "m");
  }
  update.deviation_data = std::move(deviation_data);
  return update;
}

void require_depth_order(const Json& deviation_data) {
  const double kickoff = deviation_number(deviation_data, parameter::kKickoff.key);
  const double target_a = deviation_number(deviation_data, parameter::kTargetA.key);
  const double target_b = deviation_number(deviation_data, parameter::kTargetB.key);
  if (!(kickoff < target_a && target_a <= target_b)) {
    throw WellError("深度顺序错误: 造斜点(" + json_text(deviation_data.at(parameter::kKickoff.key)) + "m) < 目标点A(" +
                    json_text(deviation_data.at(parameter::kTargetA.key)) + "m) <= 目标点B(" +
                    json_text(deviation_data.at(parameter::kTargetB.key)) + "m)");
  }
}

namespace {

// The single pass's values, read and mapped in this order; throws WellError
// for a value that is no number and passes the depth scale's errors on.
struct SinglePassValues {
  double target_a_m = 0.0;
  double target_b_m = 0.0;
  double angle_deg = 0.0;
  double kickoff_cm = 0.0;
  double target_a_cm = 0.0;
  double target_b_cm = 0.0;
  std::optional<double> a_vertical_cm;  // present when the document has the key
  std::optional<double> real_kickoff_cm;
};

SinglePassValues single_pass_values(const Json& deviation_data, const DepthScale& scale) {
  const auto number = [&](const DeviationParameter& p) { return deviation_number(deviation_data, p.key); };
  const auto mapped = [&](double depth_m) { return DepthMappingMixin::calculate_mapped_depth(depth_m, scale); };
  SinglePassValues v;
  v.target_a_m = number(parameter::kTargetA);
  v.target_b_m = number(parameter::kTargetB);
  v.angle_deg = number(parameter::kAngle);
  v.kickoff_cm = mapped(number(parameter::kKickoff));
  v.target_a_cm = mapped(v.target_a_m);
  v.target_b_cm = mapped(v.target_b_m);
  if (deviation_data.contains(parameter::kVerticalDepthA.key)) {
    v.a_vertical_cm = mapped(number(parameter::kVerticalDepthA));
  }
  if (deviation_data.contains(parameter::kRealKickoff.key)) {
    v.real_kickoff_cm = mapped(number(parameter::kRealKickoff));
  }
  return v;
}

CsvRow single_pass_row(const DeviationParameter& p, const std::string& metres, const char* explanation,
                       double mapped_cm) {
  return {p.name, metres, "m", explanation, format_rounded(mapped_cm, 4), "cm"};
}

}  // namespace

SinglePassRows single_pass_deviation_rows(const Json& deviation_data, const DepthScale& scale) {
  SinglePassValues v = single_pass_values(deviation_data, scale);
  const auto text = [&](const DeviationParameter& p) { return json_text(deviation_data.at(p.key)); };

  SinglePassRows table;
  const double theta = degrees_to_radians(v.angle_deg);
  if (v.a_vertical_cm) {
    if (kickoff_follows_from_target_a(theta)) {
      v.kickoff_cm = kickoff_from_target_a(v.target_a_cm, *v.a_vertical_cm, theta);
      table.lines.push_back("✓ 根据几何关系计算造斜点映射深度: " + cm4(v.kickoff_cm) + "cm");
    } else {
      table.lines.push_back("⚠️ 井斜角度为0度，无法使用几何关系计算");
    }
  } else if (arc_follows_from_kickoff(theta)) {
    v.a_vertical_cm = a_vertical_depth_from_kickoff(v.kickoff_cm, v.target_a_cm, theta).value;
    table.lines.push_back("✓ 根据几何关系计算A点垂深映射值: " + cm4(*v.a_vertical_cm) + "cm");
  }
  table.lines.push_back("✓ 映射深度计算完成");
  if (v.target_a_m == v.target_b_m) {
    table.lines.push_back("  注意: 目标点A和目标点B深度相同(" + text(parameter::kTargetA) + "m)，AB距离为0");
  }

  auto& rows = table.rows;
  rows.push_back(single_pass_row(parameter::kKickoff, text(parameter::kKickoff), "开始造斜的井深位置", v.kickoff_cm));
  rows.push_back({parameter::kAngle.name, text(parameter::kAngle), "deg", "井眼偏离垂直方向的角度",
                  text(parameter::kAngle), "deg"});
  rows.push_back(single_pass_row(parameter::kTargetA, text(parameter::kTargetA), "第一个目标深度点", v.target_a_cm));
  rows.push_back(single_pass_row(parameter::kTargetB, text(parameter::kTargetB), "第二个目标深度点", v.target_b_cm));
  if (v.a_vertical_cm) {
    // Without a vertical depth in the document only its mapped value exists.
    const bool given = deviation_data.contains(parameter::kVerticalDepthA.key);
    rows.push_back(single_pass_row(parameter::kVerticalDepthA, given ? text(parameter::kVerticalDepthA) : "",
                                   "目标点A的垂直深度", *v.a_vertical_cm));
  }
  if (v.real_kickoff_cm) {
    rows.push_back(single_pass_row(parameter::kRealKickoff, text(parameter::kRealKickoff), "实际开始造斜的井深位置",
                                   *v.real_kickoff_cm));
  }
  rows.push_back(single_pass_row(parameter::kDistanceAB, format_shortest(std::fabs(v.target_b_m - v.target_a_m)),
                                 "目标点A到目标点B的距离（由targetPointB_m - targetPointA_m计算）",
                                 std::fabs(v.target_b_cm - v.target_a_cm)));
  return table;
}

}  // namespace well
