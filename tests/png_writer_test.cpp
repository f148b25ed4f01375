/*
 * Takes PngWriter through its call order of constructor, write_rows and finish, once to the end
 * and twice into a failure. The complete image is decoded again with read_png and compared field
 * by field; a path that cannot be opened and an image short of a row must each throw a WellError,
 * and the short one must leave no file.
 */
#include "drawing/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "common/errors.h"
#include "png_read_back.h"
#include "test_support.h"

namespace well {
namespace {

using testing::read_png;
using testing::Rgb;
using testing::ScratchDir;

TEST(PngWriter, WritesRgbRowsWithThreeHundredDpiResolution) {
  ScratchDir dir;
  const std::string path = (dir / "rows.png").string();
  // Two rows of three pixels, written as two separate batches.
  const std::vector<std::uint8_t> first_row{255, 0, 0, 0, 255, 0, 0, 0, 255};
  const std::vector<std::uint8_t> second_row{10, 20, 30, 255, 255, 255, 0, 0, 0};
  PngWriter writer(path, 3, 2);
  writer.write_rows(first_row.data(), 1);
  writer.write_rows(second_row.data(), 1);
  writer.finish();

  const auto image = read_png(path);
  // Stops the test on a failed read, because at() below could then index past the pixels.
  ASSERT_TRUE(image.read_ok);
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.bit_depth, 8);
  EXPECT_EQ(image.color_type, PNG_COLOR_TYPE_RGB);
  ASSERT_TRUE(image.has_phys);
  // 300 dots per inch / 0.0254 m per inch = 11811.02, held as a whole number per metre.
  EXPECT_EQ(image.phys_x, 11811u);
  EXPECT_EQ(image.phys_y, 11811u);
  EXPECT_EQ(image.phys_unit, PNG_RESOLUTION_METER);
  EXPECT_EQ(image.at(0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(image.at(2, 0), (Rgb{0, 0, 255}));
  EXPECT_EQ(image.at(0, 1), (Rgb{10, 20, 30}));
  EXPECT_EQ(image.at(1, 1), (Rgb{255, 255, 255}));
}

TEST(PngWriter, UnwritablePathNamesFileAndReason) {
  ScratchDir dir;
  const std::string path = (dir / "no_such_folder" / "plot.png").string();
  try {
    // The constructor itself must throw, before any row is written.
    PngWriter writer(path, 4, 4);
    FAIL() << "expected a WellError";
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()), "无法写入文件 " + path + ": 文件或目录不存在");
  }
}

TEST(PngWriter, UnfinishedOrIncompleteImageLeavesNoFile) {
  ScratchDir dir;
  const std::string path = (dir / "partial.png").string();
  const std::vector<std::uint8_t> row(2 * 3, 0);
  {
    // The inner block ends the writer's life, so its destructor has run before the file check
    // below.
    PngWriter writer(path, 2, 2);
    writer.write_rows(row.data(), 1);
    EXPECT_THROW(writer.finish(), WellError);  // one row short
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace well
