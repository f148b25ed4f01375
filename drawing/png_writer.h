#pragma once
// Streams an 8-bit RGB image into a PNG file row by row, so an image taller
// than any single drawing surface never needs to be held whole in memory.
// The file is written whole or not at all (see OutputFile): the image
// appears under its name only when finish() has written its last byte.
#include <cstdint>
#include <memory>
#include <string>

namespace well {

// 300 dots per inch, as PNG stores it.
inline constexpr std::uint32_t kPixelsPerMetreAt300Dpi = 11811;

class PngWriter {
 public:
  // Starts the file and writes the header with the resolution chunk and,
  // for a title, an iTXt "Title" chunk (UTF-8). Throws WellError naming the
  // file and the reason when it cannot.
  PngWriter(const std::string& path, int width_px, int height_px,
            std::uint32_t pixels_per_metre = kPixelsPerMetreAt300Dpi, const std::string& title = "");
  // A writer dropped before finish() leaves no file.
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // row_count rows of width_px × 3 bytes (red, green, blue), top row first.
  void write_rows(const std::uint8_t* rgb_rows, int row_count);
  // Ends the image once all rows are written and puts it under its name.
  void finish();

  struct State;  // file and encoder; defined with the writer's source

 private:
  [[noreturn]] void fail_encoding();
  [[noreturn]] void fail(const std::string& message);
  std::unique_ptr<State> state_;
};

}  // namespace well
