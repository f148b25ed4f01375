#pragma once
// Shared pieces of the diagram layout and trajectory track tests: mapped
// tables written inline, a plotter set up as process() would leave it, and a
// working directory switch for the straight well's depth mapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/csv.h"
#include "report/markdown_report_generator.h"
#include "tests/test_support.h"
#include "well_structure_plot/stratigraphy_plotter.h"

namespace well::plot_testing {

using ::well::testing::console_of;

inline bool starts_with(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

inline PlotTable table_of(const std::vector<std::string>& lines) {
  return PlotTable(parse_csv_text(testing::csv_bytes(lines)));
}

inline const std::string kStratigraphyHeader =
    "序号,地层名称,顶部深度_m,底部深度_m,厚度_cm,映射厚度_cm,映射顶部_cm,映射底部_cm,备注";
inline const std::string kFluidHeader =
    "序号,顶部深度_cm,底部深度_cm,厚度_cm,孔隙压力_gcm3,泥浆密度窗口最小值_gcm3,泥浆密度窗口最大值_gcm3,映射顶部_cm,"
    "映射底部_cm,备注";
inline const std::string kHoleHeader =
    "序号,顶部深度_cm,底部深度_cm,长度_cm,直径_cm,备注_in,映射顶部_cm,映射底部_cm,映射直径_cm,备注";
inline const std::string kCasingHeader =
    "序号,顶部深度_cm,底部深度_cm,长度_cm,外径_cm,备注_in,映射顶部_cm,映射底部_cm,映射外径_cm,备注";

// Two layers, 0–1000 m on 0–4 cm and 1000–3000 m on 4–10 cm.
inline std::vector<std::string> two_layer_stratigraphy() {
  return {kStratigraphyHeader, "1,上层,0.0,1000.0,100000.0,4.0,0.0,4.0,x", "2,下层,1000.0,3000.0,200000.0,6.0,4.0,10.0,x"};
}

// The seven-row deviation parameter table; "null" where stage 2 gives no value.
inline PlotTable deviation_table(const std::string& k, const std::string& angle, const std::string& a_md,
                                 const std::string& b_md, const std::string& a_tvd, const std::string& k_real,
                                 const std::string& ab) {
  return table_of({
      "参数名称,数值_m,直接映射_cm,映射值_cm,单位,备注",
      "造斜点深度,null,null," + k + ",m,null",
      "井斜角度,null,null," + angle + ",deg,null",
      "目标点A深度,null,null," + a_md + ",m,null",
      "目标点B深度,null,null," + b_md + ",m,null",
      "A点垂深,null,null," + a_tvd + ",m,null",
      "真实造斜点深度,null,null," + k_real + ",m,null",
      "AB点距离,null,null," + ab + ",m,null",
  });
}

// A plotter as process() leaves it before drawing: well type, track width
// and flags set, no document (so no pilot hole guide line).
inline std::unique_ptr<StratigraphyPlotter> plotter_for(const std::string& well_type, bool drawn_horizontal = false) {
  std::unique_ptr<StratigraphyPlotter> plotter;
  console_of([&] { plotter = std::make_unique<StratigraphyPlotter>("s.csv", "f.csv", "d.csv", "h.csv", "c.csv",
                                                                   "/nonexistent/well_data.json"); });
  plotter->well_type = well_type;
  plotter->is_horizontal_well = drawn_horizontal;
  plotter->trajectory_width_cm = drawn_horizontal ? 12.0 : well_type == kDeviatedWell ? 9.0 : 6.0;
  return plotter;
}

// Runs with the working directory switched, where the diagram's depth
// mapping reads stratigraphy.csv; the old directory comes back afterwards.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& path) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingDirectory() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace well::plot_testing
