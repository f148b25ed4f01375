#include "common/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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
// How often a writer waiting on its reader looks for an interrupt.
constexpr int kWaitSliceMs = 100;

// An interrupt waiting to be taken (the batch takes its signals in turn):
// a writer stops waiting on its reader then, so the interrupt is handled.
bool interrupt_pending() {
  sigset_t pending;
  if (sigpending(&pending) != 0) return false;
  return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1 ||
         sigismember(&pending, SIGHUP) == 1;
}

// Where one standard stream's bytes go. A pipe, a FIFO or a terminal is
// written through a non-blocking description of its own (the shared one,
// which the shell and the other processes of a pipeline use, keeps its
// flags), a socket with MSG_DONTWAIT: a writer waiting on its reader waits
// in short slices it can give up, never inside a write. A file is written
// directly.
class ConsoleSink {
 public:
  explicit ConsoleSink(int fd) : writer_(fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return;
    if (S_ISSOCK(status.st_mode)) {
      socket_ = true;
    } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
      char own_path[32];
      std::snprintf(own_path, sizeof own_path, "/proc/self/fd/%d", fd);
      const int own = ::open(own_path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      // A FIFO whose reader is gone cannot be opened: it is a closed pipe.
      if (own >= 0) writer_ = own;
      else if (errno == ENXIO) writer_ = -1;
    }
  }

  enum class Outcome { written, dropped, failed };

  // All of the bytes, waiting for a slow reader. Once an interrupt is
  // pending while it waits, it never waits again: what cannot be written at
  // once is dropped, so the process can end as the interrupt asks.
  Outcome write(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t written = write_some(bytes);
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
      } else if (written < 0 && errno == EINTR) {
        continue;
      } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (hurried_ || interrupt_pending()) {
          hurried_ = true;
          return Outcome::dropped;
        }
        pollfd ready{writer_, POLLOUT, 0};
        ::poll(&ready, 1, kWaitSliceMs);
      } else {
        return Outcome::failed;
      }
    }
    return Outcome::written;
  }

  // What can be written without waiting; false when not all of it went out.
  bool write_now(std::string_view bytes) const {
    while (!bytes.empty()) {
      const ssize_t written = write_some(bytes);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

 private:
  ssize_t write_some(std::string_view bytes) const {
    if (writer_ < 0) {
      errno = EPIPE;
      return -1;
    }
    if (socket_) return ::send(writer_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    return ::write(writer_, bytes.data(), bytes.size());
  }

  int writer_;  // the descriptor, a description of its own, or -1 for a closed pipe
  bool socket_ = false;
  bool hurried_ = false;  // an interrupt came while it waited
};

// Standard output or standard error: complete lines are written as they
// end, a failed write silences it for good.
class DescriptorBuffer final : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : sink_(fd) {}

  // For the last line of an ending process.
  bool write_now(std::string_view bytes) const { return sink_.write_now(bytes); }

  // What is held, without waiting for the console's writer or reader;
  // false when it could not all go out (then nothing more should follow).
  bool write_held_without_waiting() noexcept {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (!lock.try_lock_for(kEndingPatience)) return false;  // a writer waits on its reader
    if (broken_ || held_.empty()) return !broken_;
    try {
      return sink_.write_now(shown_on_terminal(held_));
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
    const std::string shown = shown_on_terminal(std::string_view(held_).substr(0, count));
    held_.erase(0, count);
    if (sink_.write(shown) == ConsoleSink::Outcome::failed) {
      broken_ = true;
      held_.clear();
      held_.shrink_to_fit();
    }
  }

  ConsoleSink sink_;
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
  if (streams.out_buffer.write_held_without_waiting()) streams.out_buffer.write_now(last_line);
}

// Holds each line until it ends, then passes it on or drops it.
class Console::QuietFilter final : public std::streambuf {
 public:
  explicit QuietFilter(std::streambuf* shown_to) : shown_to_(shown_to) {}

  int shown = 0;  // ShownWhenQuiet guards alive

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    xsputn(&byte, 1);
    return c;
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    line_.append(bytes, static_cast<std::size_t>(count));
    for (std::size_t end; (end = line_.find('\n')) != std::string::npos;) {
      if (shown > 0 || line_.starts_with("⚠️") || line_.starts_with("❌")) {
        shown_to_->sputn(line_.data(), static_cast<std::streamsize>(end + 1));
      }
      line_.erase(0, end + 1);
    }
    return count;
  }
  int sync() override { return shown_to_->pubsync(); }

 private:
  std::streambuf* shown_to_;
  std::string line_;
};

Console::Console(std::ostream& out, std::ostream& err) : out_(&out), err_(&err) {}
Console::~Console() = default;

void Console::set_quiet() {
  if (quiet_) return;
  quiet_ = std::make_unique<QuietFilter>(out_->rdbuf());
  quiet_stream_ = std::make_unique<std::ostream>(quiet_.get());
  out_ = quiet_stream_.get();
}

ShownWhenQuiet::ShownWhenQuiet(Console& console) : console_(console) {
  if (console_.quiet_) ++console_.quiet_->shown;
}

ShownWhenQuiet::~ShownWhenQuiet() {
  if (console_.quiet_) --console_.quiet_->shown;
}

}  // namespace well
