#include "model/casing_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace well {
namespace {

// Inside diameters and drifts against API 5CT's tables (inches × 25.4).
TEST(CasingCatalogue, InsideDiameterAndDriftOfStandardWeights) {
  const struct {
    double od_mm, lb_per_ft, id_in, drift_in;
  } cases[] = {
      {177.8, 23.0, 6.366, 6.241},     // 1/8" allowance
      {244.5, 47.0, 8.681, 8.525},     // 5/32"
      {339.7, 68.0, 12.415, 12.259},   // 5/32"
      {508.0, 94.0, 19.124, 18.936},   // 3/16"
      {114.3, 11.6, 4.000, 3.875},
  };
  for (const auto& c : cases) {
    const auto size = casing_size_of(c.od_mm);
    ASSERT_TRUE(size) << c.od_mm;
    const auto weight = size->weight_of(c.lb_per_ft);
    ASSERT_TRUE(weight) << c.od_mm << " " << c.lb_per_ft;
    EXPECT_NEAR(size->inside_diameter_mm(*weight), c.id_in * kMillimetresPerInch, 0.01) << c.od_mm;
    EXPECT_NEAR(size->drift_mm(*weight), c.drift_in * kMillimetresPerInch, 0.02) << c.od_mm;  // tables round down
  }
}

// The widest bit any weight of a size passes: 9-5/8" 32.3 lb/ft and 7" 17 lb/ft.
TEST(CasingCatalogue, LargestDriftOfASize) {
  EXPECT_NEAR(casing_size_of(244.5)->largest_drift_mm(), 8.845 * kMillimetresPerInch, 0.01);
  EXPECT_NEAR(casing_size_of(177.8)->largest_drift_mm(), 6.413 * kMillimetresPerInch, 0.01);
}

TEST(CasingCatalogue, SizesWeightsAndInchesAreRecognisedWithinRounding) {
  EXPECT_STREQ(casing_size_of(244.475)->inches, "9-5/8");
  EXPECT_FALSE(casing_size_of(245.0));
  EXPECT_STREQ(nearest_casing_size(245.0).inches, "9-5/8");
  EXPECT_STREQ(nearest_casing_size(250.8).inches, "9-5/8");
  // 69.94 kg/m is 47 lb/ft; 50 lb/ft is no standard 9-5/8" weight.
  EXPECT_DOUBLE_EQ(casing_size_of(244.5)->weight_of(69.94 / kKilogramsPerMetrePerPoundPerFoot)->lb_per_ft, 47.0);
  EXPECT_FALSE(casing_size_of(244.5)->weight_of(50.0));
  EXPECT_TRUE(written_in_inches(13.375));
  EXPECT_TRUE(written_in_inches(9.63));
  EXPECT_FALSE(written_in_inches(139.7));
  EXPECT_FALSE(written_in_inches(8.0));  // no 8" casing
}

}  // namespace
}  // namespace well
