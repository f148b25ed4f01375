// One run per output folder.
#include "common/folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/errors.h"
#include "tests/test_support.h"

namespace well {
namespace {

using testing::ScratchDir;

TEST(FolderLock, ASecondRunInTheFolderIsRefusedUntilTheFirstEnds) {
  ScratchDir dir;
  const std::string folder = dir.path().string();
  // Held in an optional so that the test can end the first lock midway; both locks live in one
  // process, so the refusal must work there too.
  std::optional<FolderLock> first(std::in_place, folder);
  try {
    FolderLock second(folder);
    FAIL() << "the folder was locked twice";
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()), "输出文件夹 " + folder + " 正被另一个运行使用，请等它结束后再运行");
  }
  // Destroying the lock must release the folder, or the next attempt would throw.
  first.reset();
  EXPECT_NO_THROW(FolderLock again(folder));
}

TEST(FolderLock, ALinkPlantedUnderTheLockNameIsNotFollowed) {
  ScratchDir dir;
  ScratchDir outside;
  // The link's target does not exist, so opening the lock file through the link with creation
  // allowed would make "planted" in the other folder.
  std::filesystem::create_symlink(outside / "planted", dir / kFolderLockFile);
  try {
    FolderLock lock(dir.path().string());
    FAIL() << "the lock followed a link";
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()),
              "无法锁定输出文件夹 " + dir.path().string() + ": 锁文件 .well_structure.lock 是符号链接");
  }
  // Refusing with the right message is not enough: nothing may have been created through the link
  // before the refusal.
  EXPECT_FALSE(outside.exists("planted"));
}

}  // namespace
}  // namespace well
