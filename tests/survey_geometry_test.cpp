/*
 * Checks the survey path calculations against geometry worked by hand or evaluated in closed form.
 * Stations are written out directly or generated from profile sections by stations_from_profile,
 * and minimum_curvature turns them into a path whose positions are read at the stations or,
 * through position_at_md and positions_every, between them. Refusals are compared with the whole
 * message of the WellError, so rewording a message breaks a test. The tests share constants and
 * small helpers but no mutable state, so their order does not matter.
 */
#include "model/survey_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/errors.h"

namespace well {
namespace {

constexpr double kHandWorked_m = 0.01;  // hand-worked values are quoted to 0.01
constexpr double kClosedForm = 1e-6;    // against a closed form evaluated here
constexpr double kPi = std::numbers::pi;

// Turns a refusal into text that EXPECT_EQ can compare. Only WellError is caught: another
// exception passes through and fails the test, and a call that throws nothing yields a text no
// expected message equals.
template <typename Call>
std::string error_message(Call call) {
  try {
    call();
  } catch (const WellError& error) {
    return error.what();
  }
  return "(no error)";
}

// Each helper sets just the values its kind uses: a hold has a length, while a build or drop has a
// rate in degrees per 30 m and a target, its length following from the two.
ProfileSection hold(double length_m) { return {ProfileSectionKind::hold, length_m, 0.0, 0.0, {}, 0}; }
ProfileSection build(double rate, double target_deg) { return {ProfileSectionKind::build, 0.0, rate, target_deg, {}, 0}; }
ProfileSection drop(double rate, double target_deg) { return {ProfileSectionKind::drop, 0.0, rate, target_deg, {}, 0}; }

// Rows as the document's list numbers its sections.
std::vector<ProfileSection> numbered(std::vector<ProfileSection> sections) {
  // Rows count from 1, so the third section in a list is the one a message calls 第3段.
  for (std::size_t i = 0; i < sections.size(); ++i) sections[i].row = i + 1;
  return sections;
}

TEST(MinimumCurvature, StraightHoldRunsAlongItsTangentAndOnBeyondTheLastStation) {
  // 300 m at 30° toward 45°: TVD 300·cos 30° = 259.81, displacement 300·sin 30° = 150,
  // north = east = 150/√2 = 106.07.
  const SurveyPath path = minimum_curvature({{0, 30, 45, 1}, {300, 30, 45, 2}});
  const PathPosition& last = path.stations.back();
  EXPECT_NEAR(last.tvd_m, 259.81, kHandWorked_m);
  EXPECT_NEAR(last.north_m, 106.07, kHandWorked_m);
  EXPECT_NEAR(last.east_m, 106.07, kHandWorked_m);
  EXPECT_NEAR(last.displacement_m, 150.00, kHandWorked_m);
  // Two equal directions must give exactly zero, with no rounding residue from the angle between
  // them.
  EXPECT_EQ(last.dogleg_deg_per_30m, 0.0);
  EXPECT_NEAR(position_at_md(path, 150).tvd_m, 129.90, kHandWorked_m);
  // 100 m beyond: 400·cos 30° = 346.41, 400·sin 30° = 200.
  const PathPosition beyond = position_at_md(path, 400);
  EXPECT_NEAR(beyond.tvd_m, 346.41, kHandWorked_m);
  EXPECT_NEAR(beyond.displacement_m, 200.00, kHandWorked_m);
  EXPECT_EQ(beyond.inclination_deg, 30.0);
  // A depth above the start is held at the first station, unlike one past the end, which is
  // extended along the last tangent.
  EXPECT_EQ(position_at_md(path, -5).md_m, 0.0);
}

TEST(MinimumCurvature, ConstantBuildLiesOnItsCircleAtStationsAndBetween) {
  // 3°/30 m from vertical: R = 30·180/(3π) = 572.96 m; at MD s the angle is s/R,
  // TVD R·sin(s/R), displacement R·(1 − cos(s/R)); 90° is reached at 900 m.
  const double radius_m = 30.0 * 180.0 / (3.0 * kPi);
  const SurveyPath path = minimum_curvature(stations_from_profile({build(3, 90)}));
  // 90° at 3° per 30 m takes 900 m, so 30 courses and 31 stations. ASSERT stops here because the
  // checks below rely on the layout.
  ASSERT_EQ(path.stations.size(), 31u);
  EXPECT_EQ(path.stations.back().md_m, 900.0);
  EXPECT_NEAR(path.stations.back().tvd_m, 572.96, kHandWorked_m);
  EXPECT_NEAR(path.stations.back().displacement_m, 572.96, kHandWorked_m);
  for (std::size_t i = 1; i < path.stations.size(); ++i) {
    EXPECT_NEAR(path.stations[i].dogleg_deg_per_30m, 3.0, kClosedForm) << i;
  }
  // None of these depths is a station: 445 lies in the course from 420 to 450 and 899.5 just short
  // of the end, so each one exercises the interpolation inside a course.
  for (double md_m : {15.0, 445.0, 899.5}) {
    SCOPED_TRACE(md_m);
    const PathPosition at = position_at_md(path, md_m);
    EXPECT_NEAR(at.inclination_deg, md_m / radius_m * 180.0 / kPi, kClosedForm);
    EXPECT_NEAR(at.tvd_m, radius_m * std::sin(md_m / radius_m), kClosedForm);
    EXPECT_NEAR(at.displacement_m, radius_m * (1.0 - std::cos(md_m / radius_m)), kClosedForm);
  }
}

TEST(MinimumCurvature, BuildWithTurnMatchesTheHandWorkedCourseAfterTheTieOn) {
  const SurveyPath path = minimum_curvature({{1000, 15, 40, 1}, {1030, 18.5, 46, 2}});
  // The first given station is at 1000 m, not 0, so a tie-on station is put before it and two
  // inputs make three stations.
  ASSERT_EQ(path.stations.size(), 3u);
  const PathPosition& tie_on = path.stations[0];
  EXPECT_EQ(tie_on.md_m, 0.0);
  EXPECT_EQ(tie_on.inclination_deg, 0.0);
  // The tie-on takes the first station's azimuth, which keeps the added course a pure build in one
  // vertical plane with no turn. Its row 0 says that it comes from no input row.
  EXPECT_EQ(tie_on.azimuth_deg, 40.0);
  EXPECT_EQ(tie_on.row, 0u);
  // Tie-on course, an arc from vertical to 15° over 1000 m: R = 1000/0.261799 = 3819.72,
  // TVD R·sin 15° = 988.62, displacement R·(1 − cos 15°) = 130.15.
  EXPECT_NEAR(path.stations[1].tvd_m, 988.62, kHandWorked_m);
  EXPECT_NEAR(path.stations[1].displacement_m, 130.15, kHandWorked_m);
  // 15°/40° → 18.5°/46° over 30 m: cos β = cos 3.5° − sin 15°·sin 18.5°·(1 − cos 6°)
  // = 0.998135 − 0.258819·0.317305·0.005478 = 0.997685, β = 3.8995°, RF = 1.000386;
  // ΔN = 15·(0.198267 + 0.220418)·RF = 6.28, ΔE = 15·(0.166366 + 0.228250)·RF = 5.92,
  // ΔTVD = 15·(0.965926 + 0.948324)·RF = 28.72, DLS = 3.8995·30/30 = 3.90.
  const PathPosition& upper = path.stations[1];
  const PathPosition& lower = path.stations[2];
  EXPECT_NEAR(lower.north_m - upper.north_m, 6.28, kHandWorked_m);
  EXPECT_NEAR(lower.east_m - upper.east_m, 5.92, kHandWorked_m);
  EXPECT_NEAR(lower.tvd_m - upper.tvd_m, 28.72, kHandWorked_m);
  EXPECT_NEAR(lower.dogleg_deg_per_30m, 3.90, kHandWorked_m);
  EXPECT_EQ(lower.row, 2u);
}

TEST(MinimumCurvature, SCurveBackToVerticalMatchesTheClosedForm) {
  // 2°/30 m arcs: R = 30·180/(2π) = 859.44; each arc to or from 30° moves R·(1 − cos 30°)
  // = 115.14 across and R·sin 30° = 429.72 down, over 450 m. Displacement
  // 2·115.14 + 300·sin 30° = 380.29; TVD 500 + 2·429.72 + 300·cos 30° + 200 = 1819.24.
  const SurveyPath path =
      minimum_curvature(stations_from_profile({hold(500), build(2, 30), hold(300), drop(2, 0), hold(200)}));
  const PathPosition& last = path.stations.back();
  EXPECT_EQ(last.md_m, 1900.0);
  EXPECT_EQ(last.inclination_deg, 0.0);
  EXPECT_NEAR(last.displacement_m, 380.29, kHandWorked_m);
  EXPECT_NEAR(last.tvd_m, 1819.24, kHandWorked_m);
  EXPECT_FALSE(path.three_dimensional);
  // Without azimuths the path stays in one vertical plane, so azimuth and east are compared with
  // exact zero rather than a tolerance.
  EXPECT_TRUE(std::all_of(path.stations.begin(), path.stations.end(),
                          [](const PathPosition& p) { return p.azimuth_deg == 0.0 && p.east_m == 0.0; }));
}

struct DoglegCase {
  SurveyStation upper, lower;
  double severity_deg_per_30m;
};

TEST(Dogleg, AzimuthChangeIsTakenAcrossNorthAndWeightedByInclination) {
  // The first two cases cross north in opposite directions and must both count as 10°, not 350°.
  // Severity is scaled to 30 m: the 60 m course gives 10·30/60 = 5.
  const DoglegCase cases[] = {
      {{0, 90, 355}, {30, 90, 5}, 10.0},  // horizontal: the full 10° turn
      {{0, 90, 5}, {30, 90, 355}, 10.0},
      // cos β = 1 − sin² 30°·(1 − cos 10°) = 0.996202, β = 4.9952°
      {{0, 30, 355}, {30, 30, 5}, 4.9952},
      {{0, 0, 355}, {30, 0, 5}, 0.0},     // vertical: a turn is no dogleg
      {{0, 10, {}}, {60, 20, {}}, 5.0},   // 2-D: 10° over 60 m
      {{0, 10, 80}, {30, 20, {}}, 10.0},  // an absent azimuth keeps the other's
  };
  for (const DoglegCase& c : cases) {
    EXPECT_NEAR(dogleg_severity_deg_per_30m(c.upper, c.lower), c.severity_deg_per_30m, 1e-4)
        << c.upper.azimuth_deg.value_or(-1) << " → " << c.lower.azimuth_deg.value_or(-1);
  }
}

TEST(Dogleg, InterpolationTurnsThroughNorthNotBackAround) {
  const SurveyPath path = minimum_curvature({{0, 90, 355, 1}, {30, 90, 5, 2}});
  const PathPosition middle = position_at_md(path, 15);
  // The azimuth may come out a hair below 360 or just above 0. The remainder folds both to a value
  // near 0, so either passes.
  EXPECT_NEAR(std::remainder(middle.azimuth_deg, 360.0), 0.0, kClosedForm);
  EXPECT_NEAR(middle.inclination_deg, 90.0, kClosedForm);
  // Averaging 355 and 5 would give 180° and send the midpoint south. On the right arc R =
  // 30·180/(10π) = 171.89 m, and R·sin 5° = 14.98 m north.
  EXPECT_GT(middle.north_m, 14.9);  // the chord of a 5° arc of 15 m, northward
}

TEST(MinimumCurvature, RefusesStationsOutOfOrderOrMixingAzimuths) {
  EXPECT_EQ(error_message([] { minimum_curvature({{0, 0, {}, 1}, {100, 2, {}, 2}, {100, 3, {}, 3}}); }),
            "测点的测深必须递增：第3个测点的测深 100 m 不大于上一测点的 100 m");
  // minimum_curvature wants azimuths at all stations or at none, whereas
  // dogleg_severity_deg_per_30m accepts a pair with one missing, as the last case of its table
  // shows.
  EXPECT_EQ(error_message([] { minimum_curvature({{0, 0, 10, 1}, {100, 2, {}, 2}}); }),
            "方位角应当每个测点都给出或都不给出：第2个测点缺少方位角");
}

TEST(PositionsEvery, MergesTheGridWithTheStationsOncePerDepth) {
  const SurveyPath path = minimum_curvature({{0, 0, {}, 1}, {45, 6, {}, 2}, {90, 12, {}, 3}});
  const std::vector<PathPosition> points = positions_every(path, 30);
  std::vector<double> depths;
  std::vector<std::size_t> rows;
  for (const PathPosition& point : points) {
    depths.push_back(point.md_m);
    rows.push_back(point.row);
  }
  // 90 m is both a grid depth and a station; it appears once and keeps the station's row 3. Row 0
  // marks points that come from the grid alone.
  EXPECT_EQ(depths, (std::vector<double>{0, 30, 45, 60, 90}));
  EXPECT_EQ(rows, (std::vector<std::size_t>{1, 0, 2, 0, 3}));
  EXPECT_NEAR(points[1].inclination_deg, 4.0, kClosedForm);  // 2/3 of the first 6° course
  EXPECT_EQ(error_message([&] { positions_every(path, 0); }), "轨迹插值的间隔 0 m 必须是大于 0 的有限数");
}

TEST(Profile, FiveSectionHorizontalWellHasAStationEvery30MetresAndAtEachSectionEnd) {
  // Kickoff at 800, build 3°/30 m to 40° (400 m), tangent 200, build 5°/30 m to 90°
  // (300 m), lateral 300: section ends 800, 1200, 1400, 1700, 2000.
  const std::vector<SurveyStation> stations =
      stations_from_profile({hold(800), build(3, 40), hold(200), build(5, 90), hold(300)});
  std::vector<double> expected_md;
  for (int k = 0; k * 30 < 2000; ++k) expected_md.push_back(k * 30.0);
  // The loop gives the grid from 0 to 1980. Of the section ends, 1200 is already a multiple of 30
  // and is left out here, since a second entry would expect a duplicate station.
  expected_md.insert(expected_md.end(), {800, 1400, 1700, 2000});
  std::sort(expected_md.begin(), expected_md.end());
  std::vector<double> md;
  for (const SurveyStation& station : stations) md.push_back(station.md_m);
  EXPECT_EQ(md, expected_md);
  // The depth must be exactly that of an existing station, because the search result is
  // dereferenced directly.
  const auto inclination_at = [&](double depth_m) {
    return std::find_if(stations.begin(), stations.end(), [&](const SurveyStation& s) { return s.md_m == depth_m; })
        ->inclination_deg;
  };
  // 810 m is 10 m into the first build, so 3·10/30 = 1°. At section ends the target itself is
  // expected, hence the exact comparisons there.
  EXPECT_NEAR(inclination_at(810), 1.0, kClosedForm);
  EXPECT_EQ(inclination_at(1200), 40.0);
  EXPECT_NEAR(inclination_at(1410), 40.0 + 10.0 / 6.0, kClosedForm);
  EXPECT_EQ(inclination_at(1700), 90.0);
  EXPECT_EQ(inclination_at(2000), 90.0);
  EXPECT_FALSE(stations.back().azimuth_deg.has_value());
  // Through minimum curvature, the arcs exact: R1 = 572.96, R2 = 30·180/(5π) = 343.77.
  const double r1_m = 5400.0 / (3.0 * kPi), r2_m = 5400.0 / (5.0 * kPi), angle = 40.0 * kPi / 180.0;
  // The courses are uneven, for example 780 to 800 to 810, but every section end is a station, so
  // no course spans two curvatures. Minimum curvature is then exact on each arc, which allows the
  // tight tolerance.
  const PathPosition end = minimum_curvature(stations).stations.back();
  EXPECT_NEAR(end.tvd_m, 800 + r1_m * std::sin(angle) + 200 * std::cos(angle) + r2_m * (1 - std::sin(angle)),
              kClosedForm);
  EXPECT_NEAR(end.displacement_m,
              r1_m * (1 - std::cos(angle)) + 200 * std::sin(angle) + r2_m * std::cos(angle) + 300, kClosedForm);
}

TEST(Profile, TurnWrapsTheAzimuthThroughNorth) {
  ProfileSection turning_hold = hold(60);
  turning_hold.turn_rate_deg_per_30m = 10.0;
  const std::vector<SurveyStation> stations = stations_from_profile({turning_hold}, 350.0);
  ASSERT_EQ(stations.size(), 3u);
  // Turning 10° per 30 m from 350° gives 360° and then 370°, which must be stored as 0 and 10. An
  // absent azimuth would fail these comparisons too.
  EXPECT_EQ(stations[1].azimuth_deg, 0.0);
  EXPECT_EQ(stations[2].azimuth_deg, 10.0);
}

TEST(Profile, RefusesSectionsItCannotDrawNamingRowAndValue) {
  struct Case {
    std::vector<ProfileSection> sections;
    const char* message;
  };
  // Rates are magnitudes, the direction coming from the section kind, so a drop of -1.5 is refused
  // just as a build of 0 is.
  const Case cases[] = {
      {{hold(500), build(3, 45), build(3, 20)}, "剖面第3段(增斜)的目标井斜 20° 小于起始井斜 45°"},
      {{hold(500), build(3, 45), drop(2, 50)}, "剖面第3段(降斜)的目标井斜 50° 大于起始井斜 45°"},
      {{hold(500), build(0, 30)}, "剖面第2段(增斜)的增斜率 0°/30m 必须大于 0"},
      {{hold(500), drop(-1.5, 0)}, "剖面第2段(降斜)的降斜率 -1.5°/30m 必须大于 0"},
      {{hold(-5)}, "剖面第1段(稳斜)的长度 -5 m 必须是非负数"},
      {{build(3, 190)}, "剖面第1段(增斜)的目标井斜 190° 超出 0–180° 的范围"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_message([&] { stations_from_profile(numbered(c.sections)); }), c.message);
  }
}

TEST(VerticalSection, DefaultsToTheAzimuthOfTheLastStationElseProjectsOnTheGivenOne) {
  // The hold toward 45° ends 150 m out, north = east = 106.07.
  const std::vector<SurveyStation> toward_45 = {{0, 30, 45, 1}, {300, 30, 45, 2}};
  struct Case {
    std::optional<double> given_deg;
    double used_deg;
    double section_m;
  };
  // The section is 150·cos(45° − azimuth): 150 along 45°, 106.07 along 0°, 0 across at 135° and
  // −106.07 at −90°, which is reported as 270°. A given 0 must count as given, not as absent.
  const Case cases[] = {{{}, 45, 150.00}, {0.0, 0, 106.07}, {135.0, 135, 0.00}, {-90.0, 270, -106.07}};
  for (const Case& c : cases) {
    const SurveyPath path = minimum_curvature(toward_45, c.given_deg);
    EXPECT_NEAR(path.vertical_section_azimuth_deg, c.used_deg, kClosedForm);
    EXPECT_NEAR(path.stations.back().vertical_section_m, c.section_m, kHandWorked_m) << c.used_deg;
  }
  // A vertical well has no horizontal direction, so the 200° at its last station is not taken as
  // the default and the section azimuth is 0.
  EXPECT_EQ(minimum_curvature({{0, 0, 200, 1}, {1000, 0, 200, 2}}).vertical_section_azimuth_deg, 0.0);
}

}  // namespace
}  // namespace well
