/*
 * Compares the exact text produced for doubles and booleans. The two tests built on tables run
 * each row through one formatter and print the expected text when a row fails, while the last test
 * states its expectations directly. Nothing is shared between the tests, so their order does not
 * matter.
 */
#include "common/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace well {
namespace {

struct ShortestCase {
  double value;
  const char* text;
};

// Rows stand on both sides of each switch: 0.0001 stays plain while 0.00001 becomes 1e-05, and
// 9999999999999998.0 stays plain while 1e16 becomes 1e+16.
TEST(NumberFormat, ShortestFormCrossesBothExponentSwitches) {
  const ShortestCase cases[] = {
      {3000.0, "3000.0"},
      {0.24, "0.24"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-2.5, "-2.5"},
      {0.0001, "0.0001"},
      {0.00012345, "0.00012345"},
      {0.00001, "1e-05"},
      {-0.000015, "-1.5e-05"},
      {5e-324, "5e-324"},
      {1e15, "1000000000000000.0"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},
      {1.2345678901234568e17, "1.2345678901234568e+17"},
      {1.5e300, "1.5e+300"},
      {0.1 + 0.2, "0.30000000000000004"},
      {10.2067, "10.2067"},
      {100000.0, "100000.0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::nan(""), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_shortest(c.value), c.text) << c.text;
}

struct RoundCase {
  double value;
  // Limits the decimals but does not pad them: 100000.0 with 2 gives 100000.0, not 100000.00.
  int decimals;
  const char* text;
};

TEST(NumberFormat, RoundingIsCorrectFromTheBinaryValueWithTiesToEven) {
  const RoundCase cases[] = {
      {0.5 * 3.3333, 4, "1.6666"},   // 1.66664999... below the tie
      {10.0, 4, "10.0"},
      {2.675, 2, "2.67"},            // binary value lies below 2.675
      {0.125, 2, "0.12"},            // exact tie goes to even
      {0.375, 2, "0.38"},
      {2.5, 0, "2.0"},
      {3.5, 0, "4.0"},
      {-0.00001, 2, "-0.0"},
      {1000.0 / 3000.0 * 10.0, 4, "3.3333"},
      {1990.0 / 3000.0 * 10.0, 4, "6.6333"},
      {100000.0, 2, "100000.0"},
      {0.24, 4, "0.24"},
      {123456.789, 2, "123456.79"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_rounded(c.value, c.decimals), c.text) << c.text;
}

TEST(NumberFormat, FixedDecimalsKeepTheSignOfZero) {
  EXPECT_EQ(format_fixed(0.0333333, 4), "0.0333");
  // Unlike the rounded form, this one pads with zeros up to the requested count.
  EXPECT_EQ(format_fixed(0.0, 4), "0.0000");
  EXPECT_EQ(format_fixed(-0.00001, 4), "-0.0000");
  EXPECT_EQ(format_fixed(4.33339, 4), "4.3334");
  EXPECT_EQ(format_fixed(1477.4648, 2), "1477.46");
  EXPECT_EQ(format_bool(true), "True");
  EXPECT_EQ(format_bool(false), "False");
}

}  // namespace
}  // namespace well
