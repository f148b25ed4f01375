#include "common/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <fmt/format.h>

namespace well {
namespace {

std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "这是一个目录";
  if (S_ISFIFO(mode)) return "不是普通文件（命名管道）";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "不是普通文件（设备文件）";
  if (S_ISSOCK(mode)) return "不是普通文件（套接字）";
  return "不是普通文件";
}

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

std::string too_large(std::uintmax_t maximum_bytes) {
  return "文件过大（超过 " + size_limit_text(maximum_bytes) + " 的上限）";
}

}  // namespace

std::string size_limit_text(std::uintmax_t bytes) {
  if (bytes >= (std::uintmax_t{1} << 30) && bytes % (std::uintmax_t{1} << 30) == 0) {
    return fmt::format("{}GB", bytes >> 30);
  }
  if (bytes >= (std::uintmax_t{1} << 20)) return fmt::format("{}MB", bytes >> 20);
  return fmt::format("{}字节", bytes);
}

std::string read_input_file(const std::string& path, std::uintmax_t maximum_bytes) {
  // Non-blocking, so a FIFO without a writer opens at once and is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int error_number = errno;
    throw InputFileError(describe_errno(error_number), error_number == ENOENT);
  }
  const Descriptor descriptor{fd};
  struct stat status {};
  if (::fstat(fd, &status) != 0) throw InputFileError(describe_errno(errno), false);
  if (!S_ISREG(status.st_mode)) throw InputFileError(kind_of(status.st_mode), false);
  if (static_cast<std::uintmax_t>(status.st_size) > maximum_bytes) throw InputFileError(too_large(maximum_bytes), false);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  std::string bytes;
  // One byte more than the file holds, so the read that finds its end needs
  // no larger buffer: growing a string doubles it, and a copy on top made a
  // large document cost three times its size before it was parsed.
  bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    // A file that grows while it is read is read on to its end, within the limit.
    if (filled == bytes.size()) {
      if (bytes.size() > maximum_bytes) throw InputFileError(too_large(maximum_bytes), false);
      bytes.resize(bytes.size() + 65536);
    }
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw InputFileError(describe_errno(errno), false);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  if (bytes.size() > maximum_bytes) throw InputFileError(too_large(maximum_bytes), false);
  return bytes;
}

}  // namespace well
