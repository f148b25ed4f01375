// --format through the real commands: which diagram files a run writes, the
// lines and file lists that name them, and the PDF page limit.
#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ScratchDir;
using testing::run_command;

// The straight example's image as written, whichever format.
const std::string kSizeLines = "  图形尺寸: 14.105cm × 10.812cm\n  右侧边距: 0.214cm\n";

// Holds the whole line with its newline, so joining several of these in one search also proves
// that nothing is printed between them.
std::string saved_line(const char* file) { return std::string("✓ 组合图已保存到 ") + file + "\n"; }
std::string closing_entry(const char* file) { return std::string("  - ") + file + " (井身结构图)\n"; }
// The size is read from disk at the moment of the call, so build the entry after the run and
// before another run replaces the file. A 1234-byte file gives "(1234 bytes)", a missing one
// "(未生成)".
std::string report_entry(const ScratchDir& dir, const char* file) {
  return std::string("- `") + file + "` (" +
         (dir.exists(file) ? std::to_string(fs::file_size(dir / file)) + " bytes" : std::string("未生成")) + ")\n";
}

// The first bytes of each format.
bool starts_as(const ScratchDir& dir, const char* file, const std::string& magic) {
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test that doesn't scan the rest of the file.
  return dir.read(file).rfind(magic, 0) == 0;
}

// Three runs share one directory, and their order matters: each later run must find the files of
// the one before it in order to show that they are removed.
TEST(DiagramFormatsEndToEnd, EachNamedFormatIsWrittenListedAndRemovedByTheNextRun) {
  ScratchDir dir;
  dir.copy_fixture(std::string(EXAMPLES_DIR) + "/straight_well.json", kDefaultDocumentFile);
  const CommandResult all = run_command(testing::kPipelineExe, {"--format", "pdf,svg,png"}, dir.path());
  ASSERT_EQ(all.exit_status, 0) << all.out << all.err;
  // Written in one order whatever the list's, the size after the PNG.
  EXPECT_NE(all.out.find(saved_line(kDiagramFile) + kSizeLines + saved_line(kDiagramSvgFile) +
                         saved_line(kDiagramPdfFile) + "\n绘图完成！\n"),
            std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find(closing_entry(kDiagramFile) + closing_entry(kDiagramSvgFile) + closing_entry(kDiagramPdfFile)),
            std::string::npos);
  EXPECT_NE(dir.read(kReportFile).find(report_entry(dir, kDiagramFile) + report_entry(dir, kDiagramSvgFile) +
                                       report_entry(dir, kDiagramPdfFile)),
            std::string::npos)
      << dir.read(kReportFile);
  // The hex escape ends at P, which is not a hex digit, so the string is the byte 0x89 followed by
  // PNG.
  EXPECT_TRUE(starts_as(dir, kDiagramFile, "\x89PNG"));
  EXPECT_TRUE(starts_as(dir, kDiagramSvgFile, "<?xml"));
  EXPECT_TRUE(starts_as(dir, kDiagramPdfFile, "%PDF-"));

  // An SVG alone: the earlier PNG and PDF are gone, the size follows the SVG.
  const CommandResult svg = run_command(testing::kPipelineExe, {"--format", "svg"}, dir.path());
  ASSERT_EQ(svg.exit_status, 0) << svg.out << svg.err;
  EXPECT_NE(svg.out.find(saved_line(kDiagramSvgFile) + kSizeLines + "\n绘图完成！\n"), std::string::npos) << svg.out;
  EXPECT_EQ(svg.out.find(kDiagramFile), std::string::npos) << "no PNG named anywhere";
  EXPECT_NE(svg.out.find("生成的文件:\n"), std::string::npos);
  EXPECT_FALSE(dir.exists(kDiagramFile));
  EXPECT_FALSE(dir.exists(kDiagramPdfFile));
  EXPECT_TRUE(starts_as(dir, kDiagramSvgFile, "<?xml"));
  const std::string report = dir.read(kReportFile);
  const std::string svg_entry = report_entry(dir, kDiagramSvgFile);
  const auto svg_entry_at = report.find(svg_entry);
  // The entry must start its own line. The check for a position above 0 comes first because the
  // next test reads the character before it.
  EXPECT_TRUE(svg_entry_at != std::string::npos && svg_entry_at > 0 && report[svg_entry_at - 1] == '\n') << report;
  EXPECT_EQ(report.find(kDiagramFile), std::string::npos);

  // The second command likewise.
  const CommandResult pdf = run_command(testing::kPlotExe, {"--format=pdf"}, dir.path());
  // This run uses the joined form of the option, where the earlier ones pass the value as a
  // separate argument.
  ASSERT_EQ(pdf.exit_status, 0) << pdf.out << pdf.err;
  EXPECT_NE(pdf.out.find(saved_line(kDiagramPdfFile) + kSizeLines), std::string::npos) << pdf.out;
  EXPECT_FALSE(dir.exists(kDiagramSvgFile));
  EXPECT_TRUE(starts_as(dir, kDiagramPdfFile, "%PDF-"));
}

// The 2100 layers come to about 0.24 cm each, which is how the drawing reaches 504 cm before its
// titles are added.
TEST(DiagramFormatsEndToEnd, ADiagramTooTallForAPdfPageStillGetsItsPngAndSvg) {
  ScratchDir dir;
  // About 504 cm of layers: the page with its titles passes 508 cm.
  dir.write(kDefaultDocumentFile, testing::layered_straight_well(2100));
  const CommandResult run = run_command(testing::kPipelineExe, {"--format", "png,svg,pdf"}, dir.path(), {},
                                        std::chrono::seconds(120));
  // The run completes, but without the PDF it was asked for.
  ASSERT_EQ(run.exit_status, 1) << run.err;
  const auto message_at = run.out.find("❌ 绘图失败: PDF 页面过大: ");
  ASSERT_NE(message_at, std::string::npos) << run.out;
  // Cuts out the text between the prefix and the end of its line. The prefix is 18 bytes in UTF-8,
  // so a match at 100 with the newline at 160 gives 42 bytes from 118.
  const std::string message = run.out.substr(message_at + std::string("❌ 绘图失败: ").size(),
                                             run.out.find('\n', message_at) - message_at - std::string("❌ 绘图失败: ").size());
  EXPECT_NE(message.find("508cm"), std::string::npos) << message;
  // The failure comes straight after the SVG line because the PDF is written last, which is why
  // the other two files survive it.
  EXPECT_NE(run.out.find(saved_line(kDiagramSvgFile) + "❌ 绘图失败: " + message + "\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("❌ 井身结构图生成"), std::string::npos) << "said once, by the plot step\n" << run.out;
  EXPECT_NE(run.out.find(saved_line(kDiagramFile)), std::string::npos);
  EXPECT_TRUE(starts_as(dir, kDiagramFile, "\x89PNG"));
  EXPECT_TRUE(starts_as(dir, kDiagramSvgFile, "<?xml"));
  EXPECT_FALSE(dir.exists(kDiagramPdfFile));
  // The PDF is absent here, so the expected entry is the "未生成" form: the report still lists a
  // format that was asked for but not made.
  EXPECT_NE(dir.read(kReportFile).find(report_entry(dir, kDiagramPdfFile)), std::string::npos);

  const CommandResult plot = run_command(testing::kPlotExe, {"--format", "pdf"}, dir.path(), {},
                                         std::chrono::seconds(120));
  EXPECT_EQ(plot.exit_status, 1);
  // Reuses the text cut from the pipeline's output, so both commands must word the failure
  // identically.
  EXPECT_NE(plot.out.find("❌ 绘图失败: " + message + "\n"), std::string::npos) << plot.out;
  // Only a PDF was asked for and it failed, so this directory ends up with neither the old
  // diagrams nor a new one.
  EXPECT_FALSE(dir.exists(kDiagramFile)) << "the earlier run's files are removed first";
  EXPECT_FALSE(dir.exists(kDiagramSvgFile));
}

}  // namespace
}  // namespace well
