// Which wells a batch runs and the folder each one gets.
#include "batch/batch_plan.h"

#include <gtest/gtest.h>

#include "command_line/command_line.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Keeps the order of the plan, so that the tests can compare the folders position by position with
// the documents.
std::vector<std::string> folders_of(const std::vector<BatchWell>& wells) {
  std::vector<std::string> folders;
  for (const BatchWell& well : wells) folders.push_back(well.folder);
  return folders;
}

TEST(BatchPlan, FoldersGiveTheirDocumentsByNameAndRepeatedNamesGetNumbers) {
  ScratchDir dir;
  fs::create_directories(dir / "wells/sub");
  // From the folder just a.json, a_2.json and b.json should be taken: hidden files, other
  // extensions and subfolders are passed over.
  for (const char* name : {"wells/b.json", "wells/a.json", "wells/a_2.json", "wells/.hidden.json", "wells/notes.txt",
                           "wells/sub/c.json", "a.json", "b.txt", "..json"}) {
    dir.write(name, "{}");
  }
  const std::string wells = (dir / "wells").string();
  const std::string a = (dir / "a.json").string();
  const std::string b = (dir / "b.txt").string();
  const std::string dots = (dir / "..json").string();
  // a.json is named twice and is planned twice. b.txt is accepted because it is named directly,
  // although a folder would not yield it.
  const std::vector<BatchWell> plan = plan_batch({a, wells, a, b, dots});
  std::vector<std::string> documents;
  for (const BatchWell& well : plan) documents.push_back(well.document);
  EXPECT_EQ(documents, (std::vector<std::string>{a, wells + "/a.json", wells + "/a_2.json", wells + "/b.json", a, b,
                                                 dots}));
  // "a_2" is taken by the second a.json before the document named a_2 comes.
  EXPECT_EQ(folders_of(plan), (std::vector<std::string>{"a", "a_2", "a_2_2", "b", "a_3", "b.txt", "..json"}));
}

TEST(BatchPlan, TheSummaryAndOverviewPageNamesAreNeverAWellFolder) {
  ScratchDir dir;
  // Without their .json these documents would claim the very names of the files the batch writes
  // beside the well folders, so they are numbered as if those names were taken.
  dir.write("batch_summary.csv.json", "{}");
  dir.write("index.html.json", "{}");
  EXPECT_EQ(folders_of(plan_batch({(dir / "batch_summary.csv.json").string(), (dir / "index.html.json").string()})),
            (std::vector<std::string>{"batch_summary.csv_2", "index.html_2"}));
}

TEST(BatchPlan, ArgumentsThatNameNoDocumentAreRefused) {
  ScratchDir dir;
  fs::create_directory(dir / "empty");
  dir.write("empty/notes.txt", "");
  const std::pair<std::string, std::string> cases[] = {
      {(dir / "missing.json").string(), "找不到井数据文件或文件夹: " + (dir / "missing.json").string()},
      {(dir / "empty").string(), "没有找到井数据文件（*.json）"},
  };
  for (const auto& [argument, message] : cases) {
    try {
      plan_batch({argument});
      // Reached when nothing was thrown; without it an accepted argument would pass unnoticed.
      ADD_FAILURE() << argument << " was accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
}  // namespace well
