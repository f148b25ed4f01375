#include "well_structure_plot/section_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "common/number_format.h"
#include "drawing/png_export.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"
#include "well_structure_plot/note_placement.h"

namespace well {
namespace {

ProfileSection hold(double length_m) { return {ProfileSectionKind::hold, length_m, 0.0, 0.0, {}, 0}; }
ProfileSection build(double rate, double target_deg, std::optional<double> turn = {}) {
  return {ProfileSectionKind::build, 0.0, rate, target_deg, turn, 0};
}

// Hold 1000 m, build 3°/30 m to 90° (R = 572.96 m), hold 500 m: 1572.96 m deep, 1072.96 m out.
const std::vector<ProfileSection> kBuildTo90 = {hold(1000), build(3, 90), hold(500)};

SectionViewInput input_for(const std::vector<ProfileSection>& profile, std::optional<double> start_azimuth = {},
                           std::optional<double> section_azimuth = {}) {
  return {"试验井", minimum_curvature(stations_from_profile(profile, start_azimuth), section_azimuth), {}, {}, {}};
}

// The items of a kind that pass `test`, in drawing order.
template <class Item, class Test>
std::vector<const Item*> drawn(const Figure& figure, Test test) {
  std::vector<const Item*> found;
  for (const Item* item : figure.items_of<Item>()) {
    if (test(*item)) found.push_back(item);
  }
  return found;
}
// The path lines, the section's first: the only lines of more than two points.
std::vector<const DrawnLine*> path_lines(const Figure& f) {
  return drawn<DrawnLine>(f, [](const DrawnLine& l) { return l.points.size() > 2; });
}
// The panels' frames, the section's first: the only rectangles.
std::vector<PlotPoint> frame(const Figure& f, std::size_t panel = 0) {
  return drawn<DrawnShape>(f, [](const DrawnShape& s) { return s.kind == ShapeKind::rectangle; }).at(panel)->outline;
}
std::vector<const DrawnText*> texts(const Figure& f, const std::string& text) {
  return drawn<DrawnText>(f, [&](const DrawnText& t) { return t.text == text; });
}
bool near(PlotPoint a, PlotPoint b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-9; }
bool has_marker_at(const Figure& f, PlotPoint at) {
  return !drawn<DrawnMarker>(f, [&](const DrawnMarker& m) { return near(m.at, at); }).empty();
}

struct ScaleCase {
  const char* name;
  std::vector<ProfileSection> profile;
  std::optional<double> section_azimuth;
  double denominator;  // the largest round scale whose frame fits 16 × 18 cm, by hand
};

TEST(SectionView, PathLiesAtOneTrueScaleMeasuredOnTheGridAndStatedOnTheFigure) {
  const std::vector<ScaleCase> cases = {
      {"build to 90°: 15.7 cm deep at 1:10000, 31.5 at 1:5000", kBuildTo90, {}, 10000},
      {"the same seen from behind: to the left", kBuildTo90, 180.0, 10000},
      {"vertical 4000 m: 20 cm at 1:20000", {hold(4000)}, {}, 25000},
      {"2786 m out: 27.9 cm wide at 1:10000", {hold(500), build(6, 90), hold(2500)}, {}, 20000},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SectionViewInput input = input_for(c.profile, {}, c.section_azimuth);
    const Figure figure = draw_section_view(input);

    // The grid: straight lines at multiples of 500 m from the wellhead, k × 500 cm apart.
    std::vector<double> xs, ys;
    for (const DrawnLine* line : drawn<DrawnLine>(figure, [](const DrawnLine& l) { return l.points.size() == 2; })) {
      const PlotPoint a = line->points[0];
      a.x == line->points[1].x ? xs.push_back(a.x) : ys.push_back(a.y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const double step_cm = ys.size() > 1 ? ys[1] - ys[0] : xs[1] - xs[0];
    const double k = step_cm / 500.0;  // plot cm per metre
    for (const std::vector<double>* at : {&xs, &ys}) {
      for (double v : *at) EXPECT_NEAR(v / step_cm, std::round(v / step_cm), 1e-9);
      for (std::size_t i = 1; i < at->size(); ++i) EXPECT_NEAR((*at)[i] - (*at)[i - 1], step_cm, 1e-9);
    }
    EXPECT_NEAR(100.0 / k, c.denominator, 1e-6);
    EXPECT_EQ(texts(figure, "比例尺 1:" + format_fixed(100.0 / k, 0)).size(), 1u);

    // Every point of the one path line at (VS × k, TVD × k), inside a frame of at most 16 × 18 cm.
    const auto paths = path_lines(figure);
    ASSERT_EQ(paths.size(), 1u);  // no plan view without azimuths
    EXPECT_TRUE(texts(figure, "东 (m)").empty());
    const auto positions = positions_every(input.path);
    ASSERT_EQ(paths[0]->points.size(), positions.size());
    const std::vector<PlotPoint> box = frame(figure);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const PlotPoint p = paths[0]->points[i];
      EXPECT_TRUE(near(p, {positions[i].vertical_section_m * k, positions[i].tvd_m * k})) << positions[i].md_m;
      EXPECT_TRUE(p.x > box[0].x && p.x < box[2].x && p.y >= box[0].y && p.y < box[2].y) << positions[i].md_m;
    }
    EXPECT_TRUE(box[2].x - box[0].x <= 16.0 && box[2].y - box[0].y <= 18.0);
  }
}

TEST(SectionView, APathWithAzimuthsGetsThePlanViewBesideAtTheSameScale) {
  // Toward 30°, building to 60° while turning right 2°/30 m: 40° in all.
  SectionViewInput input = input_for({hold(800), build(3, 60, 2.0), hold(600)}, 30.0);
  input.key_points = {{"造斜点", 800}, {"A", 1400}, {"B", 2000}};
  const Figure figure = draw_section_view(input);
  const auto paths = path_lines(figure);
  ASSERT_EQ(paths.size(), 2u);
  const auto positions = positions_every(input.path);
  const double k = paths[0]->points.back().y / positions.back().tvd_m;
  const PlotPoint wellhead = paths[1]->points.front();
  const auto section_at = [&](const PathPosition& p) { return PlotPoint{p.vertical_section_m * k, p.tvd_m * k}; };
  const auto plan_at = [&](const PathPosition& p) {
    return PlotPoint{wellhead.x + p.east_m * k, wellhead.y - p.north_m * k};
  };
  ASSERT_EQ(paths[1]->points.size(), positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_TRUE(near(paths[0]->points[i], section_at(positions[i])) && near(paths[1]->points[i], plan_at(positions[i])))
        << positions[i].md_m;
  }
  for (const SectionMark& mark : input.key_points) {
    const PathPosition at = position_at_md(input.path, mark.md_m);
    EXPECT_TRUE(has_marker_at(figure, section_at(at)) && has_marker_at(figure, plan_at(at))) << mark.label;
  }
  EXPECT_GT(frame(figure, 1)[0].x, frame(figure, 0)[2].x);  // the plan stands right of the section
  for (const std::string text : {"东 (m)", "北 (m)", "N"}) EXPECT_EQ(texts(figure, text).size(), 1u) << text;
}

TEST(SectionView, KeyPointsShoesAndFormationTopsStandAtTheirDepthsWithLabelsApart) {
  SectionViewInput input = input_for(kBuildTo90);
  input.key_points = {{"造斜点", 1000}, {"A", 1900}, {"B", 2400}};
  // Three labels within 20 m at A, two at B.
  input.shoes = {{"13-3/8\"表层套管", 500}, {"9-5/8\"技术套管", 1880}, {"7\"生产套管", 1900}, {"4-1/2\"尾管", 2400}};
  input.formation_tops = {{"馆陶组", 400}, {"东营组", 420}, {"沙河街组", 1300}};  // two 0.2 cm apart
  const Figure figure = draw_section_view(input);
  const double k = 100.0 / 10000;
  const auto at = [&](double md_m) {
    const PathPosition p = position_at_md(input.path, md_m);
    return PlotPoint{p.vertical_section_m * k, p.tvd_m * k};
  };
  EXPECT_TRUE(has_marker_at(figure, {0.0, 0.0}));  // the wellhead
  for (const SectionMark& mark : input.key_points) EXPECT_TRUE(has_marker_at(figure, at(mark.md_m))) << mark.label;
  for (const SectionMark& shoe : input.shoes) {  // a triangle pointing down, its tip on the path
    EXPECT_EQ(drawn<DrawnShape>(figure, [&](const DrawnShape& s) {
                return s.outline.size() == 3 && near(s.outline[0], at(shoe.md_m)) && s.outline[1].y < s.outline[0].y;
              }).size(), 1u) << shoe.label;
  }
  // A top runs across the frame at its depth, its name left of the path's reach (x ≥ 0).
  const std::vector<PlotPoint> box = frame(figure);
  std::vector<std::string> names;
  for (const SectionFormationTop& top : input.formation_tops) {
    const std::vector<PlotPoint> across = {{box[0].x, top.tvd_m * k}, {box[2].x, top.tvd_m * k}};
    EXPECT_EQ(drawn<DrawnLine>(figure, [&](const DrawnLine& l) { return l.points == across; }).size(), 1u);
    names.push_back(top.name);
  }
  for (const auto* marks : {&input.key_points, &input.shoes}) {
    for (const SectionMark& mark : *marks) names.push_back(mark.label);
  }
  // Every name and label drawn once, none on another.
  std::vector<TextBox> labels;
  for (const std::string& name : names) {
    const auto drawn_name = texts(figure, name);
    ASSERT_EQ(drawn_name.size(), 1u) << name;
    labels.push_back(text_box_at(drawn_name[0]->at, name, drawn_name[0]->style));
    if (labels.size() <= input.formation_tops.size()) {
      EXPECT_LT(labels.back().right, 0.0) << name;
    }
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
      EXPECT_FALSE(boxes_overlap(labels[i], labels.back(), 0.0)) << name;
    }
  }
}

TEST(SectionView, APathWithoutStationsIsAnError) {
  EXPECT_THROW(draw_section_view(SectionViewInput{}), WellError);
}

// A well's section view from its design: the build-and-hold path exact on
// its arc, the key points and each shoe; a well past any real one refused.
TEST(SectionView, AWellsDesignGivesItsPathKeyPointsAndShoes) {
  const Json document = Json::parse(testing::read_file(std::string(EXAMPLES_DIR) + "/deviated_well.json"));
  const WellDesign design = decide_well_design(document);
  const SectionViewInput input = section_view_input(design);
  ASSERT_TRUE(design.true_path);
  for (const double md : {1800.0, 2100.0, 2400.0, 3200.0}) {
    const PathPosition at = position_at_md(input.path, md);
    const TrueStation planned = design.true_path->at(md);
    EXPECT_NEAR(at.tvd_m, planned.tvd_m, 1e-6) << md;
    EXPECT_NEAR(at.displacement_m, planned.displacement_m, 1e-6) << md;
  }
  ASSERT_EQ(input.key_points.size(), 3u);
  EXPECT_EQ(input.key_points[1].label, "A");
  EXPECT_EQ(input.key_points[1].md_m, 2400.0);
  EXPECT_EQ(input.shoes.size(), design.casings.size());

  Json deep = document;
  deep["totalDepth_m"] = 2e7;
  try {
    section_view_input(decide_well_design(deep));
    ADD_FAILURE() << "a 20,000 km well was drawn";
  } catch (const WellError& error) {
    EXPECT_STREQ(error.what(), "井深 20000000 m 超过可处理的上限 15000 m，无法绘制剖面图");
  }
}

TEST(SectionView, ThePngIsTheFigureAtTrueSizeAt300Dpi) {
  const Figure figure = draw_section_view(input_for(kBuildTo90, 45.0));  // with the plan view
  testing::ScratchDir dir;
  write_png(figure, (dir / "section.png").string());
  const testing::PngImage image = testing::read_png((dir / "section.png").string());
  ASSERT_TRUE(image.read_ok);
  EXPECT_TRUE(image.has_phys && image.phys_unit == PNG_RESOLUTION_METER);
  EXPECT_EQ(image.phys_x, 11811u);  // 300 / 0.0254 m
  EXPECT_NEAR(image.width, figure.width_in() * 300.0, 1.0);
  EXPECT_NEAR(image.height, figure.height_in() * 300.0, 1.0);
  // Halfway along the path's last stretch the pixel is the path's colour.
  const DrawnLine* path = path_lines(figure).front();
  const PlotPoint a = path->points.end()[-2], b = path->points.back();
  const DisplayedArea area = figure.displayed_area();
  const testing::Rgb pixel = image.at(static_cast<int>(((a.x + b.x) / 2.0 - area.x_min) * 300.0 / 2.54),
                                      static_cast<int>(((a.y + b.y) / 2.0 - area.y_top) * 300.0 / 2.54));
  const Color colour = path->style.color;
  EXPECT_EQ(pixel, (testing::Rgb{colour.red, colour.green, colour.blue}));
}

}  // namespace
}  // namespace well
