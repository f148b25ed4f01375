// The main command run for real on a well with drilling fluid, hole and
// casing data: the six tables those data sets produce, byte for byte.
#include <gtest/gtest.h>

#include "common/json_document.h"
#include "tests/test_support.h"

namespace well {
namespace {

using testing::csv_bytes;
using testing::ScratchDir;
using testing::expect_lines_in_order;
using testing::header_line;


const char kCasingMapped1[] =
    R"(1,0.0,50000.0,50000.0,33.97,"表层套管, 水泥返至地面",0.0,1.6666,1.6985,由地层0.0m-500.0m映射，外径缩放比例1:20)";

TEST(DataSetsEndToEnd, DrillingFluidHoleAndCasingTables) {
  ScratchDir dir;
  dir.copy_fixture("data_sets_well.json", "well_data.json");
  // Run without arguments, the pipeline picks up well_data.json from the working directory, which
  // is why the fixture is copied under that name.
  const auto result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;

  EXPECT_EQ(dir.read(tables::kDrillingFluidRaw.file),
            csv_bytes({header_line(tables::kDrillingFluidRaw),
                       "1,0,1200,1,1.1,1.25", "2,1200,3000,1.15,1.2,1.35"}));
  // Neighbouring rows share their boundary: 1200 m is drawn at 4.0 both as the end of the first
  // row and as the start of the second, so no gap opens between them.
  EXPECT_EQ(dir.read(tables::kDrillingFluid.file),
            csv_bytes({header_line(tables::kDrillingFluid),
                       "1,0.0,120000.0,120000.0,1.0,1.1,1.25,0.0,4.0,由地层0.0m-1200.0m映射",
                       "2,120000.0,300000.0,180000.0,1.15,1.2,1.35,4.0,10.2067,由地层1200.0m-3000.0m映射"}));
  EXPECT_EQ(dir.read(tables::kHoleSectionsRaw.file),
            csv_bytes({header_line(tables::kHoleSectionsRaw), "1,0,500,444.5,一开 Φ444.5mm",
                       "2,500,3000,311.2,二开 Φ311.2mm"}));
  // The hole's 500 m lands on 1.6666, the same as the casing's in kCasingMapped1, because depths
  // mean the same place in either table. Diameters follow the 1:20 scale: 444.5 mm is 44.45 cm,
  // and 44.45 / 20 = 2.2225.
  EXPECT_EQ(
      dir.read(tables::kHoleSections.file),
      csv_bytes({header_line(tables::kHoleSections),
                 "1,0.0,50000.0,50000.0,44.45,一开 Φ444.5mm,0.0,1.6666,2.2225,由地层0.0m-500.0m映射，直径缩放比例1:20",
                 "2,50000.0,300000.0,250000.0,31.12,二开 Φ311.2mm,1.6666,10.2067,1.556,"
                 "由地层500.0m-3000.0m映射，直径缩放比例1:20"}));
  EXPECT_EQ(dir.read(tables::kCasingSectionsRaw.file),
            csv_bytes({header_line(tables::kCasingSectionsRaw), R"(1,0,500,339.7,"表层套管, 水泥返至地面")",
                       "2,0,2990,244.5,技术套管"}));
  // Casings are nested, not stacked: both start at 0.0 and only their lower ends differ.
  EXPECT_EQ(
      dir.read(tables::kCasingSections.file),
      csv_bytes({header_line(tables::kCasingSections),
                 kCasingMapped1,
                 "2,0.0,299000.0,299000.0,24.45,技术套管,0.0,9.9667,1.2225,由地层0.0m-2990.0m映射，外径缩放比例1:20"}));

  // The three raw tables are extracted before the mapping starts, since each mapping step reads
  // the raw file of its own data set.
  expect_lines_in_order(
      result.out,
      {"提取钻井液原始数据...", "【第一步】提取原始钻井液数据: well_data.json", "✅ 钻井液原始数据提取: 文件生成成功",
       "✅ 井筒段原始数据提取: 文件生成成功", "✅ 套管段原始数据提取: 文件生成成功", "映射钻井液数据...",
       "【第二步】映射钻井液数据: drilling_fluid_pressure_raw.csv -> drilling_fluid_pressure.csv",
       "✅ 钻井液数据映射: 文件生成成功", "✅ 井筒段数据映射: 文件生成成功", "✅ 套管段数据映射: 文件生成成功"});
}

// A broken data set fails alone: its failure is logged, the others are written.
TEST(DataSetsEndToEnd, BrokenDataSetsFailAloneAndTheRunCompletes) {
  // Two kinds of damage in one document: a whole block is removed, and the hole sections become a
  // text where a list is expected. The casing sections stay intact.
  Json document = Json::parse(testing::read_file(testing::fixture_path("data_sets_well.json")));
  document.erase("drillingFluidAndPressure");
  document["wellboreStructure"]["holeSections"] = "none";
  ScratchDir dir;
  dir.write("well_data.json", document.dump(2));
  const auto result = testing::run_command(testing::kPipelineExe, {}, dir.path());
  // The run completes; the hole data the document gives are lost, so there is no diagram.
  EXPECT_EQ(result.exit_status, 1) << result.out << result.err;

  // A failed extraction leaves no raw file, so the matching mapping step is skipped with a
  // warning, not reported as a second error. Casing passes through both steps.
  expect_lines_in_order(result.out,
                        {"❌ 钻井液原始数据提取: JSON数据中缺少 'drillingFluidAndPressure' 字段",
                         "❌ 井筒段原始数据提取: holeSections字段应该是一个列表", "✅ 套管段原始数据提取: 文件生成成功",
                         "⚠️ 原始文件 drilling_fluid_pressure_raw.csv 不存在，跳过钻井液数据映射",
                         "⚠️ 原始文件 hole_sections_raw.csv 不存在，跳过井筒段数据映射",
                         "✅ 套管段数据映射: 文件生成成功"});
  // Each failure is said once, as the step's outcome.
  for (const char* failure : {"JSON数据中缺少 'drillingFluidAndPressure' 字段", "holeSections字段应该是一个列表"}) {
    const auto first = result.out.find(failure);
    // Searches again from just past the first hit; finding nothing means the text occurs once.
    // That it occurs at all is settled by the ordered check above.
    EXPECT_EQ(result.out.find(failure, first + 1), std::string::npos) << failure;
  }
  EXPECT_FALSE(dir.exists(tables::kDrillingFluid.file));
  EXPECT_FALSE(dir.exists(tables::kHoleSections.file));
  // The casing row equals the one from the undamaged document, so losing the other two data sets
  // did not shift its mapping.
  EXPECT_NE(dir.read(tables::kCasingSections.file).find(kCasingMapped1), std::string::npos);
}

}  // namespace
}  // namespace well
