// The main command run for real on a deviated well: both deviation tables,
// byte for byte, and the deviation steps of the console log.
#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace well {
namespace {

using testing::csv_bytes;
using testing::ScratchDir;
using testing::header_line;

// A deviated well whose angle of 0.5° is drawn at 30°, whose vertical depth
// of A is left out (the text NULL) and completed on the mapped side, and
// whose given distance AB is scaled by the ratio of B.
TEST(DeviationEndToEnd, RawAndMappedDeviationTables) {
  ScratchDir dir;
  dir.copy_fixture("deviation_well.json", "well_data.json");
  const auto result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  // Drawn, but 0.5° drawn at 30° is an error of the document.
  EXPECT_EQ(result.exit_status, 3) << result.out << result.err;

  EXPECT_EQ(dir.read(tables::kDeviationRaw.file),
            csv_bytes({header_line(tables::kDeviationRaw), "造斜点深度,800,m", "井斜角度,0.5,deg", "目标点A深度,1200,m",
                       "目标点B深度,2500,m", "真实造斜点深度,700,m", "AB点距离,1300,m"}));
  EXPECT_EQ(dir.read(tables::kDeviation.file),
            csv_bytes({header_line(tables::kDeviation), "造斜点深度,800.0,2.6666,2.6666,m,由地层映射",
                       "井斜角度,30.0,30.0,30.0,deg,原始角度0.5°≤1°，定向井按30°处理",
                       "目标点A深度,1200.0,4.0,4.0,m,由地层映射", "目标点B深度,2500.0,8.3334,8.3334,m,由地层映射",
                       "A点垂深,null,null,3.9399,m,通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点深度）",
                       "真实造斜点深度,700.0,2.3333,2.3333,m,由地层映射",
                       "AB点距离,1300.0,4.3333,4.3333,m,按目标点B (映射值8.3334cm / 原始值2500.0m)的比例映射"}));

  const auto lines = testing::split_lines(result.out);
  std::size_t at = 0;
  for (const std::string expected :
       {"提取井眼轨迹原始数据...", "【第一步】提取原始井斜数据: well_data.json", "  总共导出 6 个参数",
        "✅ 井眼轨迹原始数据提取: 文件生成成功", "映射井眼轨迹数据...",
        "【第二步】映射井斜数据: deviationData_raw.csv -> deviationData.csv",
        "✓ 定向井模式：检测到井斜角度≤1° (0.5°)，按30°处理", "  ✓ 通过几何关系计算A点垂深映射值: 3.9399cm",
        "  ✓ AB距离按比例映射: 1300.0m * 0.003333 = 4.3333cm", "  总共导出 7 个参数",
        "✅ 井眼轨迹数据映射: 文件生成成功"}) {
    while (at < lines.size() && lines[at] != expected) ++at;
    ASSERT_LT(at, lines.size()) << "missing (or out of order): " << expected << "\n--- console ---\n" << result.out;
  }
}

}  // namespace
}  // namespace well
