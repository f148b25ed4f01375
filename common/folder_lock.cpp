#include "common/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/errors.h"

namespace well {
namespace {

// The folder as messages name it: by its full path.
std::string shown_name(const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path full = folder == "." ? std::filesystem::current_path(ec)
                                                   : std::filesystem::absolute(folder, ec);
  return ec ? folder : full.string();
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
  const std::string path = folder + "/" + kFolderLockFile;
  // Never through a link: the lock file is the run's own.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // Another user's lock file locks as well read-only. A folder where the
    // lock file cannot even be made is one this run cannot write to either:
    // it can tear nothing, and its first write says why it fails.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0 && errno == ENOENT) return;
  }
  if (fd_ < 0) {
    // O_NOFOLLOW refuses a link with ELOOP.
    const std::string reason =
        errno == ELOOP ? std::string("锁文件 ") + kFolderLockFile + " 是符号链接" : describe_errno(errno);
    throw WellError("无法锁定输出文件夹 " + shown_name(folder) + ": " + reason);
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error_number = errno;
    ::close(fd_);
    fd_ = -1;
    if (error_number == EWOULDBLOCK) {
      throw WellError("输出文件夹 " + shown_name(folder) + " 正被另一个运行使用，请等它结束后再运行");
    }
    throw WellError("无法锁定输出文件夹 " + shown_name(folder) + ": " + describe_errno(error_number));
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<FolderLock> lock_output_folder(const OutputFolder& folder, Console& console) {
  try {
    return std::optional<FolderLock>(std::in_place, folder.path.empty() ? std::string(".") : folder.path);
  } catch (const WellError& error) {
    console << "❌ " << error.what() << '\n';
    console.flush();
    return std::nullopt;
  }
}

}  // namespace well
