#pragma once
// Where a run's messages go. Every part that prints takes a Console: the
// commands give the process's standard output and standard error, tests a
// string buffer, so nothing prints behind the caller's back.
//
// The process's own console is never a lifeline: it writes a line at a
// time straight to its descriptor, shows bytes that are not UTF-8 as
// "\xNN", and once a write fails (a closed pipe, a full disk behind a
// redirect) it drops everything after, so the run goes on unheard.
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace well {

// Lines a computation decided to show, in order, for its caller to print.
using ConsoleLines = std::vector<std::string>;

class Console {
 public:
  Console(std::ostream& out, std::ostream& err);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console();

  // Standard output and standard error of the process.
  static Console& standard();

  // Pieces of a message; the caller ends the line with '\n'.
  template <class T>
  Console& operator<<(const T& value) {
    *out_ << value;
    return *this;
  }
  // One whole message line.
  void line(std::string_view text) { *out_ << text << '\n'; }
  void lines(const ConsoleLines& texts) {
    for (const auto& text : texts) line(text);
  }
  // The diagnostic stream (the trace of an aborted run).
  std::ostream& error() { return *err_; }
  void flush() {
    out_->flush();
    err_->flush();
  }

  // Quiet (-q): from now on only the lines that begin with ⚠️ or ❌ are
  // shown, and the lines printed while a ShownWhenQuiet lives.
  void set_quiet();

 private:
  friend class ShownWhenQuiet;
  class QuietFilter;

  std::ostream* out_;
  std::ostream* err_;
  std::unique_ptr<QuietFilter> quiet_;  // set once
  std::unique_ptr<std::ostream> quiet_stream_;
};

// Lines a quiet console still shows (the document check's findings, the
// closing list): those ended while it lives.
class ShownWhenQuiet {
 public:
  explicit ShownWhenQuiet(Console& console);
  ~ShownWhenQuiet();
  ShownWhenQuiet(const ShownWhenQuiet&) = delete;
  ShownWhenQuiet& operator=(const ShownWhenQuiet&) = delete;

 private:
  Console& console_;
};

// A console that keeps what is printed, for tests.
class StringConsole : public Console {
 public:
  StringConsole() : Console(out_buffer_, err_buffer_) {}
  std::string text() const { return out_buffer_.str(); }
  std::string error_text() const { return err_buffer_.str(); }

 private:
  std::ostringstream out_buffer_;
  std::ostringstream err_buffer_;
};

// For a process about to end at once (an interrupt, a library that cannot
// go on): what the standard console still holds, then `last_line` on
// standard output, each written only if it can be written without waiting
// for a reader. Returns within a fraction of a second whatever the reader
// does; safe from any thread.
void end_console_without_waiting(std::string_view last_line) noexcept;

}  // namespace well
