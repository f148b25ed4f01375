#include "command_line/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/errors.h"
#include "common/text.h"

namespace well {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const std::string& folder, const std::string& reason) {
  throw WellError("无法使用输出文件夹 " + escape_invalid_utf8(folder) + ": " + reason);
}

// Writing a file and entering the folder both need these rights; a folder
// on a read-only file system is refused here too.
void check_writable(const std::string& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) != 0) refuse(folder, describe_errno(errno));
}

}  // namespace

std::string absolute_path(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  // Not normalised: "link/.." must still go where the file system takes it.
  return ec ? path : absolute.string();
}

void prepare_output_folder(const std::string& folder) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status) && !fs::is_directory(status)) refuse(folder, "同名的文件已存在，不是文件夹");
  if (!fs::exists(status)) {
    if (fs::is_symlink(fs::symlink_status(folder, ec))) {
      refuse(folder, "这是一个符号链接，指向的 " + escape_invalid_utf8(fs::read_symlink(folder, ec).string()) + " 不存在");
    }
    fs::create_directories(folder, ec);
    // Only a link leading nowhere makes a missing folder "exist".
    if (ec.value() == EEXIST) refuse(folder, "路径中有一个符号链接指向不存在的位置");
    if (ec) refuse(folder, describe_errno(ec.value()));
  }
  check_writable(folder);
}

void make_real_folder(const std::string& folder) {
  struct stat status {};
  const bool present = ::lstat(folder.c_str(), &status) == 0;
  if (!present && errno != ENOENT) refuse(folder, describe_errno(errno));
  if (present && !S_ISDIR(status.st_mode) && ::unlink(folder.c_str()) != 0) refuse(folder, describe_errno(errno));
  if ((!present || !S_ISDIR(status.st_mode)) && ::mkdir(folder.c_str(), 0777) != 0) {
    refuse(folder, describe_errno(errno));
  }
  check_writable(folder);
}

std::optional<OutputFolder> output_folder_of(const std::optional<std::string>& output_dir, Console& console) {
  if (!output_dir) return OutputFolder{};
  try {
    prepare_output_folder(*output_dir);
    return OutputFolder{*output_dir};
  } catch (const WellError& error) {
    console.error() << "❌ " << error.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace well
