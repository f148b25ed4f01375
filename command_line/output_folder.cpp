#include "command_line/output_folder.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/errors.h"

namespace well {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const std::string& folder, const std::string& reason) {
  throw WellError("无法使用输出文件夹 " + folder + ": " + reason);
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
    fs::create_directories(folder, ec);
    if (ec) refuse(folder, describe_errno(ec.value()));
  }
  // Writing a file and entering the folder both need these rights; a folder
  // on a read-only file system is refused here too.
  if (::access(folder.c_str(), W_OK | X_OK) != 0) refuse(folder, describe_errno(errno));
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
