// The overview page of a batch: what each card shows and links to, the
// order of the cards, and text from documents kept as text.
#include "batch/batch_overview_page.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "model/tables.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// The first bytes of a PNG of `width` × `height` pixels, as far as its header goes.
std::string png_header(std::uint32_t width, std::uint32_t height) {
  // The length 16 is given because the literal holds NUL bytes; without it the string would end at
  // the first one, after the 8 signature bytes. Those 8, the 4-byte chunk length and the 4 letters
  // IHDR make the 16.
  std::string bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
  for (const std::uint32_t value : {width, height}) {
    // PNG stores its integers with the highest byte first, so the shift runs from 24 down to 0: a
    // width of 1816 (0x718) becomes the bytes 00 00 07 18.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  }
  // Zero bytes stand where the rest of the header and its checksum would be, so a fixture made
  // here can give its size but can't be decoded as a picture.
  return bytes + std::string(13, '\0');
}

// Builds an outcome as if the batch had run wells/{folder}.json into {folder}. The finding counts
// are not set here, which is why the expected cards below read 错误 0，警告 0.
WellOutcome outcome(const std::string& folder, WellStatus status, std::optional<int> exit_status,
                    const std::string& well_name, const std::string& reason = "") {
  WellOutcome made;
  made.well = {"wells/" + folder + ".json", folder};
  made.status = status;
  made.exit_status = exit_status;
  // A well without an exit status never ran and has no time; the others get 0.5, which the page
  // shows as "0.50 秒".
  made.seconds = exit_status ? 0.5 : 0.0;
  made.well_name = well_name;
  made.reason = reason;
  return made;
}

// Offsets of each text in the page, in the order given; fails when one is missing.
std::vector<std::size_t> offsets_of(const std::string& page, const std::vector<std::string>& texts) {
  // Each search starts from the top of the page and gives the first occurrence, so the texts must
  // be unique in the page for their offsets to say anything about order.
  std::vector<std::size_t> offsets;
  for (const std::string& text : texts) {
    offsets.push_back(page.find(text));
    // The check is needed besides the caller's sort check: npos is the largest offset, so a
    // missing last text would still look sorted. It doesn't stop the test, so the other missing
    // texts are reported as well.
    EXPECT_NE(offsets.back(), std::string::npos) << text;
  }
  return offsets;
}

// The two encodings are kept apart: HTML escaping is for text and attribute values,
// percent-encoding for the paths inside links.
TEST(BatchOverviewPage, TextIsEscapedForHtmlAndPathsForUrls) {
  // The last pair holds a name that already looks like an entity. Its ampersand is escaped again,
  // so the reader sees the five characters &amp; and not a bare &.
  const std::pair<std::string, std::string> escapes[] = {
      {"甲井", "甲井"},
      {"<b>A&B</b>", "&lt;b&gt;A&amp;B&lt;/b&gt;"},
      {"\"井\" 'x'", "&quot;井&quot; &#39;x&#39;"},
      {"&amp;", "&amp;amp;"},
  };
  for (const auto& [text, escaped] : escapes) EXPECT_EQ(html_escaped(text), escaped) << text;

  // Slashes stay, since they separate folder from file, and so do letters, digits and - _ . ~.
  // Other characters are encoded byte by byte in UTF-8: 井 is three bytes and becomes %E4%BA%95, a
  // space %20, # %23.
  const std::pair<std::string, std::string> paths[] = {
      {"a-b_c.d~/run.log", "a-b_c.d~/run.log"},
      {"井 #1/run.log", "%E4%BA%95%20%231/run.log"},
      // Nothing reads as a scheme, a query, a fragment or an escape.
      {"javascript:x?y=1", "javascript%3Ax%3Fy%3D1"},
      {"100%\\x\"<'", "100%25%5Cx%22%3C%27"},
  };
  for (const auto& [path, encoded] : paths) EXPECT_EQ(percent_encoded(path), encoded) << path;
}

// The height follows from the width: image height × 240 / image width, rounded to a whole pixel
// and at least 1.
TEST(BatchOverviewPage, AThumbnailHasTheFixedWidthAndTheImagesProportions) {
  struct Case {
    PixelSize image;
    PixelSize thumbnail;
  };
  // The 120 × 90 image shows that small pictures are scaled up: 90 × 240 / 120 = 180. For 5000 × 1
  // the sum gives 0.048, which would round to 0 and leave nothing to see, so it is raised to 1.
  const Case cases[] = {
      {{1816, 1282}, {240, 169}},    // 1282 × 240 / 1816 = 169.4
      {{1816, 70000}, {240, 9251}},  // a deep well stays tall; its frame scrolls
      {{120, 90}, {240, 180}},
      {{5000, 1}, {240, 1}},  // never less than a pixel
  };
  for (const Case& c : cases) {
    const PixelSize got = thumbnail_size(c.image);
    EXPECT_EQ(got.width, c.thumbnail.width) << c.image.width << "×" << c.image.height;
    EXPECT_EQ(got.height, c.thumbnail.height) << c.image.width << "×" << c.image.height;
  }
}

// Two things decide a link: the file must be in the well's folder, and the outcome must say that
// this run got far enough to have written it. The folders below vary one or the other.
TEST(BatchOverviewPage, ACardLinksOnlyToWhatThisBatchsRunOfTheWellLeft) {
  ScratchDir dir;
  // The diagram gets a readable PNG header because its size is taken from the file; for the other
  // files one byte is enough, as their content is not looked at here.
  const auto fill = [&dir](const std::string& folder, const std::vector<std::string>& files) {
    fs::create_directories(dir / folder);
    for (const std::string& file : files) {
      dir.write(folder + "/" + file, file == kDiagramFile ? png_header(1816, 1282) : "x");
    }
  };
  // The order matters: it is the order of the links on the card, and the lists are compared as
  // vectors. The folder "done" is filled in another order to show that the order of writing has no
  // effect.
  const std::vector<std::string> every_file = {kReportFile, kDiagramFile, kDiagramSvgFile, kDiagramPdfFile, kBatchRunLog};
  fill("done", {kBatchRunLog, kDiagramFile, kReportFile, kDiagramSvgFile});
  fill("faulty", every_file);
  fill("failed", every_file);  // an earlier run's files, under a run that stopped half-way
  // The files lie there just as in "faulty", but the well was not started, so none of them can
  // come from this batch.
  fill("not_run", every_file);
  fill("bad_png", {kDiagramFile, kBatchRunLog});
  // Replaces the header written by fill with bytes that don't begin like a PNG. The file keeps its
  // link, but with no size to read there is no thumbnail.
  dir.write("bad_png/" + std::string(kDiagramFile), "GIF89a");
  fill("linked", {kBatchRunLog});
  dir.write("outside.png", png_header(10, 10));
  // The link leads to a PNG with a good header, so a check that followed links would accept it. A
  // diagram that is a link out of the folder gets neither a link nor a thumbnail.
  fs::create_symlink(dir / "outside.png", dir / "linked" / kDiagramFile);

  struct Case {
    WellOutcome outcome;
    std::vector<std::string> files;
    bool thumbnail;
  };
  // A failed well keeps its log alone, since the pictures and report beside it may be from an
  // earlier run. One that ended with status 3 did write its outputs and links to them all.
  const Case cases[] = {
      {outcome("done", WellStatus::completed, 0, "甲井"), {kReportFile, kDiagramFile, kDiagramSvgFile, kBatchRunLog}, true},
      {outcome("faulty", WellStatus::with_errors, 3, "乙井"), every_file, true},
      {outcome("failed", WellStatus::failed, 1, "丙井"), {kBatchRunLog}, false},
      {outcome("not_run", WellStatus::not_run, std::nullopt, "未知井名"), {}, false},
      {outcome("bad_png", WellStatus::completed, 0, "丁井"), {kDiagramFile, kBatchRunLog}, false},
      {outcome("linked", WellStatus::completed, 0, "戊井"), {kBatchRunLog}, false},
  };
  for (const Case& c : cases) {
    const WellFolderFiles files = files_to_link((dir / c.outcome.well.folder).string(), c.outcome);
    EXPECT_EQ(files.files, c.files) << c.outcome.well.folder;
    EXPECT_EQ(files.diagram.has_value(), c.thumbnail) << c.outcome.well.folder;
    // The size is looked at just for wells that have one; whether it should be there was checked
    // on the line before. It is the image's own size, not yet scaled to the thumbnail.
    if (files.diagram) {
      EXPECT_EQ(files.diagram->width, 1816u);
      EXPECT_EQ(files.diagram->height, 1282u);
    }
  }
}

TEST(BatchOverviewPage, TheWellsThatAreNotCompleteComeFirstEachStatusUnderItsAnchor) {
  // The statuses are deliberately mixed, with a completed well first, so that the page has to
  // regroup them. The two failed wells, b and e, are apart to show that document order holds
  // within a group.
  const std::vector<WellOutcome> outcomes = {
      outcome("a", WellStatus::completed, 0, "甲井"),
      outcome("b", WellStatus::failed, 1, "乙井", "❌ stratigraphy: 应为列表"),
      outcome("c", WellStatus::with_errors, 3, "丙井", "❌ wellType: 不可识别\n第二行"),
      outcome("d", WellStatus::completed, 0, "丁井"),
      outcome("e", WellStatus::failed, 1, "戊井", "运行中止（见 run.log）"),
      outcome("f", WellStatus::not_run, std::nullopt, "未知井名", "批量运行被中断，未启动"),
  };
  // The files go to the page as a list parallel to the outcomes: entry i belongs to outcome i. The
  // last entry is empty because well f never ran.
  WellFolderFiles drawn{{kReportFile, kDiagramFile, kBatchRunLog}, PixelSize{1816, 1282}};
  WellFolderFiles log_only{{kBatchRunLog}, std::nullopt};
  const std::string page = overview_page(outcomes, {drawn, log_only, drawn, drawn, log_only, {}});

  // rfind with position 0 can match at the very start and nowhere else, so this checks what the
  // page begins with.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n", 0), 0u);
  EXPECT_NE(page.find("<title>批量运行总览</title>"), std::string::npos);
  // Self-contained, and nothing runs.
  for (const char* outside : {"<script", "<link", "http:", "https:", "//", "@import", "url("}) {
    // The bare "//" also rules out addresses without a scheme, and comments in a script or style.
    // A document text holding one of these strings would fail here too, so the fixtures must not.
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  // The counts, each linking to its group.
  EXPECT_NE(page.find("<p class=\"counts\">共 6 口井:<a href=\"#completed\">完成 2</a><a href=\"#with-errors\">有错误 1</a>"
                      "<a href=\"#failed\">失败 2</a><a href=\"#not-run\">未运行 1</a></p>"),
            std::string::npos)
      << page;
  // Groups in the order of the statuses, 完成 last; documents in order within each.
  const std::vector<std::size_t> at =
      offsets_of(page, {"<section id=\"with-errors\">", "<h3>丙井</h3>", "<section id=\"failed\">", "<h3>乙井</h3>",
                        "<h3>戊井</h3>", "<section id=\"not-run\">", "<h3>未知井名</h3>", "<section id=\"completed\">",
                        "<h3>甲井</h3>", "<h3>丁井</h3>"});
  // The offsets are listed in the expected order, so sorted offsets mean that each heading and
  // name comes after the one before it.
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << page;
  // The group's heading repeats its count, here the two failed wells b and e.
  EXPECT_NE(page.find("<h2>失败<small>2 口井</small></h2>"), std::string::npos);

  // A drawn well: its thumbnail at the fixed width, its links, its time and findings.
  EXPECT_NE(page.find("<article class=\"card completed\">\n"
                      "<a class=\"frame\" href=\"a/well_structure_plot.png\"><img src=\"a/well_structure_plot.png\" "
                      "width=\"240\" height=\"169\" alt=\"甲井 井身结构图\"></a>\n"
                      "<h3>甲井</h3>\n"
                      "<p class=\"status\">完成 · 0.50 秒 · 错误 0，警告 0</p>\n"
                      "<p class=\"source\">wells/a.json → a/</p>\n"
                      "<p class=\"links\"><a href=\"a/well_structure_report.md\">报告</a>"
                      "<a href=\"a/well_structure_plot.png\">PNG 图</a><a href=\"a/run.log\">运行日志</a></p>\n"
                      "</article>\n"),
            std::string::npos)
      << page;
  // A well with no PNG: the placeholder; its reason in one line, as the summary file has it.
  EXPECT_NE(page.find("<article class=\"card failed\">\n<div class=\"no-image\">无图</div>\n<h3>乙井</h3>\n"
                      "<p class=\"status\">失败 · 0.50 秒 · 错误 0，警告 0</p>\n"
                      "<p class=\"reason\">❌ stratigraphy: 应为列表</p>\n"),
            std::string::npos)
      << page;
  // The reason was given with a line break in it; on the card the break has become a space.
  EXPECT_NE(page.find("<p class=\"reason\">❌ wellType: 不可识别 第二行</p>"), std::string::npos);
  // A well that never ran: no time, no links.
  EXPECT_NE(page.find("<h3>未知井名</h3>\n<p class=\"status\">未运行</p>\n<p class=\"reason\">批量运行被中断，未启动</p>\n"
                      "<p class=\"source\">wells/f.json → f/</p>\n</article>"),
            std::string::npos)
      << page;
  EXPECT_EQ(std::count(page.begin(), page.end(), '\n') > 0, true);
  std::size_t cards = 0;
  // Counts the opening tags, going on one character past the last hit so that the same card is not
  // found twice. The space in the pattern keeps it to tags that carry a class.
  for (std::size_t pos = 0; (pos = page.find("<article ", pos)) != std::string::npos; ++pos) ++cards;
  EXPECT_EQ(cards, outcomes.size());
}

TEST(BatchOverviewPage, NamesFromDocumentsStayText) {
  // The folder name holds special characters as well, because it reaches the page in two forms: as
  // visible text and inside links.
  WellOutcome tricky = outcome("井 <1>&\"2\"", WellStatus::with_errors, 3, "<b>井</b> & \"甲\" '乙'",
                               "❌ wellType: \"<i>\" 不可识别");
  // Three kinds of trouble in one name: an escape sequence that would colour a terminal, the bytes
  // of U+202E, which turns the reading direction round, and 0xFF, which is not valid anywhere in
  // UTF-8.
  WellOutcome steering = outcome("t", WellStatus::completed, 0, "红\x1b[31m井\xe2\x80\xae反\xff");
  const WellFolderFiles drawn{{kDiagramFile, kBatchRunLog}, PixelSize{100, 200}};
  const std::string page = overview_page({tricky, steering}, {drawn, drawn});

  EXPECT_NE(page.find("<h3>&lt;b&gt;井&lt;/b&gt; &amp; &quot;甲&quot; &#39;乙&#39;</h3>"), std::string::npos) << page;
  // Inside the alt attribute an unescaped double quote would end the value early, so the quotes
  // matter here even more than in the heading.
  EXPECT_NE(page.find("alt=\"&lt;b&gt;井&lt;/b&gt; &amp; &quot;甲&quot; &#39;乙&#39; 井身结构图\""), std::string::npos);
  EXPECT_NE(page.find("<p class=\"reason\">❌ wellType: &quot;&lt;i&gt;&quot; 不可识别</p>"), std::string::npos);
  // The same folder name in both its forms: escaped for HTML where it is read, and percent-encoded
  // in the href checked next, where & becomes %26 and the quotes %22.
  EXPECT_NE(page.find("<p class=\"source\">wells/井 &lt;1&gt;&amp;&quot;2&quot;.json → 井 &lt;1&gt;&amp;&quot;2&quot;/</p>"),
            std::string::npos);
  EXPECT_NE(page.find("href=\"%E4%BA%95%20%3C1%3E%26%222%22/run.log\""), std::string::npos) << page;
  // Control characters and stray bytes shown, never passed to the reader's screen.
  EXPECT_NE(page.find("<h3>红\\x1b[31m井\\u202e反\\xff</h3>"), std::string::npos) << page;
  // Searches the whole page, as the name also goes into places other than the heading, such as the
  // alt text.
  EXPECT_EQ(page.find('\x1b'), std::string::npos);
}

TEST(BatchOverviewPage, ThePageIsWrittenWholeInPlaceOfWhateverStoodThere) {
  ScratchDir dir;
  fs::create_directories(dir / "OUT" / "a");
  dir.write("OUT/a/" + std::string(kBatchRunLog), "log");
  dir.write("outside.html", "keep");
  // The page's name is already taken by a link to a file outside. Writing through it would destroy
  // that file, so the link itself has to be replaced.
  fs::create_symlink(dir / "outside.html", dir / "OUT" / kBatchOverviewPage);
  const std::string path = (dir / "OUT" / kBatchOverviewPage).string();
  // The output folder is passed besides the page's path because the wells' files are looked up
  // there: the link to a/run.log checked below depends on the log written above.
  write_overview_page(path, (dir / "OUT").string(), {outcome("a", WellStatus::failed, 1, "甲井", "运行中止（见 run.log）")});
  EXPECT_EQ(dir.read("outside.html"), "keep");
  // symlink_status looks at the name itself and doesn't follow it; plain is_regular_file(path)
  // would also be true if the link were still there.
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  const std::string page = dir.read("OUT/" + std::string(kBatchOverviewPage));
  EXPECT_NE(page.find("<p class=\"links\"><a href=\"a/run.log\">运行日志</a></p>"), std::string::npos) << page;
  // The closing tag and its newline are 8 characters; finding them at the very end shows that the
  // page was not cut short.
  EXPECT_EQ(page.substr(page.size() - 8), "</html>\n");

  // A folder under the name: the message says which file could not be written.
  fs::create_directories(dir / "blocked" / kBatchOverviewPage);
  const std::string blocked = (dir / "blocked" / kBatchOverviewPage).string();
  try {
    write_overview_page(blocked, (dir / "blocked").string(), {});
    ADD_FAILURE() << "a folder under the page's name was written over";
  } catch (const WellError& error) {
    // Just the beginning of the message is compared, up to the colon after the path; what follows
    // is the cause and is left open.
    EXPECT_EQ(std::string(error.what()).rfind("无法写入文件 " + blocked + ": ", 0), 0u) << error.what();
  }
}

}  // namespace
}  // namespace well
