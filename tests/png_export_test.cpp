/*
 * Saves two figures that cannot become a PNG, one because of its path and one because of its size,
 * and checks that write_png throws a WellError with the full expected message and leaves nothing
 * at that path.
 */
#include "drawing/png_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/errors.h"
#include "tests/figure_fixture.h"

namespace well {
namespace {

using namespace testing;

TEST(PngExport, FailedSaveNamesTheFileAndTheReasonAndLeavesNoFile) {
  ScratchDir dir;
  struct Case {
    const char* what;
    Figure figure;
    std::string path;
    std::string message;
  };
  const std::string missing_folder = (dir / "missing" / "well_structure_plot.png").string();
  const std::string empty = (dir / "empty.png").string();
  const Case cases[] = {
      {"missing folder", true_size_figure(2.0, 2.0), missing_folder,
       "无法写入文件 " + missing_folder + ": 文件或目录不存在"},
      // A tenth of a pixel wide: nothing to encode.
      {"empty image", true_size_figure(0.0008, 2.0), empty, "无法保存图像 " + empty + ": 图像尺寸为空"},
  };
  for (const Case& c : cases) {
    try {
      write_png(c.figure, c.path);
      // ADD_FAILURE does not leave the test as FAIL would, so the file check below and the next
      // case still run.
      ADD_FAILURE() << "saved " << c.what;
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(c.path)) << c.what;
  }
}

}  // namespace
}  // namespace well
