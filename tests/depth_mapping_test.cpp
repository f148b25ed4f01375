#include "model/depth_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "common/console.h"
#include "common/errors.h"
#include "model/tables.h"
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
    EXPECT_NEAR(calculate_mapped_depth(depth, kWorkedScale), mapped, 1e-12) << depth;
  }
  const DepthScale gapped = {{0, 1000, 0.0, 3.5714}, {1200, 3000, 3.5714, 10.0}};
  EXPECT_DOUBLE_EQ(calculate_mapped_depth(1100, gapped), 10.0 * 1100 / 3000);

  const DepthScale odd = {{500, 500, 2.0, 2.24}, {900, 600, 2.24, 3.0}, {1000, 2000, 3.0, 10.0}};
  EXPECT_EQ(calculate_mapped_depth(500, odd), 2.0);        // zero-thickness layer
  EXPECT_EQ(calculate_mapped_depth(700, odd), 10.0 * 700 / 2000);  // reversed never matches
}

// The rule as it reads: walk the records in file order, the first one
// holding the depth wins.
const DepthScaleRecord* first_match_by_walking(const DepthScale& scale, double depth_m) {
  for (const auto& record : scale) {
    if (record.topDepth_m <= depth_m && depth_m <= record.bottomDepth_m) return &record;
  }
  return nullptr;
}

TEST(DepthMapping, IndexedLookupFindsTheSameFirstMatchAsWalkingTheRecords) {
  const DepthScale handmade = {
      {0, 100, 0.0, 1.0},    // overlapped below by the next record: the first keeps 50..100
      {50, 200, 1.0, 2.0},
      {300, 250, 2.0, 3.0},  // reversed: holds nothing, so 260 falls through
      {150, 150, 3.0, 3.24}, // zero thickness inside an earlier layer: never first
      {400, 400, 4.0, 4.24}, // zero thickness on its own
      {0, 1000, 5.0, 6.0},   // spans everything: catches what the others leave
  };
  const std::pair<double, int> expected[] = {{-1, -1}, {0, 0}, {75, 0}, {100, 0}, {100.5, 1}, {150, 1}, {200, 1},
                                             {260, 5}, {400, 4}, {400.5, 5}, {1000, 5}, {1000.5, -1}};
  for (const auto& [depth, index] : expected) {
    const DepthScaleRecord* found = handmade.first_containing(depth);
    EXPECT_EQ(found, index < 0 ? nullptr : &handmade[static_cast<std::size_t>(index)]) << depth;
  }

  // Random scales on a coarse grid, so that tops, bottoms and probes meet
  // often: shared boundaries, overlaps, reversed and zero-thickness layers.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> layer_count(0, 12);
  std::uniform_int_distribution<int> grid_depth(0, 20);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<DepthScaleRecord> records;
    const int count = layer_count(random);
    for (int i = 0; i < count; ++i) {
      records.push_back({double(grid_depth(random)), double(grid_depth(random)), i * 1.0, i + 0.5});
    }
    const DepthScale scale(records);
    std::vector<double> probes = {std::nan(""), -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::infinity()};
    for (double probe = -1.0; probe <= 21.0; probe += 0.25) probes.push_back(probe);
    for (double probe : probes) {
      ASSERT_EQ(scale.first_containing(probe), first_match_by_walking(scale, probe))
          << "trial " << trial << ", depth " << probe;
    }
  }

  // A deep well: ten thousand layers, each probe answered like the walk.
  std::vector<DepthScaleRecord> layers;
  for (int i = 0; i < 10000; ++i) layers.push_back({i * 10.0, i * 10.0 + 10.0, i * 0.24, i * 0.24 + 0.24});
  const DepthScale deep(layers);
  std::uniform_real_distribution<double> anywhere(-10.0, 100010.0);
  for (int i = 0; i < 2000; ++i) {
    const double probe = i % 2 == 0 ? anywhere(random) : (i / 2) * 10.0;
    ASSERT_EQ(deep.first_containing(probe), first_match_by_walking(deep, probe)) << probe;
  }
}

TEST(DepthMapping, EmptyScaleAndZeroLastBottomAreErrors) {
  const std::pair<DepthScale, std::string> failures[] = {
      {{}, "地层映射数据为空，无法映射深度"},
      {{{0, 0, 0.0, 0.24}}, "最后一个地层的底部深度为0，无法按比例映射深度（除数为零）"},
  };
  for (const auto& [scale, message] : failures) {
    try {
      calculate_mapped_depth(5, scale);
      ADD_FAILURE() << message;
    } catch (const WellError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

// A stratigraphy table is a depth scale: the redraw maps through the table it is given.
TEST(DepthMapping, ATableIsTheScaleAndItsFaultsAreNamed) {
  const DepthScale scale = depth_scale_of(parse_csv_text(testing::csv_bytes(
      {testing::header_line(tables::kStratigraphy), "1,A,0.0,1000.0,100000.0,3.3333,0.0,3.3333,x",
       "2,B,1000.0,2990.0,199000.0,6.6333,3.3333,9.9667,y"})));
  ASSERT_EQ(scale.size(), 2u);
  EXPECT_EQ(scale[1].mapped_bottom_cm, 9.9667);
  StringConsole console;
  print_depth_scale_taken(scale, console);
  EXPECT_EQ(console.text(), "✓ 成功加载 2 个地层映射数据\n");

  const std::pair<std::string, std::string> failures[] = {
      {"顶部深度_m,底部深度_m,映射顶部_cm\n0,1,0\n", "读取地层映射文件失败: 缺少列 '映射底部_cm'"},
      {"顶部深度_m,底部深度_m,映射顶部_cm,映射底部_cm\n0,x,0,1\n", "读取地层映射文件失败: 第 1 行的 '底部深度_m' 不是数字: 'x'"},
  };
  for (const auto& [text, message] : failures) {
    try {
      depth_scale_of(parse_csv_text(text));
      ADD_FAILURE() << text;
    } catch (const WellError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
}  // namespace well
