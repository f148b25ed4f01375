/*
 * read_png owns the file, the libpng structures and the row table, and lends them to
 * read_png_guarded, which does the decoding under one setjmp. Whether that succeeds or fails,
 * control comes back to read_png, which releases them and returns the image, so a caller must
 * check read_ok before using the pixels.
 */
#pragma once
// Reads a PNG back through libpng for tests: size, resolution chunk and
// pixels as 8-bit RGB.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <png.h>

namespace well::testing {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PngImage {
  bool read_ok = false;
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  int color_type = 0;
  bool has_phys = false;
  png_uint_32 phys_x = 0;
  png_uint_32 phys_y = 0;
  int phys_unit = -1;
  std::vector<std::uint8_t> rgb;  // width × height × 3

  // Rows are packed without padding: in an image 3 wide, at(1, 1) starts at byte (1 × 3 + 1) × 3 =
  // 12. The coordinates are not range-checked.
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

namespace detail {
inline bool read_png_guarded(png_structp png, png_infop info, std::FILE* file, PngImage* image,
                             std::vector<png_bytep>* rows) {
  // A libpng error jumps back here with a nonzero value. Both vectors belong to the caller, so the
  // jump skips no destructor of a local.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  image->width = static_cast<int>(png_get_image_width(png, info));
  image->height = static_cast<int>(png_get_image_height(png, info));
  image->bit_depth = png_get_bit_depth(png, info);
  image->color_type = png_get_color_type(png, info);
  int unit = 0;
  if (png_get_pHYs(png, info, &image->phys_x, &image->phys_y, &unit) != 0) {
    image->has_phys = true;
    image->phys_unit = unit;
  }
  // Both must be set before png_read_update_info; they cut RGBA or 16-bit RGB rows to the width ×
  // 3 bytes allotted below.
  png_set_strip_alpha(png);
  png_set_strip_16(png);
  png_read_update_info(png, info);
  image->rgb.resize(static_cast<std::size_t>(image->width) * image->height * 3);
  rows->resize(static_cast<std::size_t>(image->height));
  for (int y = 0; y < image->height; ++y) {
    (*rows)[static_cast<std::size_t>(y)] = image->rgb.data() + static_cast<std::size_t>(y) * image->width * 3;
  }
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}
}  // namespace detail

inline PngImage read_png(const std::string& path) {
  PngImage image;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  image.read_ok = detail::read_png_guarded(png, info, file, &image, &rows);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return image;
}

}  // namespace well::testing
