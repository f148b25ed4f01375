#include "drawing/dotted_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace well {
namespace {

void expect_points(const std::vector<PlotPoint>& actual, const std::vector<PlotPoint>& expected, const std::string& label) {
  ASSERT_EQ(actual.size(), expected.size()) << label;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << label << " dot " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << label << " dot " << i;
  }
}

struct CountCase {
  const char* label;
  std::vector<PlotPoint> line;
  double spacing;
  std::size_t dots;
};

// As many dots as the length divided by the spacing, rounded up: the last
// one less than a spacing before the end, never on it.
TEST(DottedPath, CountsTheDotsByTheLengthRoundedUp) {
  const double nan = std::nan("");
  const CountCase cases[] = {
      {"2.0 at 0.1: 20, the end left bare", {{0.0, 0.0}, {0.0, 2.0}}, 0.1, 20},
      {"2.05 at 0.1: 21", {{0.0, 0.0}, {0.0, 2.05}}, 0.1, 21},
      {"round a corner, 3 + 4", {{0.0, 0.0}, {0.0, 3.0}, {4.0, 3.0}}, 1.0, 7},
      {"slanted 3-4-5", {{0.0, 0.0}, {3.0, 4.0}}, 1.0, 5},
      {"no length", {{1.0, 1.0}, {1.0, 1.0}}, 0.1, 0},
      {"one point", {{1.0, 1.0}}, 0.1, 0},
      {"a point not finite", {{0.0, 0.0}, {0.0, nan}}, 0.1, 0},
      {"spacing not positive", {{0.0, 0.0}, {0.0, 2.0}}, 0.0, 0},
  };
  for (const CountCase& c : cases) EXPECT_EQ(DottedPath(c.line, c.spacing).count(), c.dots) << c.label;
}

// Distances run on through the corners; a vertical line puts its dots
// exactly a spacing apart from its top, as rows added one by one would.
TEST(DottedPath, PutsTheDotsAlongTheLineThroughItsCorners) {
  expect_points(DottedPath({{0.0, 0.0}, {0.0, 1.5}, {2.0, 1.5}}, 1.0).centres(),
                {{0.0, 0.0}, {0.0, 1.0}, {0.5, 1.5}, {1.5, 1.5}}, "corner");
  const std::vector<PlotPoint> column = DottedPath({{7.6785, 3.5}, {7.6785, 5.0}}, 0.1).centres();
  ASSERT_EQ(column.size(), 15u);
  for (std::size_t k = 0; k < column.size(); ++k) {
    EXPECT_EQ(column[k].y, 3.5 + static_cast<double>(k) * 0.1) << k;
    EXPECT_EQ(column[k].x, 7.6785) << k;
  }
}

// A box gets the dots inside it at the very coordinates of the whole line's.
TEST(DottedPath, FindsTheDotsInABoxAsTheWholeLineHasThem) {
  std::vector<PlotPoint> line{{0.0, 0.0}, {0.0, 5.0}};
  for (int i = 0; i <= 32; ++i) {
    const double angle = i / 32.0 * M_PI / 2.0;
    line.push_back({2.0 - 2.0 * std::cos(angle), 5.0 + 2.0 * std::sin(angle)});
  }
  line.push_back({12.0, 7.0});
  const DottedPath dotted(line, 0.1);
  const std::vector<PlotPoint> all = dotted.centres();
  const PlotBox boxes[] = {{-1.0, 2.0, 1.0, 2.55}, {0.5, 5.5, 2.5, 7.5}, {-5.0, -5.0, 20.0, 20.0}, {3.0, 0.0, 4.0, 1.0}};
  for (const PlotBox& box : boxes) {
    std::vector<PlotPoint> inside;
    for (PlotPoint p : all) {
      if (p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom) inside.push_back(p);
    }
    std::vector<PlotPoint> found;
    dotted.centres_in(box, found);
    ASSERT_EQ(found.size(), inside.size()) << box.left << " " << box.top;
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_TRUE(found[i] == inside[i]) << i;
  }
}

// The stroke a dashed line draws the same dots on: to half a spacing past
// the last dot, or the end when that is nearer.
TEST(DottedPath, StrokesToHalfASpacingPastTheLastDot) {
  expect_points(DottedPath({{0.0, 0.0}, {0.0, 2.0}}, 1.0).stroked_points(), {{0.0, 0.0}, {0.0, 1.5}}, "whole");
  expect_points(DottedPath({{0.0, 0.0}, {0.0, 1.2}, {3.0, 1.2}}, 1.0).stroked_points(),
                {{0.0, 0.0}, {0.0, 1.2}, {3.0, 1.2}}, "end first");
  expect_points(DottedPath({{0.0, 0.0}, {0.0, 1.0}, {4.0, 1.0}}, 2.0).stroked_points(),
                {{0.0, 0.0}, {0.0, 1.0}, {4.0, 1.0}}, "at the end");
}

}  // namespace
}  // namespace well
