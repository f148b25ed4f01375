#include "drawing/vector_export.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fmt/format.h>

#include "common/errors.h"
#include "common/output_file.h"
#include "drawing/diagram_format.h"
#include "drawing/figure.h"
#include "drawing/figure_painter.h"
#include "drawing/graphics_handles.h"

namespace well {
namespace {

constexpr std::string_view kSvgRootStart = "<svg";

std::string save_failure(const std::string& path, std::string_view reason) {
  return "无法保存图像 " + path + ": " + std::string(reason);
}

// Six decimals at most, trailing zeros dropped: a page of 435.84 pt reads so.
std::string svg_number(double value) {
  std::string text = fmt::format("{:.6f}", value);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A page side in centimetres, cut (not rounded) at the sixth decimal: rendered at
// 300 dpi it gives the PNG's pixels, where a hair more would round up to one
// column or row more.
std::string svg_centimetres(double extent_cm) { return svg_number(std::floor(extent_cm * 1e6) / 1e6) + "cm"; }

// Removes ` name="..."` from an element's start tag.
void erase_attribute(std::string& tag, std::string_view name) {
  const std::string opening = fmt::format(" {}=\"", name);
  const auto start = tag.find(opening);
  if (start == std::string::npos) return;
  const auto close = tag.find('"', start + opening.size());
  if (close == std::string::npos) return;
  tag.erase(start, close + 1 - start);
}

// The root element sized in centimetres over a viewBox in points. Cairo 1.16
// writes the page's size in points followed by whatever unit it was told, so
// "435.84cm" for a 15.4 cm page; the attributes are set here whatever it wrote.
std::string sized_root_tag(std::string tag, const PageSize& page) {
  for (std::string_view name : {"width", "height", "viewBox"}) erase_attribute(tag, name);
  const std::string size =
      fmt::format(R"( width="{}" height="{}" viewBox="0 0 {} {}")", svg_centimetres(page.width_cm()),
                  svg_centimetres(page.height_cm()), svg_number(page.width_pt), svg_number(page.height_pt));
  return std::string(kSvgRootStart) + size + tag.substr(kSvgRootStart.size());
}

// Text as XML character data: markup characters as entities.
std::string xml_text(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Takes a surface's bytes into the output file. Exceptions cannot cross
// Cairo's C frames: the first failure stops the stream and is rethrown once
// the surface is finished. An SVG's root element is held back until it is
// whole and then sized, and followed by the image's <title> when it has one.
class SurfaceStream {
 public:
  SurfaceStream(OutputFile& file, std::optional<PageSize> svg_page, std::string svg_title)
      : file_(file), svg_page_(svg_page), svg_title_(std::move(svg_title)) {}

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* stream = static_cast<SurfaceStream*>(closure);
    if (stream->failure_) return CAIRO_STATUS_WRITE_ERROR;
    try {
      stream->accept(std::string_view(reinterpret_cast<const char*>(data), length));
      return CAIRO_STATUS_SUCCESS;
    } catch (...) {
      stream->failure_ = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
  }

  // The file's own error (a full disk) when a write failed.
  void rethrow_write_failure() const {
    if (failure_) std::rethrow_exception(failure_);
  }
  // False while an SVG's root element has not passed.
  bool root_passed() const { return !svg_page_; }

 private:
  void accept(std::string_view bytes) {
    if (!svg_page_) {
      file_.write(bytes);
      return;
    }
    head_.append(bytes);
    const auto root = head_.find(kSvgRootStart);
    if (root == std::string::npos) return;
    const auto root_end = head_.find('>', root);
    if (root_end == std::string::npos) return;
    file_.write(std::string_view(head_).substr(0, root));
    file_.write(sized_root_tag(head_.substr(root, root_end + 1 - root), *svg_page_));
    if (!svg_title_.empty()) file_.write("\n<title>" + xml_text(svg_title_) + "</title>");
    file_.write(std::string_view(head_).substr(root_end + 1));
    head_.clear();
    svg_page_.reset();
  }

  OutputFile& file_;
  std::optional<PageSize> svg_page_;  // until the root element has passed
  std::string svg_title_;
  std::string head_;
  std::exception_ptr failure_;
};

CairoSurface create_surface(DiagramFormat format, SurfaceStream& stream, const PageSize& page,
                            const std::string& title) {
  if (format == DiagramFormat::pdf) {
    CairoSurface surface(
        cairo_pdf_surface_create_for_stream(&SurfaceStream::write, &stream, page.width_pt, page.height_pt));
    if (!title.empty()) cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    return surface;
  }
  CairoSurface surface(
      cairo_svg_surface_create_for_stream(&SurfaceStream::write, &stream, page.width_pt, page.height_pt));
  cairo_svg_surface_restrict_to_version(surface.get(), CAIRO_SVG_VERSION_1_1);
  // One user unit is one point; the root's size in centimetres is set as it is written.
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PT);
  return surface;
}

void require_pdf_page(const PageSize& page, const std::string& path) {
  if (page.width_pt <= kMaximumPdfPageSidePt && page.height_pt <= kMaximumPdfPageSidePt) return;
  throw WellError(fmt::format("PDF 页面过大: {} × {}，PDF 页面每边不能超过 {:.0f}cm（{:.0f} 英寸），未写入 {}；PNG 和 SVG 不受此限，仍照常写入",
                              extent_text(page.width_cm()), extent_text(page.height_cm()),
                              kMaximumPdfPageSidePt / kPointsPerInch * kCentimetresPerInch,
                              kMaximumPdfPageSidePt / kPointsPerInch, path));
}

// The page is white, as the PNG is, whatever a viewer puts behind it.
// Returns Cairo's status.
cairo_status_t paint_page(cairo_surface_t* surface, const Figure& figure, const LaidOutFigure& laid_out) {
  CairoContext cr(cairo_create(surface));
  cairo_set_source_rgb(cr.get(), 1.0, 1.0, 1.0);
  cairo_paint(cr.get());
  FigurePainter(figure, laid_out).paint_all(cr.get());
  return cairo_status(cr.get());
}

ImageSize write_vector(const Figure& figure, const std::string& path, DiagramFormat format) {
  const LaidOutFigure laid_out = lay_out(figure);
  if (laid_out.layout.width_px <= 0 || laid_out.layout.height_px <= 0) throw WellError(save_failure(path, "图像尺寸为空"));
  const PageSize page = page_size(laid_out.layout);
  if (format == DiagramFormat::pdf) require_pdf_page(page, path);

  OutputFile file(path);
  const bool svg = format == DiagramFormat::svg;
  SurfaceStream stream(file, svg ? std::optional(page) : std::nullopt, svg ? figure.title() : "");
  CairoSurface surface = create_surface(format, stream, page, figure.title());
  cairo_status_t status = paint_page(surface.get(), figure, laid_out);
  cairo_surface_finish(surface.get());
  stream.rethrow_write_failure();
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) throw WellError(save_failure(path, painting_failure(status)));
  if (!stream.root_passed()) throw WellError(save_failure(path, "绘图失败"));
  file.commit();
  return laid_out.layout.size();
}

}  // namespace

double PageSize::width_cm() const { return width_pt / kPointsPerInch * kCentimetresPerInch; }
double PageSize::height_cm() const { return height_pt / kPointsPerInch * kCentimetresPerInch; }

PageSize page_size(const ImageLayout& layout) {
  // Whole pixels times 72, then divided: a page of 1816 pixels reads 435.84 pt, not 435.84000000000003.
  return {layout.width_px * kPointsPerInch / kDotsPerInch, layout.height_px * kPointsPerInch / kDotsPerInch};
}

ImageSize write_svg(const Figure& figure, const std::string& path) {
  return write_vector(figure, path, DiagramFormat::svg);
}

ImageSize write_pdf(const Figure& figure, const std::string& path) {
  return write_vector(figure, path, DiagramFormat::pdf);
}

}  // namespace well
