// A batch's overview page opened from the disk in a real browser (headless
// Chromium): every thumbnail loads, there is one card per well with the
// problem wells first, and a name full of HTML's own characters shows as
// the text it is.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "common/json_document.h"
#include "model/tables.h"
#include "tests/png_read_back.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::ScratchDir;

constexpr const char* kTrickyName = "<b>井</b> & \"甲\" '乙'";

// Headless Chromium on a page from the disk, in a process group of its own
// so that a browser that hangs is killed whole at the time limit.
CommandResult run_browser(const std::string& browser, const ScratchDir& dir, const std::vector<std::string>& options,
                          const fs::path& page) {
  std::vector<std::string> args = {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                                   "--user-data-dir=" + (dir / "browser_profile").string()};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back("file://" + page.string());
  testing::RunningCommand command(browser, args, dir.path(), {}, testing::Launch{-1, -1, true});
  return command.wait(std::chrono::seconds(120));
}

std::string percent_decoded(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

// Run in the browser once the page and its images have loaded: one line
// per card ("card {class} {name}") and per image ("img {natural width}"),
// names percent-encoded, in a <pre> the dumped page carries.
constexpr const char* kCheckingScript = R"(<script>
window.addEventListener('load', () => {
  const lines = [];
  for (const card of document.querySelectorAll('article')) {
    lines.push('card ' + card.className.replace(/ /g, '.') + ' ' + encodeURIComponent(card.querySelector('h3').textContent));
  }
  for (const image of document.images) lines.push('img ' + image.naturalWidth + ' ' + image.getAttribute('width'));
  const out = document.createElement('pre');
  out.id = 'check';
  out.textContent = lines.join('\n');
  document.body.appendChild(out);
});
</script>
)";

TEST(BatchOverviewPageEndToEnd, ThePageOpensFromTheDiskWithEveryThumbnailAndOneCardPerWell) {
  ScratchDir dir;
  fs::create_directories(dir / "wells");
  const std::string straight = testing::read_file(fs::path(EXAMPLES_DIR) / "straight_well.json");
  dir.write("wells/clean.json", straight);
  // Drawn, but the document check finds a 错误 (a misspelt key).
  dir.write("wells/misspelt.json", R"({"wellTyp": "直井",)" + straight.substr(straight.find('{') + 1));
  dir.write("wells/broken.json", R"({"wellName": "坏井", )");
  Json tricky = Json::parse(straight);
  tricky["wellName"] = kTrickyName;
  // Its folder's name needs percent-encoding in the page's links.
  dir.write("wells/井 <1>&\"2\" #a.json", tricky.dump(2));

  const CommandResult batch =
      testing::run_command(testing::kPipelineExe, {"--batch", "-o", "OUT", "wells"}, dir.path(), {}, std::chrono::seconds(180));
  ASSERT_FALSE(batch.timed_out);
  EXPECT_EQ(batch.exit_status, 1) << batch.out << batch.err;
  const fs::path page = dir / "OUT" / kBatchOverviewPage;
  ASSERT_TRUE(fs::is_regular_file(page)) << batch.out;
  EXPECT_NE(batch.out.find("\n总览页已保存到 " + page.string() + "\n"), std::string::npos) << batch.out;

  const std::string browser = testing::program_on_path("chromium");
  if (browser.empty()) GTEST_SKIP() << "chromium is not installed (scripts/install-deps installs it): the page is not opened";

  // A copy of the page beside it, with the checking script: the page itself has none.
  std::string checked = testing::read_file(page);
  checked.insert(checked.rfind("</body>"), kCheckingScript);
  dir.write("OUT/check.html", checked);
  const CommandResult dumped = run_browser(browser, dir, {"--dump-dom"}, dir / "OUT" / "check.html");
  ASSERT_FALSE(dumped.timed_out) << dumped.err;
  ASSERT_EQ(dumped.exit_status, 0) << dumped.err;
  const std::size_t start = dumped.out.find("<pre id=\"check\">");
  ASSERT_NE(start, std::string::npos) << dumped.out;
  const std::size_t end = dumped.out.find("</pre>", start);
  std::vector<std::string> cards;
  std::vector<std::string> images;
  for (const std::string& line : testing::split_lines(dumped.out.substr(start + 16, end - start - 16))) {
    if (line.rfind("card ", 0) == 0) {
      const std::size_t name = line.find(' ', 5);
      cards.push_back(line.substr(5, name - 5) + " " + percent_decoded(line.substr(name + 1)));
    } else if (line.rfind("img ", 0) == 0) {
      images.push_back(line.substr(4));
    }
  }
  // The problem wells first, then the rest in the order of the documents.
  EXPECT_EQ(cards, (std::vector<std::string>{"card.with-errors 松辽示例直井-3", "card.failed 未知井名",
                                             "card.completed 松辽示例直井-3", std::string("card.completed ") + kTrickyName}))
      << dumped.out;
  // Every thumbnail loaded: three drawn wells, the broken one has none.
  ASSERT_EQ(images.size(), 3u) << dumped.out;
  for (const std::string& image : images) {
    const std::size_t space = image.find(' ');
    EXPECT_GT(std::stoi(image.substr(0, space)), 0) << "a thumbnail did not load: " << image;
    EXPECT_EQ(image.substr(space + 1), "240") << image;
  }

  // A picture of the page as a reader first sees it; kept beside the
  // commands in the build folder to be looked at.
  const fs::path screenshot = fs::path(testing::kPipelineExe).parent_path() / "batch_overview_page_e2e.png";
  fs::remove(screenshot);
  const CommandResult shot =
      run_browser(browser, dir, {"--screenshot=" + screenshot.string(), "--window-size=1200,900"}, page);
  ASSERT_FALSE(shot.timed_out) << shot.err;
  const testing::PngImage image = testing::read_png(screenshot.string());
  ASSERT_TRUE(image.read_ok) << shot.err;
  EXPECT_EQ(image.width, 1200);
  EXPECT_EQ(image.height, 900);
  // Not a blank page: the cards, their borders and thumbnails bring many colours.
  std::set<int> colours;
  for (int y = 0; y < image.height; y += 3) {
    for (int x = 0; x < image.width; x += 3) {
      const testing::Rgb rgb = image.at(x, y);
      colours.insert((rgb.red << 16) | (rgb.green << 8) | rgb.blue);
    }
  }
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
}  // namespace well
