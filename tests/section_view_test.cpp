#include "well_structure_plot/section_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/number_format.h"
#include "drawing/png_export.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"
#include "well_structure_plot/note_placement.h"

namespace well {
namespace {

constexpr double kCm = 1e-9;

ProfileSection hold(double length_m) { return {ProfileSectionKind::hold, length_m, 0.0, 0.0, {}, 0}; }
ProfileSection build(double rate, double target_deg, std::optional<double> turn = {}) {
  return {ProfileSectionKind::build, 0.0, rate, target_deg, turn, 0};
}

// Hold 1000 m, build 3°/30 m to 90° (R = 572.96 m), hold 500 m: the
// horizontal section lies 1572.96 m down and ends 1072.96 m out.
const std::vector<ProfileSection> kBuildTo90 = {hold(1000), build(3, 90), hold(500)};

SectionViewInput input_for(const std::vector<ProfileSection>& profile, std::optional<double> start_azimuth = {},
                           std::optional<double> section_azimuth = {}) {
  return {"试验井", minimum_curvature(stations_from_profile(profile, start_azimuth), section_azimuth), {}, {}, {}};
}

// The path lines, the section's first: the only lines of more than two points.
std::vector<const DrawnLine*> path_lines(const Figure& figure) {
  std::vector<const DrawnLine*> lines;
  for (const DrawnLine* line : figure.items_of<DrawnLine>()) {
    if (line->points.size() > 2) lines.push_back(line);
  }
  return lines;
}

// The panels' frames, the section's first: the only rectangles.
std::vector<const DrawnShape*> frames(const Figure& figure) {
  std::vector<const DrawnShape*> found;
  for (const DrawnShape* shape : figure.items_of<DrawnShape>()) {
    if (shape->kind == ShapeKind::rectangle) found.push_back(shape);
  }
  return found;
}

bool has_text(const Figure& figure, const std::string& text) {
  const auto texts = figure.items_of<DrawnText>();
  return std::any_of(texts.begin(), texts.end(), [&](const DrawnText* t) { return t->text == text; });
}

void expect_at(PlotPoint drawn, PlotPoint expected, const std::string& what) {
  EXPECT_NEAR(drawn.x, expected.x, kCm) << what;
  EXPECT_NEAR(drawn.y, expected.y, kCm) << what;
}

struct ScaleCase {
  const char* name;
  std::vector<ProfileSection> profile;
  std::optional<double> section_azimuth;
  double denominator;  // the largest round scale at which the frame fits 16 × 18 cm, worked by hand
};

TEST(SectionView, PathLiesAtOneTrueScaleMeasuredOnTheGridAndStatedOnTheFigure) {
  const std::vector<ScaleCase> cases = {
      // 1572.96 m down: 15.73 cm at 1:10000 (31.5 cm at 1:5000).
      {"build to 90°", kBuildTo90, {}, 10000},
      {"the same seen from the other side: to the left", kBuildTo90, 180.0, 10000},
      // 25 cm at 1:10000, 12.5 cm at 1:20000.
      {"vertical 2500 m", {hold(2500)}, {}, 20000},
      // 286.48 + 2500 m out: 27.9 cm wide at 1:10000, 13.9 cm at 1:20000.
      {"long horizontal", {hold(500), build(6, 90), hold(2500)}, {}, 20000},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SectionViewInput input = input_for(c.profile, {}, c.section_azimuth);
    const Figure figure = draw_section_view(input);

    // The scale measured on the grid: light lines at every multiple of 500 m inside the frame.
    std::vector<double> xs, ys;
    for (const DrawnLine* line : figure.items_of<DrawnLine>()) {
      if (line->points.size() != 2) continue;
      const PlotPoint a = line->points[0];
      a.x == line->points[1].x ? xs.push_back(a.x) : ys.push_back(a.y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    const double step_cm = ys.size() > 1 ? ys[1] - ys[0] : xs[1] - xs[0];
    const double k = step_cm / 500.0;  // plot cm per metre
    for (const auto* lines : {&xs, &ys}) {
      for (double at : *lines) EXPECT_NEAR(at / step_cm, std::round(at / step_cm), 1e-9);
      for (std::size_t i = 1; i < lines->size(); ++i) EXPECT_NEAR((*lines)[i] - (*lines)[i - 1], step_cm, kCm);
    }
    EXPECT_NEAR(100.0 / k, c.denominator, 1e-6);
    EXPECT_TRUE(has_text(figure, "比例尺 1:" + format_fixed(100.0 / k, 0)));

    // Every point of the path at (VS × k, TVD × k), the wellhead at (0, 0), inside the frame.
    const auto paths = path_lines(figure);
    ASSERT_EQ(paths.size(), 1u);  // no plan view for a path without azimuths
    EXPECT_FALSE(has_text(figure, "东 (m)"));
    const auto positions = positions_every(input.path);
    ASSERT_EQ(paths[0]->points.size(), positions.size());
    const DrawnShape* frame = frames(figure).front();
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const PlotPoint p = paths[0]->points[i];
      expect_at(p, {positions[i].vertical_section_m * k, positions[i].tvd_m * k}, "md " + format_shortest(positions[i].md_m));
      EXPECT_TRUE(p.x > frame->outline[0].x && p.x < frame->outline[2].x && p.y >= frame->outline[0].y &&
                  p.y < frame->outline[2].y);
    }
    EXPECT_EQ(paths[0]->points.front(), (PlotPoint{0.0, 0.0}));
    EXPECT_LE(frame->outline[2].x - frame->outline[0].x, 16.0);
    EXPECT_LE(frame->outline[2].y - frame->outline[0].y, 18.0);
  }
}

TEST(SectionView, APathWithAzimuthsGetsThePlanViewBesideAtTheSameScale) {
  // Kick off toward 30°, build to 60° turning right 2°/30 m (40° in all).
  SectionViewInput input = input_for({hold(800), build(3, 60, 2.0), hold(600)}, 30.0);
  input.key_points = {{"造斜点", 800}, {"A", 1400}, {"B", 2000}};
  const Figure figure = draw_section_view(input);
  const auto paths = path_lines(figure);
  ASSERT_EQ(paths.size(), 2u);
  const auto positions = positions_every(input.path);
  const double k = paths[0]->points.back().y / positions.back().tvd_m;
  const PlotPoint wellhead = paths[1]->points.front();
  const auto plan_at = [&](const PathPosition& p) {
    return PlotPoint{wellhead.x + p.east_m * k, wellhead.y - p.north_m * k};
  };
  ASSERT_EQ(paths[1]->points.size(), positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    expect_at(paths[0]->points[i], {positions[i].vertical_section_m * k, positions[i].tvd_m * k}, "section");
    expect_at(paths[1]->points[i], plan_at(positions[i]), "plan");
  }
  for (const SectionMark& mark : input.key_points) {
    const PathPosition at = position_at_md(input.path, mark.md_m);
    const auto markers = figure.items_of<DrawnMarker>();
    for (PlotPoint expected : {PlotPoint{at.vertical_section_m * k, at.tvd_m * k}, plan_at(at)}) {
      EXPECT_TRUE(std::any_of(markers.begin(), markers.end(), [&](const DrawnMarker* m) {
        return std::hypot(m->at.x - expected.x, m->at.y - expected.y) < kCm;
      })) << mark.label;
    }
  }
  const auto panels = frames(figure);
  ASSERT_EQ(panels.size(), 2u);
  EXPECT_GT(panels[1]->outline[0].x, panels[0]->outline[2].x);  // the plan's frame right of the section's
  for (const std::string& text : {std::string("东 (m)"), std::string("北 (m)"), std::string("N"),
                                  "比例尺 1:" + format_fixed(100.0 / k, 0)}) {
    EXPECT_TRUE(has_text(figure, text)) << text;
  }
}

TEST(SectionView, KeyPointsShoesAndFormationTopsStandAtTheirDepthsWithLabelsApart) {
  SectionViewInput input = input_for(kBuildTo90);
  input.key_points = {{"造斜点", 1000}, {"A", 1900}, {"B", 2400}};
  input.shoes = {{"13-3/8\"表层套管", 500}, {"9-5/8\"技术套管", 1700}, {"7\"生产套管", 2400}};  // the last at B
  input.formation_tops = {{"馆陶组", 400}, {"东营组", 420}, {"沙河街组", 1300}};  // two 0.2 cm apart at 1:10000
  const Figure figure = draw_section_view(input);
  const double k = 100.0 / 10000;
  const auto markers = figure.items_of<DrawnMarker>();
  const auto near = [](PlotPoint a, PlotPoint b) { return std::hypot(a.x - b.x, a.y - b.y) < kCm; };
  EXPECT_TRUE(std::any_of(markers.begin(), markers.end(), [&](const DrawnMarker* m) { return near(m->at, {0, 0}); }));
  for (const SectionMark& mark : input.key_points) {
    const PathPosition at = position_at_md(input.path, mark.md_m);
    const PlotPoint expected{at.vertical_section_m * k, at.tvd_m * k};
    EXPECT_TRUE(std::any_of(markers.begin(), markers.end(), [&](const DrawnMarker* m) { return near(m->at, expected); }))
        << mark.label;
  }
  // A shoe is a triangle with its tip on the path at the shoe.
  const auto shapes = figure.items_of<DrawnShape>();
  for (const SectionMark& shoe : input.shoes) {
    const PathPosition at = position_at_md(input.path, shoe.md_m);
    const PlotPoint tip{at.vertical_section_m * k, at.tvd_m * k};
    EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [&](const DrawnShape* s) {
      return s->outline.size() == 3 && near(s->outline[0], tip) && s->outline[1].y < tip.y;
    })) << shoe.label;
  }
  // A formation top runs across the frame at its depth, its name left of the path's reach.
  const DrawnShape* frame = frames(figure).front();
  for (const SectionFormationTop& top : input.formation_tops) {
    const std::vector<PlotPoint> across = {{frame->outline[0].x, top.tvd_m * k}, {frame->outline[2].x, top.tvd_m * k}};
    const auto lines = figure.items_of<DrawnLine>();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawnLine* l) { return l->points == across; }))
        << top.name;
  }
  // Every label once, and no two of them on each other.
  std::vector<TextBox> labels;
  for (const DrawnText* text : figure.items_of<DrawnText>()) {
    const bool formation = text->text == "馆陶组" || text->text == "东营组" || text->text == "沙河街组";
    const TextBox box = text_box_at(text->at, text->text, text->style);
    if (formation) {
      EXPECT_LT(box.right, 0.0) << text->text;
    }
    const bool mark = std::any_of(input.key_points.begin(), input.key_points.end(), [&](auto& m) { return m.label == text->text; }) ||
                      std::any_of(input.shoes.begin(), input.shoes.end(), [&](auto& m) { return m.label == text->text; });
    if (formation || mark) labels.push_back(box);
  }
  ASSERT_EQ(labels.size(), 9u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(boxes_overlap(labels[i], labels[j], 0.0)) << i << " " << j;
  }
}

TEST(SectionView, ThePngIsTheFigureAtTrueSizeAt300Dpi) {
  const SectionViewInput input = input_for(kBuildTo90, 45.0);
  const Figure figure = draw_section_view(input);
  testing::ScratchDir dir;
  write_png(figure, (dir / "section.png").string());
  const testing::PngImage image = testing::read_png((dir / "section.png").string());
  ASSERT_TRUE(image.read_ok);
  EXPECT_TRUE(image.has_phys);
  EXPECT_EQ(image.phys_unit, PNG_RESOLUTION_METER);
  EXPECT_EQ(image.phys_x, 11811u);  // 300 / 0.0254
  EXPECT_NEAR(image.width, figure.width_in() * 300.0, 1.0);
  EXPECT_NEAR(image.height, figure.height_in() * 300.0, 1.0);
  // Halfway along the last stretch of the path the pixel is the path's colour.
  const DrawnLine* path = path_lines(figure).front();
  const PlotPoint a = path->points.end()[-2];
  const PlotPoint b = path->points.back();
  const PlotPoint mid{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
  const DisplayedArea area = figure.displayed_area();
  const double px_per_cm = 300.0 / 2.54;
  const testing::Rgb pixel = image.at(static_cast<int>((mid.x - area.x_min) * px_per_cm),
                                      static_cast<int>((mid.y - area.y_top) * px_per_cm));
  const Color colour = path->style.color;
  EXPECT_EQ(pixel, (testing::Rgb{colour.red, colour.green, colour.blue}));
}

}  // namespace
}  // namespace well
