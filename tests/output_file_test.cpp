// Outputs written whole or not at all, and the clearing of an output's name.
#include "common/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/errors.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Sorted because directory iteration has no set order. Hidden names are listed too, so a temporary
// file left behind makes a comparison fail.
std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFile, TheNameAppearsOnlyWhenTheFileIsCompleteAndADroppedFileLeavesNothing) {
  ScratchDir dir;
  const std::string path = (dir / "table.csv").string();
  {
    OutputFile file(path);
    file.write("first,");
    // Taken before the commit, when the single entry must be the temporary file and not table.csv.
    const auto during = entries(dir.path());
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(is_leftover_temporary(during[0], "table.csv")) << during[0];
    EXPECT_FALSE(dir.exists("table.csv"));
    file.write("second\r\n");
    file.commit();
  }
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"table.csv"});
  EXPECT_EQ(dir.read("table.csv"), "first,second\r\n");

  {
    // Leaving the scope without a commit must discard the new text and keep the contents committed
    // above.
    OutputFile dropped(path);
    dropped.write("never committed");
  }
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"table.csv"});
  EXPECT_EQ(dir.read("table.csv"), "first,second\r\n");
}

TEST(OutputFile, ReplacesALinkFifoOrFileUnderTheNameWithoutWritingThroughIt) {
  ScratchDir dir;
  ScratchDir outside;
  const fs::path target = outside / "victim.txt";
  outside.write("victim.txt", "unchanged");
  fs::create_symlink(target, dir / "link.csv");
  // Writing through this link would create not_there.txt in the other folder, which the last check
  // would notice.
  fs::create_symlink(outside / "not_there.txt", dir / "dangling.csv");
  ASSERT_EQ(::mkfifo((dir / "fifo.csv").c_str(), 0644), 0);
  for (const char* name : {"link.csv", "dangling.csv", "fifo.csv"}) {
    OutputFile file((dir / name).string());
    file.write("new");
    file.commit();
    // symlink_status does not follow links, so a link still standing under the name fails here
    // even if its target is a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
    EXPECT_EQ(dir.read(name), "new") << name;
  }
  EXPECT_EQ(outside.read("victim.txt"), "unchanged");
  EXPECT_FALSE(outside.exists("not_there.txt"));
}

TEST(OutputFile, FailuresNameTheOutputAndLeaveNoTemporaryFile) {
  ScratchDir dir;
  const std::string folder_name = (dir / "a_folder.csv").string();
  // Expected from both the constructor and the commit: the message carries the requested name, not
  // that of the temporary file.
  const std::string folder_message = "无法写入文件 " + folder_name + ": 这是一个目录";
  fs::create_directory(folder_name);
  try {
    OutputFile file(folder_name);
    FAIL() << "a folder under the name must fail at once";
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()), folder_message);
  }
  // A folder made under the name while the file is written fails the rename.
  fs::remove(folder_name);
  {
    OutputFile file(folder_name);
    file.write("x");
    fs::create_directory(folder_name);
    // Caught inside the block so that the file object is destroyed after the failed commit and
    // before the folder is listed below.
    try {
      file.commit();
      FAIL() << "a folder under the name must fail";
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), folder_message);
    }
  }
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"a_folder.csv"});

  try {
    OutputFile file((dir / "missing_folder" / "t.csv").string());
    FAIL() << "a missing folder must fail";
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()),
              "无法写入文件 " + (dir / "missing_folder" / "t.csv").string() + ": 文件或目录不存在");
  }
}

TEST(OutputFile, AFileSizeLimitIsAWriteErrorAndLeavesNoCutFile) {
  ScratchDir dir;
  const std::string path = (dir / "big.png").string();
  EXPECT_EQ(testing::error_under_file_size_limit(4096,
                                                 [&] {
                                                   OutputFile file(path);
                                                   // 3 << 20 is 3145728 bytes, 768 times the limit of
                                                   // 4096, so the output cannot fit.
                                                   file.write(std::string(std::size_t{3} << 20, 'x'));
                                                   file.commit();
                                                 }),
            "无法写入文件 " + path + ": 文件超过允许的大小");
  EXPECT_TRUE(entries(dir.path()).empty());
}

TEST(OutputFile, ClearingANameRemovesWhateverStandsThereAndLeftoversButNotWhatALinkPointsTo) {
  ScratchDir dir;
  ScratchDir outside;
  outside.write("victim.txt", "unchanged");
  fs::create_symlink(outside / "victim.txt", dir / "a.csv");
  fs::create_symlink(outside / "nothing", dir / "b.csv");
  ASSERT_EQ(::mkfifo((dir / "c.csv").c_str(), 0644), 0);
  dir.write("d.csv", "old");
  // Only this one of the three hidden names counts as a leftover of d.csv: six letters or digits
  // follow the name. The next has eight characters there and the last has a hyphen, so both must
  // survive.
  dir.write(".d.csv.Ab12Cd", "left by a killed run");
  dir.write(".d.csv.toolong7", "not ours");
  dir.write(".d.csv.A-12Cd", "not ours");
  fs::create_directory(dir / "e.csv");
  for (const char* name : {"a.csv", "b.csv", "c.csv", "d.csv", "e.csv"}) {
    // Clearing d.csv has to remove both the file itself and its leftover, since no other name in
    // the list matches .d.csv.Ab12Cd.
    EXPECT_EQ(clear_output_name((dir / name).string()), 0) << name;  // a folder is left, not a failure
  }
  // Listed in the byte order that the sort gives: the dot comes before letters, and the capital A
  // before the small t.
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{".d.csv.A-12Cd", ".d.csv.toolong7", "e.csv"}));
  EXPECT_EQ(outside.read("victim.txt"), "unchanged");
}

}  // namespace
}  // namespace well
