#include "common/console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <streambuf>

#include "common/text.h"

namespace well {
namespace {

// A line longer than this goes out in pieces (never a character cut in two).
constexpr std::size_t kLongestHeldBytes = std::size_t{64} << 10;
// How long an ending process waits for a writer that holds the console.
constexpr std::chrono::milliseconds kEndingPatience{100};

// Writes all bytes, waiting for the reader as any console does. False on
// any failure.
bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor someone made non-blocking: wait as a blocking one would.
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else {
      return false;
    }
  }
  return true;
}

// Writes what fits at once and never waits for a reader: a pipe, a FIFO or
// a terminal is written through a non-blocking description of its own (so
// the shared one keeps its flags), a socket with MSG_DONTWAIT, a file
// directly. False when not all of it went out.
bool write_without_waiting(int fd, std::string_view bytes) {
  if (bytes.empty()) return true;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)) return write_all(fd, bytes);
  if (S_ISSOCK(status.st_mode)) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(bytes.size());
  }
  char own_path[32];
  std::snprintf(own_path, sizeof own_path, "/proc/self/fd/%d", fd);
  const int own = ::open(own_path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own < 0) return false;
  bool complete = true;
  while (!bytes.empty()) {
    const ssize_t written = ::write(own, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      complete = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  ::close(own);
  return complete;
}

// Standard output or standard error: complete lines are written as they
// end, a failed write silences it for good.
class DescriptorBuffer final : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}

  // What is held, without waiting for the console's writer or reader;
  // false when it could not all go out (then nothing more should follow).
  bool write_held_without_waiting() noexcept {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!lock.try_lock_for(kEndingPatience)) return false;  // a writer waits on its reader
    if (broken_ || held_.empty()) return !broken_;
    try {
      return write_without_waiting(fd_, escape_invalid_utf8(held_));
    } catch (...) {
      return false;  // no memory to show it
    }
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    put(std::string_view(&byte, 1));
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    put(std::string_view(bytes, static_cast<std::size_t>(count)));
    return count;
  }
  int sync() override {
    const std::lock_guard lock(mutex_);
    write_out(held_.size());
    return 0;
  }

 private:
  void put(std::string_view bytes) {
    const std::lock_guard lock(mutex_);
    if (broken_) return;
    held_.append(bytes);
    if (const auto line_end = held_.rfind('\n'); line_end != std::string::npos) {
      write_out(line_end + 1);
    } else if (held_.size() >= kLongestHeldBytes) {
      write_out(held_.size() - incomplete_utf8_tail(held_));
    }
  }

  // The first `count` held bytes, shown safely; the lock is held.
  void write_out(std::size_t count) {
    if (broken_ || count == 0) return;
    const std::string shown = escape_invalid_utf8(std::string_view(held_).substr(0, count));
    held_.erase(0, count);
    if (!write_all(fd_, shown)) {
      broken_ = true;
      held_.clear();
      held_.shrink_to_fit();
    }
  }

  int fd_;
  std::timed_mutex mutex_;
  std::string held_;
  bool broken_ = false;
};

struct StandardStreams {
  DescriptorBuffer out_buffer{STDOUT_FILENO};
  DescriptorBuffer err_buffer{STDERR_FILENO};
  std::ostream out{&out_buffer};
  std::ostream err{&err_buffer};
};

StandardStreams& standard_streams() {
  // Never destroyed: an ending path may write through it up to _exit.
  static StandardStreams* const streams = [] {
    auto* made = new StandardStreams;
    std::atexit([] {
      standard_streams().out.flush();
      standard_streams().err.flush();
    });
    return made;
  }();
  return *streams;
}

}  // namespace

Console& Console::standard() {
  static Console console(standard_streams().out, standard_streams().err);
  return console;
}

void end_console_without_waiting(std::string_view last_line) noexcept {
  StandardStreams& streams = standard_streams();
  streams.err_buffer.write_held_without_waiting();
  if (streams.out_buffer.write_held_without_waiting()) write_without_waiting(STDOUT_FILENO, last_line);
}

}  // namespace well
