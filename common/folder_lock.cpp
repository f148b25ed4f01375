#include "common/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/errors.h"

namespace well {

FolderLock::FolderLock(const std::string& folder) {
  const std::string path = folder + "/" + kFolderLockFile;
  // Never through a link: the lock file is the run's own.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0) {
    // O_NOFOLLOW refuses a link with ELOOP.
    const std::string reason =
        errno == ELOOP ? std::string("锁文件 ") + kFolderLockFile + " 是符号链接" : describe_errno(errno);
    throw WellError("无法锁定输出文件夹 " + folder + ": " + reason);
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error_number = errno;
    ::close(fd_);
    fd_ = -1;
    if (error_number == EWOULDBLOCK) {
      throw WellError("输出文件夹 " + folder + " 正被另一个运行使用，请等它结束后再运行");
    }
    throw WellError("无法锁定输出文件夹 " + folder + ": " + describe_errno(error_number));
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace well
