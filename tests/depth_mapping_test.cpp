#include "extractors/depth_mapping.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "tests/test_support.h"

namespace well {
namespace {

const DepthScale kWorkedScale = {
    {0, 1000, 0.0, 3.3333}, {1000, 2990, 3.3333, 9.9667}, {2990, 3000, 9.9667, 10.2067}};

TEST(DepthMapping, MapsInsideAboveBelowAndBetweenLayers) {
  const std::pair<double, double> cases[] = {
      {500, 1.66665},                     // halfway through A
      {1000, 3.3333},                     // the upper layer matches first
      {2995, 10.0867},                    // halfway through the raised layer C
      {3000, 10.2067},
      {3500, 10.2067 * 3500 / 3000},      // below the last layer: proportional
      {-10, 0.0},                         // above the first layer
  };
  for (const auto& [depth, mapped] : cases) {
    EXPECT_NEAR(DepthMappingMixin::calculate_mapped_depth(depth, kWorkedScale), mapped, 1e-12) << depth;
  }
  const DepthScale gapped = {{0, 1000, 0.0, 3.5714}, {1200, 3000, 3.5714, 10.0}};
  EXPECT_DOUBLE_EQ(DepthMappingMixin::calculate_mapped_depth(1100, gapped), 10.0 * 1100 / 3000);

  const DepthScale odd = {{500, 500, 2.0, 2.24}, {900, 600, 2.24, 3.0}, {1000, 2000, 3.0, 10.0}};
  EXPECT_EQ(DepthMappingMixin::calculate_mapped_depth(500, odd), 2.0);        // zero-thickness layer
  EXPECT_EQ(DepthMappingMixin::calculate_mapped_depth(700, odd), 10.0 * 700 / 2000);  // reversed never matches
}

TEST(DepthMapping, EmptyScaleAndZeroLastBottomAreErrors) {
  EXPECT_THROW(DepthMappingMixin::calculate_mapped_depth(5, {}), WellError);
  EXPECT_THROW(DepthMappingMixin::calculate_mapped_depth(5, {{0, 0, 0.0, 0.24}}), WellError);
}

TEST(DepthMapping, LoadsTheScaleAndNamesItsFailures) {
  testing::ScratchDir dir;
  dir.write("s.csv", testing::csv_bytes({"序号,地层名称,顶部深度_m,底部深度_m,厚度_cm,映射厚度_cm,映射顶部_cm,映射底部_cm,备注",
                                         "1,A,0.0,1000.0,100000.0,3.3333,0.0,3.3333,x",
                                         "2,B,1000.0,2990.0,199000.0,6.6333,3.3333,9.9667,y"}));
  ::testing::internal::CaptureStdout();
  const DepthScale scale = DepthMappingMixin::load_stratigraphy_mapping((dir / "s.csv").string());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "✓ 成功加载 2 个地层映射数据\n");
  ASSERT_EQ(scale.size(), 2u);
  EXPECT_EQ(scale[1].mapped_bottom_cm, 9.9667);

  dir.write("bad.csv", testing::csv_bytes({"顶部深度_m,底部深度_m,映射顶部_cm", "0,1,0"}));
  const std::pair<std::string, std::string> failures[] = {
      {"absent.csv", "地层映射文件 absent.csv 不存在"},
      {"bad.csv", "读取地层映射文件失败: 缺少列 '映射底部_cm'"},
  };
  for (const auto& [file, message] : failures) {
    const std::string path = file == "absent.csv" ? file : (dir / file).string();
    try {
      DepthMappingMixin::load_stratigraphy_mapping(path);
      ADD_FAILURE() << file;
    } catch (const WellError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace well
