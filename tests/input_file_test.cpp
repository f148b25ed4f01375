// Inputs are read only when they are regular files of sane size.
#include "common/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// The name is joined to the scratch directory unless it starts with a slash. The flag is what the
// error's missing() must return: true for a name that leads to no file, false for something found
// but refused.
struct Refusal {
  std::string name;
  std::string reason;
  bool missing;
};

TEST(InputFile, RefusesWhatIsNotARegularFileOfSaneSizeAndSaysWhatItIs) {
  ScratchDir dir;
  dir.write("well.json", "{}");
  fs::create_symlink(dir / "well.json", dir / "link.json");
  fs::create_directory(dir / "folder.json");
  // Opening a named pipe for reading normally blocks until a writer appears, so a plain open would
  // hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  fs::create_symlink(dir / "loop_b.json", dir / "loop_a.json");
  fs::create_symlink(dir / "loop_a.json", dir / "loop_b.json");
  fs::create_symlink(dir / "gone.json", dir / "dangling.json");
  dir.write("big.json", std::string(2048, ' '));

  // Links are followed, and what they lead to is judged.
  EXPECT_EQ(read_input_file((dir / "link.json").string(), 1024), "{}");

  // With the limit at 1024 bytes, the 2048 spaces are too many. The last name has 305 characters,
  // past the usual 255-byte limit.
  const Refusal refusals[] = {
      {"folder.json", "这是一个目录", false},
      {"fifo.json", "不是普通文件（命名管道）", false},
      {"/dev/zero", "不是普通文件（设备文件）", false},
      {"loop_a.json", "符号链接层数过多（可能是循环链接）", false},
      {"dangling.json", "文件或目录不存在", true},
      {"nowhere.json", "文件或目录不存在", true},
      {"big.json", "文件过大（超过 1024字节 的上限）", false},
      {std::string(300, 'x') + ".json", "文件名过长", false},
  };
  for (const Refusal& refusal : refusals) {
    const std::string path = refusal.name[0] == '/' ? refusal.name : (dir / refusal.name).string();
    try {
      read_input_file(path, 1024);
      ADD_FAILURE() << refusal.name << " was read";
    } catch (const InputFileError& error) {
      EXPECT_EQ(std::string(error.what()), refusal.reason) << refusal.name;
      EXPECT_EQ(error.missing(), refusal.missing) << refusal.name;
    }
  }
}

// Pins the limits themselves as well as their wording.
TEST(InputFile, SizeLimitsReadAsTheMessagesShowThem) {
  EXPECT_EQ(size_limit_text(kMaximumDocumentBytes), "32MB");
  EXPECT_EQ(size_limit_text(kMaximumTableBytes), "1GB");
}

}  // namespace
}  // namespace well
