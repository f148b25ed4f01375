#include "report/trajectory_coordinate_summary.h"

#include <cmath>
#include <iostream>
#include <map>
#include <numbers>

#include "common/csv.h"
#include "common/number_format.h"

namespace well {
namespace {

std::string f4(double value) { return format_fixed(value, 4); }
std::string point_text(double x, double y) { return "(" + f4(x) + ", " + f4(y) + ")cm"; }

void compute(MarkdownReportGenerator& generator, const Json& well_data, const std::string& deviation_csv) {
  const CsvTable table = read_csv_file(deviation_csv);
  const std::size_t name_column = table.column("参数名称");
  table.column("映射值_cm");
  std::map<std::string, double> values;
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    if (const auto value = table.optional_number(row, "映射值_cm")) values[table.cell(row, name_column)] = *value;
  }
  const char* const required[] = {"造斜点深度", "井斜角度", "目标点A深度", "目标点B深度", "A点垂深"};
  for (const char* name : required) {
    if (!values.count(name)) {
      std::cout << "⚠️ 缺少必要的井眼轨迹参数，跳过坐标计算\n";
      return;
    }
  }
  std::string well_type = "straight well";
  if (const auto it = well_data.find("wellType"); it != well_data.end()) well_type = json_text(*it);
  if (well_type == "straight well") {
    std::cout << "✓ 直井模式：跳过坐标计算\n";
    return;
  }

  const double kickoff_y = values["造斜点深度"];
  double angle_deg = values["井斜角度"];
  const double a_md = values["目标点A深度"];
  const double b_md = values["目标点B深度"];
  const double a_tvd = values["A点垂深"];
  if (well_type == "deviated well" && angle_deg <= 1.0) {
    std::cout << "✓ 定向井模式：检测到井斜角度≤1° (" << format_shortest(angle_deg) << "°)，按30°处理\n";
    angle_deg = 30.0;
  }
  const double theta = angle_deg * std::numbers::pi / 180.0;

  double radius = 0.0;
  if (std::sin(theta) != 0.0) {
    radius = (a_tvd - kickoff_y) / std::sin(theta);
    generator.add_coordinate_calculation("辅助圆半径 R = (" + f4(a_tvd) + " - " + f4(kickoff_y) + ") / sin(" +
                                         format_shortest(angle_deg) + "°) = " + f4(radius) + "cm");
  } else {
    // The summary's own fallback uses this rounded constant, not pi.
    radius = (a_md - kickoff_y) / 3.1415;
    generator.add_coordinate_calculation("辅助圆半径 R = (" + f4(a_md) + " - " + f4(kickoff_y) + ") / π = " +
                                         f4(radius) + "cm");
  }

  const double center_x = kSummaryKickoffX_cm + radius;
  const double center_y = kickoff_y;
  generator.add_coordinate_calculation("辅助圆圆心坐标 = " + point_text(center_x, center_y));

  const double a_x = center_x + radius * std::cos(std::numbers::pi - theta);
  const double a_y = center_y + radius * std::sin(std::numbers::pi - theta);
  generator.add_coordinate_calculation("A点坐标 = " + point_text(a_x, a_y));

  const double length = std::abs(b_md - a_md);
  const double b_x = a_x + length * std::sin(theta);
  const double b_y = a_y + length * std::cos(theta);
  generator.add_coordinate_calculation("B点坐标 = " + point_text(b_x, b_y));

  const double v_x = (a_x + b_x) / 2.0;
  const double v_y = b_y + 0.5;
  generator.add_coordinate_calculation("虚拟点坐标: " + point_text(v_x, v_y));
  generator.add_coordinate_calculation("造斜点坐标 = " + point_text(kSummaryKickoffX_cm, kickoff_y));

  generator.set_plotting_details({
      {"b_point", point_text(b_x, b_y)},
      {"a_point", point_text(a_x, a_y)},
      {"kickoff_point", point_text(kSummaryKickoffX_cm, kickoff_y)},
      {"auxiliary_radius", f4(radius) + "cm"},
      {"auxiliary_center", point_text(center_x, center_y)},
      {"virtual_point", point_text(v_x, v_y)},
  });
  std::cout << "✓ 坐标计算完成并添加到报告中\n";
}

}  // namespace

void calculate_and_add_coordinates(MarkdownReportGenerator& generator, const Json& well_data,
                                   const std::string& deviation_csv) {
  try {
    compute(generator, well_data, deviation_csv);
  } catch (const std::exception& error) {
    std::cout << "⚠️ 坐标计算失败: " << error_text(error) << '\n';
  }
}

}  // namespace well
