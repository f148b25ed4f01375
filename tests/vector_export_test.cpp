/*
 * Checks the SVG and PDF copies of a figure against its PNG: page size, searchable text, refusal
 * of oversized PDF pages, clean failure, and pixel agreement. The tests save small figures into a
 * scratch folder and inspect the files with external tools found on PATH, so a missing tool shows
 * up as a test failure. For the pixel check both copies are rendered back at 300 dpi and compared
 * with the PNG in its flat areas, while edges are only counted. The failure tests also look into
 * the scratch folder afterwards, so whatever a case leaves there matters to the next one.
 */
#include "drawing/vector_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "tests/figure_fixture.h"

namespace well {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// An external tool by name on PATH; the test tools come with scripts/install-deps.
std::string tool(const std::string& name) {
  // Falls back to the usual system folders when PATH is unset, since a stream cannot be built from
  // a null pointer.
  std::stringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(path, folder, ':')) {
    // An empty entry in PATH, as in "/usr/bin::/bin", means the current folder.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  // A non-fatal failure: the test is marked failed but goes on, so a path still has to be
  // returned.
  ADD_FAILURE() << name << " is not installed (scripts/install-deps installs it)";
  return "/usr/bin/" + name;
}

// Runs a tool and hands back its standard output; a failed run fails the test.
std::string run_tool(const std::string& name, const std::vector<std::string>& args, const ScratchDir& dir) {
  const CommandResult result = run_command(tool(name), args, dir.path());
  // Non-fatal as well; the output is returned even after a failed run, and the caller's own checks
  // then work on whatever was printed.
  EXPECT_EQ(result.exit_status, 0) << name << ": " << result.err;
  return result.out;
}

// An attribute of the SVG's root element.
std::string root_attribute(const std::string& svg, const std::string& name) {
  // Only the text from "<svg" up to the first '>' is searched, which keeps the attributes of child
  // elements out. The document must contain an svg element.
  const auto root = svg.find("<svg");
  const std::string tag = svg.substr(root, svg.find('>', root) - root);
  std::smatch match;
  // The leading \s makes the name match whole: asking for "width" does not find "stroke-width". A
  // missing attribute comes back as "(none)", which no expected value equals.
  if (!std::regex_search(tag, match, std::regex("\\s" + name + "=\"([^\"]*)\""))) return "(none)";
  return match[1];
}

// "17.5cm" with the unit "cm" gives 17.5. The text must be at least as long as the unit, because
// the lengths are subtracted unsigned.
double number_before(const std::string& text, const std::string& unit) {
  EXPECT_EQ(text.substr(text.size() - unit.size()), unit) << text;
  return std::stod(text.substr(0, text.size() - unit.size()));
}

// "Page size:      435.84 x 300 pts" from pdfinfo.
std::pair<double, double> pdf_page_pt(const std::string& pdfinfo) {
  std::smatch match;
  // No page has a negative size, so -1 makes the caller's comparison fail when the line is not
  // found.
  if (!std::regex_search(pdfinfo, match, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))) return {-1, -1};
  return {std::stod(match[1]), std::stod(match[2])};
}

// A figure whose texts reach past its displayed area on the left and the top.
Figure labelled_figure() {
  // The displayed area is 6 × 3 cm. The first text ends at x = 0 and so hangs out to the left; the
  // second stands on y = 0 and rises above the top edge.
  Figure figure = true_size_figure(6.0, 3.0);
  figure.add_rectangle({0.0, 0.0}, 6.0, 3.0, filled(parse_color("#DEB887")));
  figure.add_text({0.0, 1.5}, "井深 2500m", TextStyle{.size_pt = 12.0, .h_align = HorizontalAlignment::right});
  figure.add_text({3.0, 0.0}, "井身结构", TextStyle{.size_pt = 14.0, .weight = FontWeight::bold,
                                                   .h_align = HorizontalAlignment::center,
                                                   .v_align = VerticalAlignment::bottom});
  return figure;
}

// The image layout that gives the PNG its size is the reference here: the page size is derived
// from it, and the SVG and PDF are then measured against that page.
TEST(VectorExport, PagesHaveThePngExtentAtTrueSize) {
  ScratchDir dir;
  const Figure figure = labelled_figure();
  const ImageLayout layout = figure.image_layout();
  // 6 cm at 300 dpi is about 709 px. Requiring 50 px more proves that the overhanging texts count,
  // without which the page checks would say little.
  ASSERT_GT(layout.width_px, 6.0 / 2.54 * 300.0 + 50.0);  // the texts widen the image
  const PageSize page = page_size(layout);
  // One pixel at 300 dpi is 72 / 300 = 0.24 points.
  EXPECT_DOUBLE_EQ(page.width_pt, layout.width_px * 0.24);
  EXPECT_DOUBLE_EQ(page.height_pt, layout.height_px * 0.24);
  EXPECT_NEAR(page.width_cm(), layout.width_px * 2.54 / 300.0, 1e-9);

  const std::string svg_path = (dir / "figure.svg").string();
  write_svg(figure, svg_path);
  const std::string svg = read_file(svg_path);
  // xmllint exits with an error on malformed XML, which run_tool turns into a test failure; its
  // output is not needed.
  run_tool("xmllint", {"--noout", svg_path}, dir);  // well-formed XML
  EXPECT_EQ(root_attribute(svg, "version"), "1.1");
  EXPECT_NEAR(number_before(root_attribute(svg, "width"), "cm"), page.width_cm(), 1e-6);
  EXPECT_NEAR(number_before(root_attribute(svg, "height"), "cm"), page.height_cm(), 1e-6);
  std::istringstream view_box(root_attribute(svg, "viewBox"));
  // A viewBox with fewer than four numbers leaves the height at -1, so the comparison below fails
  // instead of reading an unset value.
  double x = -1, y = -1, width = -1, height = -1;
  view_box >> x >> y >> width >> height;
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  EXPECT_NEAR(width, page.width_pt, 1e-6);  // one user unit is one point
  EXPECT_NEAR(height, page.height_pt, 1e-6);

  const std::string pdf_path = (dir / "figure.pdf").string();
  write_pdf(figure, pdf_path);
  const auto [page_width_pt, page_height_pt] = pdf_page_pt(run_tool("pdfinfo", {pdf_path}, dir));
  // Looser than the SVG checks because pdfinfo prints the size rounded.
  EXPECT_NEAR(page_width_pt, page.width_pt, 0.01);
  EXPECT_NEAR(page_height_pt, page.height_pt, 0.01);
}

// Text converted to outlines would look the same on the page but could not be searched or copied,
// so the text is extracted again and the fonts are listed.
TEST(VectorExport, PdfTextsStaySearchableTextInEmbeddedFontSubsets) {
  ScratchDir dir;
  const std::string pdf_path = (dir / "figure.pdf").string();
  labelled_figure().save(pdf_path, DiagramFormat::pdf);

  // The "-" sends the extracted text to standard output, which run_tool returns.
  const std::string text = run_tool("pdftotext", {pdf_path, "-"}, dir);
  EXPECT_NE(text.find("井身结构"), std::string::npos) << text;
  EXPECT_NE(text.find("井深 2500m"), std::string::npos) << text;
  // pdffonts: a header of two lines, then one font a line with "emb sub uni"
  // as three yes/no columns.
  const std::vector<std::string> fonts = split_lines(run_tool("pdffonts", {pdf_path}, dir));
  // Two header lines and at least one font. Without this check a PDF with no fonts would skip the
  // loop and pass.
  ASSERT_GE(fonts.size(), 3u);
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    EXPECT_TRUE(std::regex_search(fonts[i], std::regex("\\syes\\s+yes\\s+yes\\s"))) << fonts[i];
  }
}

// The limit applies to each side of the page separately and includes the limit itself: 508 cm is
// 200 inches, or 200 × 72 = 14400 points, and is still written.
TEST(VectorExport, PdfPageBeyond508CentimetresIsRefusedAndTheSvgStillWritten) {
  ScratchDir dir;
  struct Case {
    const char* what;
    double width_cm, height_cm;
    std::string message;  // empty: written
  };
  const std::string pdf_path = (dir / "figure.pdf").string();
  // The refusal names the path that was not written, so one path is used for all cases and the
  // shared end of the message is built once.
  const std::string refused_tail = "，PDF 页面每边不能超过 508cm（200 英寸），未写入 " + pdf_path + "；PNG 和 SVG 不受此限，仍照常写入";
  const Case cases[] = {
      {"too tall", 2.0, 600.0, "PDF 页面过大: 2.0cm × 600.0cm" + refused_tail},
      {"too wide", 508.1, 1.0, "PDF 页面过大: 508.1cm × 1.0cm" + refused_tail},
      {"exactly 200 inches", 2.0, 508.0, ""},
  };
  for (const Case& c : cases) {
    Figure figure = true_size_figure(c.width_cm, c.height_cm);
    // Gives the page some content from corner to corner.
    figure.add_line({{0.0, 0.0}, {c.width_cm, c.height_cm}}, solid(colors::black, 1.0));
    // Clears a PDF written by an earlier case, so that the empty-folder check holds whatever the
    // order of the cases. Removing a file that does not exist is no error.
    fs::remove(pdf_path);
    if (c.message.empty()) {
      figure.save(pdf_path, DiagramFormat::pdf);
      const auto [width_pt, height_pt] = pdf_page_pt(run_tool("pdfinfo", {pdf_path}, dir));
      EXPECT_NEAR(height_pt, 14400.0, 0.01) << c.what;
      // A written PDF has passed its check here; the rest of the loop is for refused pages.
      continue;
    }
    try {
      figure.save(pdf_path, DiagramFormat::pdf);
      // Reached only when the save did not throw.
      ADD_FAILURE() << "saved " << c.what;
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
    EXPECT_TRUE(fs::is_empty(dir.path())) << c.what;  // not even a temporary file
    const std::string svg_path = (dir / "figure.svg").string();
    figure.save(svg_path, DiagramFormat::svg);
    // Sizes come in pixels of 2.54 / 300 = 0.0085 cm, so the tolerance allows for about one pixel
    // of rounding.
    EXPECT_NEAR(number_before(root_attribute(read_file(svg_path), "height"), "cm"), c.height_cm, 0.01) << c.what;
    // Leaves the folder empty again for the next case's check.
    fs::remove(svg_path);
  }
}

// Three ways to fail at different stages: the file cannot be created, the finished file cannot
// take its name, and there is nothing to draw.
TEST(VectorExport, FailedSaveNamesTheFileAndTheReasonAndLeavesNothingBehind) {
  ScratchDir dir;
  // This folder is both the obstacle for the second case and the only entry that may remain after
  // a failed save.
  fs::create_directory(dir / "taken");
  struct Case {
    const char* what;
    Figure figure;
    std::string path;
    std::string message;
  };
  const std::string missing_folder = (dir / "missing" / "plot.svg").string();
  const std::string folder_under_name = (dir / "taken").string();
  const std::string empty = (dir / "empty.pdf").string();
  // The last figure is 0.0008 / 2.54 × 300 = 0.09 px wide, less than one pixel, so its image has
  // no width.
  const Case cases[] = {
      {"missing folder", labelled_figure(), missing_folder, "无法写入文件 " + missing_folder + ": 文件或目录不存在"},
      // Written whole, then the rename over the folder fails.
      {"folder under the name", labelled_figure(), folder_under_name,
       "无法写入文件 " + folder_under_name + ": " + describe_errno(EISDIR)},
      {"empty image", true_size_figure(0.0008, 2.0), empty, "无法保存图像 " + empty + ": 图像尺寸为空"},
  };
  // The format is passed explicitly, so each path is tried in both formats whatever its extension
  // says.
  for (const DiagramFormat format : {DiagramFormat::svg, DiagramFormat::pdf}) {
    for (const Case& c : cases) {
      try {
        c.figure.save(c.path, format);
        ADD_FAILURE() << "saved " << c.what;
      } catch (const WellError& error) {
        EXPECT_EQ(std::string(error.what()), c.message) << c.what;
      }
      std::vector<std::string> entries;
      for (const auto& entry : fs::directory_iterator(dir.path())) entries.push_back(entry.path().filename());
      // Comparing the full list of names also catches a temporary file left under another name.
      EXPECT_EQ(entries, std::vector<std::string>{"taken"}) << c.what;
      // The folder itself must stay empty too, as a file moved into it would not appear in the
      // list above.
      EXPECT_TRUE(fs::is_empty(dir / "taken")) << c.what;
    }
  }
}

// A full disk, as a file size limit. The SVG (4 MB) outgrows what the output
// file buffers at once, so its write fails while Cairo is still writing; the
// PDF (0.4 MB) fails when the file is committed.
TEST(VectorExport, AWriteFailureMidwayIsTheFilesErrorAndLeavesNothing) {
  ScratchDir dir;
  Figure figure = true_size_figure(10.0, 10.0);
  for (int i = 0; i < 20000; ++i) {
    // Steps of 0.618 with different factors scatter the line ends, and fmod keeps them inside the
    // 10 cm square. For i = 100, t = 61.8 and the line runs from (1.8, 0.34) to (5.06, 9.22).
    // Colours and widths change from line to line as well, the widths between 0.5 and 2.0 pt.
    const double t = i * 0.618;
    figure.add_line({{std::fmod(t, 10.0), std::fmod(t * 1.3, 10.0)}, {std::fmod(t * 1.7, 10.0), std::fmod(t * 2.9, 10.0)}},
                    solid(Color{std::uint8_t(i % 256), std::uint8_t(i / 256 % 256), 40}, 0.5 + i % 7 * 0.25));
  }
  for (const char* name : {"big.svg", "big.pdf"}) {
    const std::string path = (dir / name).string();
    const DiagramFormat format = std::string(name).ends_with(".svg") ? DiagramFormat::svg : DiagramFormat::pdf;
    // The save is passed as a callable so that it runs inside the helper, which hands back the
    // error text for comparison.
    EXPECT_EQ(testing::error_under_file_size_limit(4096, [&] { figure.save(path, format); }),
              "无法写入文件 " + path + ": 文件超过允许的大小")
        << name;
    // The partial output must be gone as well, and the second format has to start from an empty
    // folder.
    EXPECT_TRUE(fs::is_empty(dir.path())) << name;
  }
}

// ---- The vector copies rendered back to pixels against the PNG ----

// How a rendering of a vector copy matches the PNG. Pixels whose whole 3×3
// neighbourhood lies in the PNG and is one colour there are inside flat
// areas, strokes and glyph stems; there every channel must be within the
// tolerance. The other pixels lie along edges (the image's border included),
// where each renderer antialiases and cuts in its own way, and are only
// counted.
struct PixelAgreement {
  // Absolute differences, so a rendering that is too small counts the same as one that is too
  // large.
  int width_difference = 0;
  int height_difference = 0;
  long flat_pixels = 0;
  long flat_pixels_off = 0;  // a channel beyond the tolerance
  long edge_pixels = 0;
  // With no pixel compared this is 0 / 0, a NaN, which fails a less-than check instead of passing
  // it.
  double edge_share() const { return double(edge_pixels) / double(flat_pixels + edge_pixels); }
};

// In levels of an 8-bit channel. A difference of exactly 10 still agrees; 11 does not.
constexpr int kChannelTolerance = 10;

// Demands exact equality across the 3×3 block. Of a vertical stroke three pixels wide, only the
// middle column counts as flat.
bool flat_around(const PngImage& image, int x, int y) {
  const Rgb centre = image.at(x, y);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      // Tested before the pixel is read, so a position outside the image is never looked up; it
      // also makes every border pixel an edge pixel.
      if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) return false;
      if (!(image.at(nx, ny) == centre)) return false;
    }
  }
  return true;
}

// The order of the arguments matters: flatness is judged in the PNG alone, so a wrong colour in
// the rendering cannot excuse itself as an edge.
PixelAgreement compare(const PngImage& png, const PngImage& rendered) {
  PixelAgreement agreement;
  agreement.width_difference = std::abs(png.width - rendered.width);
  agreement.height_difference = std::abs(png.height - rendered.height);
  // Only the area common to both images is compared. A size mismatch is reported through the two
  // differences and left to the caller to judge.
  const int width = std::min(png.width, rendered.width);
  const int height = std::min(png.height, rendered.height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!flat_around(png, x, y)) {
        ++agreement.edge_pixels;
        continue;
      }
      ++agreement.flat_pixels;
      const Rgb a = png.at(x, y);
      const Rgb b = rendered.at(x, y);
      // One channel beyond the tolerance is enough, and the pixel is counted once however many
      // channels are off.
      if (std::abs(a.red - b.red) > kChannelTolerance || std::abs(a.green - b.green) > kChannelTolerance ||
          std::abs(a.blue - b.blue) > kChannelTolerance) {
        ++agreement.flat_pixels_off;
      }
    }
  }
  return agreement;
}

// Every kind of item: fills with and without outline and opacity, shapes and
// lines cut at the displayed area, solid, dashed, patterned and round-capped
// lines, both markers, and Chinese texts turned and aligned every way, some
// outside the displayed area.
Figure figure_of_every_kind() {
  // The displayed area is 8 × 6 cm; items reaching beyond it test the cutting, and texts outside
  // it test the widened image.
  Figure figure = true_size_figure(8.0, 6.0);
  const char* layer_colors[] = {"#F5F5DC", "#DEB887", "#BC8F8F", "#87CEEB", "#778899"};
  // Five layers of 1.2 cm fill the height of 6 cm exactly. The third one spans 2.4 to 3.6 with its
  // label centred at 3.0.
  for (int i = 0; i < 5; ++i) {
    figure.add_rectangle({0.0, i * 1.2}, 2.0, 1.2,
                         ShapeStyle{.fill = parse_color(layer_colors[i]), .edge_width_pt = 0.5});
    figure.add_text({1.0, i * 1.2 + 0.6}, "地层" + std::to_string(i + 1),
                    TextStyle{.size_pt = 8.0, .h_align = HorizontalAlignment::center,
                              .v_align = VerticalAlignment::center});
  }
  // Reaches past the right and bottom edges: cut there.
  figure.add_polygon({{6.0, 4.0}, {9.0, 4.5}, {8.5, 7.0}, {5.5, 6.5}},
                     ShapeStyle{.fill = parse_color("#FF8C00"), .edge_color = parse_color("#8B4513"),
                                .edge_width_pt = 2.0, .opacity = 0.6});
  // An outline without a fill, so what lies beneath must show through. The half-opaque gray bar
  // added next lies inside it.
  figure.add_rectangle({2.5, 0.5}, 1.5, 5.0, ShapeStyle{.fill = std::nullopt, .edge_color = parse_color("blue"),
                                                          .edge_width_pt = 1.5});
  figure.add_rectangle({2.8, 1.0}, 0.9, 4.0, filled(parse_color("gray"), 0.5));
  // Starts 1 cm above the displayed area and ends 1 cm below it, so it is cut at both ends.
  figure.add_line({{3.25, -1.0}, {3.25, 7.0}}, solid(parse_color("red"), 2.0));
  LineStyle dashed = solid(parse_color("#228B22"), 1.5);
  dashed.dash = DashStyle::dashed;
  figure.add_line({{4.5, 0.5}, {7.5, 0.5}, {7.5, 3.5}}, dashed);
  LineStyle pattern = solid(parse_color("#8B008B"), 1.0);
  pattern.dash = DashStyle::pattern;
  pattern.dash_pattern = {6.0, 2.0, 1.0, 2.0};
  figure.add_line({{4.5, 1.0}, {7.0, 3.0}}, pattern);
  // A bent line with opacity and round caps together: a renderer that painted its segments one by
  // one would darken the overlaps at the bends.
  LineStyle arc = solid(parse_color("black"), 3.0);
  arc.round_caps = true;
  arc.opacity = 0.7;
  figure.add_line({{4.5, 2.0}, {5.0, 2.6}, {5.3, 3.4}, {5.4, 4.5}}, arc);
  figure.add_marker({6.0, 2.0}, MarkerStyle{.size_pt = 10.0, .face_color = parse_color("red"),
                                            .edge_color = parse_color("black"), .edge_width_pt = 1.0});
  // Half of 14 pt is about 0.25 cm, more than the 0.1 cm left to the right and bottom edges.
  figure.add_marker({7.9, 5.9}, MarkerStyle{.size_pt = 14.0, .face_color = parse_color("yellow")});  // cut
  figure.add_marker({6.8, 1.6}, MarkerStyle{.shape = MarkerShape::x_mark, .size_pt = 12.0,
                                            .edge_color = parse_color("blue"), .edge_width_pt = 2.0});
  // This title, the casing text at x = 8.1 and the turned text at x = -0.1 lie outside the
  // displayed area on three sides, so the copies must place their origin as the PNG does.
  figure.add_text({4.0, -0.2}, "井身结构", TextStyle{.size_pt = 14.0, .weight = FontWeight::bold,
                                                   .h_align = HorizontalAlignment::center,
                                                   .v_align = VerticalAlignment::bottom});
  figure.add_text({8.1, 3.0}, "套管 Φ244.5mm × 2500m", TextStyle{.size_pt = 9.0, .color = parse_color("#2F4F4F")});
  figure.add_text({-0.1, 3.0}, "钻井液密度 g/cm³", TextStyle{.size_pt = 10.0, .h_align = HorizontalAlignment::center,
                                                            .v_align = VerticalAlignment::bottom,
                                                            .rotation_deg = 90.0});
  figure.add_text({5.5, 5.0}, "造斜点 KOP", TextStyle{.size_pt = 11.0, .weight = FontWeight::bold,
                                                    .color = parse_color("#FF1493"), .rotation_deg = -30.0});
  return figure;
}

// The SVG gives its size in centimetres, so the resolution has to be set to the PNG's 300 dpi for
// the pixels to correspond.
PngImage rendered_svg(const std::string& svg_path, const ScratchDir& dir) {
  const std::string out = (dir / "svg_render.png").string();
  run_tool("rsvg-convert", {"--dpi-x", "300", "--dpi-y", "300", "--format", "png", "--output", out, svg_path}, dir);
  return read_png(out);
}

// With -singlefile pdftoppm adds only ".png" to the prefix and no page number, which is why the
// file read back has a fixed name.
PngImage rendered_pdf(const std::string& pdf_path, const ScratchDir& dir) {
  const std::string prefix = (dir / "pdf_render").string();
  run_tool("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf_path, prefix}, dir);
  return read_png(prefix + ".png");
}

// All three files come from the same figure, so a difference can only stem from an export or from
// the tool rendering it back.
TEST(VectorExport, SvgAndPdfRenderBackToThePngPixels) {
  ScratchDir dir;
  const Figure figure = figure_of_every_kind();
  const std::string base = (dir / "well_structure_plot").string();
  figure.save(base + ".png", DiagramFormat::png);
  figure.save(base + ".svg", DiagramFormat::svg);
  figure.save(base + ".pdf", DiagramFormat::pdf);
  const PngImage png = read_png(base + ".png");
  // Without a readable PNG there is nothing to compare against, so the test stops.
  ASSERT_TRUE(png.read_ok);

  struct Rendering {
    const char* what;
    PngImage image;
  };
  // The renderings get names of their own and do not overwrite the PNG that serves as the
  // reference.
  const Rendering renderings[] = {{"svg", rendered_svg(base + ".svg", dir)}, {"pdf", rendered_pdf(base + ".pdf", dir)}};
  for (const Rendering& r : renderings) {
    ASSERT_TRUE(r.image.read_ok) << r.what;
    const PixelAgreement agreement = compare(png, r.image);
    // The tool turns the page size back into whole pixels, which may round to one pixel more or
    // less.
    EXPECT_LE(agreement.width_difference, 1) << r.what;
    EXPECT_LE(agreement.height_difference, 1) << r.what;
    // No flat pixel may be off, since flat areas have no antialiasing to explain a difference;
    // kChannelTolerance already absorbs small colour rounding.
    EXPECT_EQ(agreement.flat_pixels_off, 0) << r.what << " of " << agreement.flat_pixels << " flat pixels";
    // Most pixels are held to the tolerance, not waved through as edges.
    EXPECT_LT(agreement.edge_share(), 0.15) << r.what;
    ::testing::Test::RecordProperty(std::string(r.what) + "_edge_share", std::to_string(agreement.edge_share()));
  }
}

}  // namespace
}  // namespace well
