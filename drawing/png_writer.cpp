#include "drawing/png_writer.h"

#include <cerrno>
#include <csetjmp>
#include <optional>
#include <vector>

#include <png.h>

#include "common/errors.h"
#include "common/output_file.h"

namespace well {

struct PngWriter::State {
  std::string path;
  int width_px = 0;
  int height_px = 0;
  int rows_written = 0;
  std::optional<OutputFile> file;  // dropped uncommitted, it leaves nothing
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string write_failure;  // message of the first failed file write

  ~State() { release_encoder(); }
  void release_encoder() {
    if (png != nullptr) png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    png = nullptr;
    info = nullptr;
  }
};

namespace {

// libpng reports errors by longjmp; the guarded calls below hold no C++
// objects in the frame that the jump unwinds.
void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

void write_to_file(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngWriter::State*>(png_get_io_ptr(png));
  bool written = true;
  try {
    state->file->write(data, length);
  } catch (const std::exception& error) {
    // Nothing may unwind through libpng's frames: the failure is kept and
    // reported by longjmp, as libpng expects.
    state->write_failure = error_text(error);
    written = false;
  }
  // Outside the handler: the jump must not skip the end of the catch.
  if (!written) png_error(png, "write");
}

// The file is written whole on commit; nothing to flush before.
void flush_file(png_structp) {}

// The title as an uncompressed international text chunk, which holds UTF-8
// (a tEXt chunk holds Latin-1 only).
void set_title(png_structp png, png_infop info, const char* title) {
  if (*title == '\0') return;
  png_text text{};
  text.compression = PNG_ITXT_COMPRESSION_NONE;
  text.key = const_cast<png_charp>("Title");  // libpng copies; its API predates const
  text.text = const_cast<png_charp>(title);
  png_set_text(png, info, &text, 1);
}

bool guarded_write_header(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height,
                          png_uint_32 pixels_per_metre, const char* title) {
  if (setjmp(png_jmpbuf(png))) return false;
  set_title(png, info, title);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The images are flat colour fields, lines and antialiased text: deflate
  // finds the repeated runs directly, and row prediction only adds work (and
  // bytes). Measured on drawings of 2 to 53 megapixels against libpng's
  // defaults (adaptive filters, level 6): no filter at level 3 encodes 3.5 to
  // 4 times faster, and the files come out between 10 % larger (small
  // images) and 12 % smaller (tall ones). Levels 1 and 2 are
  // no faster; level 4 and above switch zlib to lazy matching and double the
  // time for a few per cent less.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 3);
  png_set_pHYs(png, info, pixels_per_metre, pixels_per_metre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  return true;
}

bool guarded_write_rows(png_structp png, png_bytepp rows, png_uint_32 count) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_rows(png, rows, count);
  return true;
}

bool guarded_write_end(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, info);
  return true;
}

}  // namespace

PngWriter::PngWriter(const std::string& path, int width_px, int height_px, std::uint32_t pixels_per_metre,
                     const std::string& title)
    : state_(std::make_unique<State>()) {
  state_->path = path;
  state_->width_px = width_px;
  state_->height_px = height_px;
  if (width_px <= 0 || height_px <= 0) {
    throw WellError("无法保存图像 " + path + ": 图像尺寸为空");
  }
  state_->file.emplace(path);
  state_->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  if (state_->png != nullptr) state_->info = png_create_info_struct(state_->png);
  if (state_->png == nullptr || state_->info == nullptr) fail(describe_write_failure(path, ENOMEM));
  png_set_write_fn(state_->png, state_.get(), write_to_file, flush_file);
  if (!guarded_write_header(state_->png, state_->info, static_cast<png_uint_32>(width_px),
                            static_cast<png_uint_32>(height_px), pixels_per_metre, title.c_str())) {
    fail_encoding();
  }
}

PngWriter::~PngWriter() = default;

void PngWriter::write_rows(const std::uint8_t* rgb_rows, int row_count) {
  if (row_count <= 0) return;
  const std::size_t stride = static_cast<std::size_t>(state_->width_px) * 3;
  std::vector<png_bytep> rows(static_cast<std::size_t>(row_count));
  for (int i = 0; i < row_count; ++i) {
    // libpng only reads the rows; its API just predates const.
    rows[static_cast<std::size_t>(i)] = const_cast<png_bytep>(rgb_rows + stride * static_cast<std::size_t>(i));
  }
  if (!guarded_write_rows(state_->png, rows.data(), static_cast<png_uint_32>(row_count))) fail_encoding();
  state_->rows_written += row_count;
}

void PngWriter::finish() {
  if (state_->rows_written != state_->height_px) {
    throw WellError("无法保存图像 " + state_->path + ": 图像数据不完整");
  }
  if (!guarded_write_end(state_->png, state_->info)) fail_encoding();
  state_->release_encoder();
  // Delayed write errors (a full disk) show here; a failed commit leaves nothing.
  state_->file->commit();
  state_->file.reset();
}

void PngWriter::fail_encoding() {
  fail(state_->write_failure.empty() ? "无法保存图像 " + state_->path + ": 图像编码失败" : state_->write_failure);
}

void PngWriter::fail(const std::string& message) {
  state_->release_encoder();
  state_->file.reset();
  throw WellError(message);
}

}  // namespace well
