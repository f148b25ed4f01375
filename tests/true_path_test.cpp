#include "model/true_path.h"

#include "model/trajectory_geometry.h"
#include "model/well_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace well {
namespace {

// The hand-worked values below are quoted to 0.05 m (and 0.05°).
constexpr double kTolerance = 0.05;

Json example(const std::string& name) {
  return Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/" + name));
}

TruePath path_of(const Json& document) {
  const std::optional<TruePath> path = decide_well_design(document).true_path;
  if (!path) throw std::runtime_error("no path");
  return *path;
}

// A well of the issue's example: kickoff 2,100 m, 38° held from A at
// 2,700 m MD, B at 3,850 m MD.
Json issue_example_well() {
  return Json::parse(R"({"wellType": "deviated well", "totalDepth_m": 3850,
    "deviationData": {"kickoffPoint_m": 2100, "deviationAngle_deg": 38, "targetPointA_m": 2700,
                      "targetPointB_m": 3850, "targetPointA_verticalDepth_m": null}})");
}

struct StationCase {
  const char* label;
  double md_m;
  double inclination_deg;
  double tvd_m;
  double displacement_m;
};

void expect_stations(const TruePath& path, const std::vector<StationCase>& cases) {
  for (const StationCase& c : cases) {
    SCOPED_TRACE(c.label);
    const TrueStation station = path.at(c.md_m);
    EXPECT_DOUBLE_EQ(station.md_m, c.md_m);
    EXPECT_NEAR(station.inclination_deg, c.inclination_deg, kTolerance);
    EXPECT_NEAR(station.tvd_m, c.tvd_m, kTolerance);
    EXPECT_NEAR(station.displacement_m, c.displacement_m, kTolerance);
  }
}

// The bundled deviated well: K = 1,800 m, θ = 35° (0.610865 rad), A = 2,400 m
// and A's vertical depth V = 2,363.4 m, which the arc reaches as drawn:
//   R = (V − K) / sin θ = 563.4 / 0.573576 = 982.26 m (the arc alone, 600 / θ, gives 982.21 m)
//   A: TVD = K + R·sin θ = 1800 + 982.21 × 0.573576 = 2363.37 m
//      displacement = R·(1 − cos θ) = 982.21 × 0.180848 = 177.63 m
//   inside the arc at 2,100 m: φ = 300 / 982.21 = 0.305435 rad = 17.5°
//      TVD = 1800 + 982.21 × sin 17.5° (0.300706) = 2095.36 m
//      displacement = 982.21 × (1 − cos 17.5°) (0.046283) = 45.46 m
//   tangent at 2,800 m, 400 m past A:
//      TVD = 2363.37 + 400 × cos 35° (0.819152) = 2691.03 m
//      displacement = 177.63 + 400 × sin 35° (0.573576) = 407.06 m
//   B at 3,200 m, 800 m past A: TVD = 2363.37 + 655.32 = 3018.69 m,
//      displacement = 177.63 + 458.86 = 636.49 m
TEST(TruePath, BundledDeviatedWell) {
  const TruePath path = path_of(example("deviated_well.json"));
  EXPECT_NEAR(path.radius_m(), 982.26, kTolerance);
  // 35° over 600 m: 1.75°/30 m.
  EXPECT_DOUBLE_EQ(path.build_rate_deg_per_30m(), 1.75);
  expect_stations(path, {
                            {"surface", 0.0, 0.0, 0.0, 0.0},
                            {"vertical above the kickoff point", 1000.0, 0.0, 1000.0, 0.0},
                            {"kickoff point", 1800.0, 0.0, 1800.0, 0.0},
                            {"inside the arc", 2100.0, 17.5, 2095.36, 45.46},
                            {"A", 2400.0, 35.0, 2363.37, 177.63},
                            {"tangent", 2800.0, 35.0, 2691.03, 407.06},
                            {"B", 3200.0, 35.0, 3018.69, 636.49},
                        });
}

// K = 2,100 m, θ = 38° (0.663225 rad), A = 2,700 m, B = 3,850 m.
//   R = 600 / 0.663225 = 904.67 m
//   A: TVD = 2100 + 904.67 × sin 38° (0.615661) = 2656.97 m (about 2,657 m)
//      displacement = 904.67 × (1 − cos 38°) (0.211989) = 191.78 m (~192 m)
//   B, 1,150 m past A: TVD = 2656.97 + 1150 × 0.788011 = 3563.18 m (~3,563 m)
//      displacement = 191.78 + 1150 × 0.615661 = 899.79 m (~900 m)
TEST(TruePath, IssueExampleWithA3850MetreB) {
  const TruePath path = path_of(issue_example_well());
  EXPECT_NEAR(path.radius_m(), 904.67, kTolerance);
  expect_stations(path, {
                            {"A", 2700.0, 38.0, 2656.97, 191.78},
                            {"B", 3850.0, 38.0, 3563.18, 899.79},
                        });
}

// The bundled horizontal well: K = 2,450 m, θ = 90° (π/2), A = 3,000 m, B = 4,050 m.
//   R = 550 / (π/2) = 350.14 m
//   A: TVD = 2450 + 350.14 × sin 90° = 2800.14 m, displacement = R = 350.14 m
//   inside the arc at 2,725 m: φ = 275 / 350.14 = π/4 = 45°
//      TVD = 2450 + 350.14 × 0.707107 = 2697.59 m
//      displacement = 350.14 × (1 − 0.707107) = 102.55 m
//   B, 1,050 m past A, level: TVD 2800.14 m, displacement 350.14 + 1050 = 1400.14 m
TEST(TruePath, BundledHorizontalWell) {
  const TruePath path = path_of(example("horizontal_well.json"));
  expect_stations(path, {
                            {"inside the arc", 2725.0, 45.0, 2697.59, 102.55},
                            {"A", 3000.0, 90.0, 2800.14, 350.14},
                            {"B", 4050.0, 90.0, 2800.14, 1400.14},
                        });
}

// The tangent goes on past B to the deepest depth the design names.
//   The deviated well with a 3,300 m hole: the path ends at 3,300 m;
//   at 3,300 m, 900 m past A: TVD = 2363.37 + 900 × 0.819152 = 3100.61 m,
//   displacement = 177.63 + 900 × 0.573576 = 693.85 m
TEST(TruePath, GoesOnPastBToTheDeepestDepthTheDesignNames) {
  Json document = example("deviated_well.json");
  EXPECT_DOUBLE_EQ(path_of(document).end_m, 3200.0);  // B, TD and the deepest hole all at 3,200 m
  document["wellboreStructure"]["holeSections"][2]["bottomDepth_m"] = 3300;
  const TruePath path = path_of(document);
  EXPECT_DOUBLE_EQ(path.end_m, 3300.0);
  expect_stations(path, {{"past B", 3300.0, 35.0, 3100.61, 693.85}});

  const struct {
    const char* label;
    const char* pointer;
    double depth_m;
  } deeper[] = {
      {"total depth", "/totalDepth_m", 3400.0},
      {"a casing shoe", "/wellboreStructure/casingSections/2/bottomDepth_m", 3350.0},
      {"target B", "/deviationData/targetPointB_m", 3500.0},
  };
  for (const auto& c : deeper) {
    SCOPED_TRACE(c.label);
    Json changed = example("deviated_well.json");
    changed[Json::json_pointer(c.pointer)] = c.depth_m;
    EXPECT_DOUBLE_EQ(path_of(changed).end_m, c.depth_m);
  }
}

TEST(TruePath, AStraightWellHasNone) {
  const WellDesign straight = decide_well_design(example("straight_well.json"));
  EXPECT_FALSE(straight.true_path);
  EXPECT_DOUBLE_EQ(straight.deepest_m, 2500.0);
}

// A's vertical depth that the arc through K, θ and A does not reach is the
// one the diagram draws A at, so the path reaches it too: the issue's well
// with V = 2,760 m (the arc gives 2,656.97 m). R = 660 / sin 38° = 1072.03 m,
// A's displacement 1072.03 × 0.211989 = 227.26 m; halfway round the arc
// (2,400 m, 19°) TVD = 2100 + 1072.03 × sin 19° (0.325568) = 2449.02 m.
TEST(TruePath, ReachesTheVerticalDepthOfAThatTheDocumentGives) {
  Json document = issue_example_well();
  document["deviationData"]["targetPointA_verticalDepth_m"] = 2760;
  const TruePath path = path_of(document);
  EXPECT_NEAR(path.radius_m(), 1072.03, kTolerance);
  expect_stations(path, {{"half way round", 2400.0, 19.0, 2449.02, 1072.03 * (1 - std::cos(19.0 * kPi / 180.0))},
                         {"A", 2700.0, 38.0, 2760.0, 227.26}});
  // The build rate is the document's: 38° over 600 m of hole.
  EXPECT_NEAR(path.build_rate_deg_per_30m(), 1.9, 1e-12);
}

}  // namespace
}  // namespace well
