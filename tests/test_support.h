#pragma once
// Helpers for end-to-end tests: a scratch directory, running the real
// executables in it, and reading back what they wrote.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/tables.h"

namespace well::testing {

// "  图形尺寸: {w}cm × {h}cm": the console's size line for the PNG at `path`,
// from its pixels at 300 dpi.
std::string image_size_line(const std::filesystem::path& path);

struct CommandResult {
  int exit_status = -1;  // 128 + signal number when the child was killed by a signal
  bool timed_out = false;  // killed for running past its time limit
  std::string out;  // standard output
  std::string err;  // standard error
};

// A fresh directory under the system's temp folder, removed on destruction.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Copies a file from tests/fixtures (or any absolute path) into the folder.
  void copy_fixture(const std::string& fixture, const std::string& as_name) const;

 private:
  std::filesystem::path path_;
};

// Where a command's standard output and standard error go, and whether it
// runs in a process group of its own (a shell pipeline with everything it
// starts): then the whole group is killed at the time limit and when
// dropped, and group_ended() tells whether anything of it is left.
struct Launch {
  int stdout_fd = -1;  // -1: captured into a file, as `out`
  int stderr_fd = -1;  // -1: captured into a file, as `err`
  bool own_process_group = false;
};

// `executable args...` started with the working directory `cwd`, standard
// input from /dev/null. Extra environment entries ("NAME=value") are added
// to the current environment. A child still running when this is dropped is
// killed.
class RunningCommand {
 public:
  RunningCommand(const std::string& executable, const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 const std::vector<std::string>& extra_env = {}, const Launch& launch = {});
  ~RunningCommand();
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

  int pid() const { return pid_; }
  // Whether the child has ended.
  bool finished();
  void send(int signal_number) const;
  // For a command in a group of its own: whether every process of the group
  // has ended within `patience` (orphans of a dead parent included).
  bool group_ended(std::chrono::milliseconds patience) const;
  // Waits for the end; a child still running after `time_limit` (zero: no
  // limit) is killed and marked timed out.
  CommandResult wait(std::chrono::seconds time_limit = std::chrono::seconds::zero());

 private:
  std::string executable_;
  bool own_process_group_ = false;
  std::filesystem::path out_path_;
  std::filesystem::path err_path_;
  int pid_ = -1;
  std::optional<int> status_;  // wait status, once reaped
};

// Starts a RunningCommand and waits for it.
CommandResult run_command(const std::string& executable, const std::vector<std::string>& args,
                          const std::filesystem::path& cwd, const std::vector<std::string>& extra_env = {},
                          std::chrono::seconds time_limit = std::chrono::seconds::zero());

std::string read_file(const std::filesystem::path& path);

// A program on PATH (a conversion tool, a browser), or "" when it is absent.
std::string program_on_path(const std::string& name);
std::filesystem::path fixture_path(const std::string& name);  // tests/fixtures/<name>

// The lines of a text, split at "\n" (a trailing "\r" is kept).
std::vector<std::string> split_lines(const std::string& text);

// Each expected line must appear, in this order, as a whole console line.
void expect_lines_in_order(const std::string& console, const std::vector<std::string>& expected,
                           const std::string& label = "");

// A CSV file's expected bytes from readable lines: BOM, CR LF after each.
std::string csv_bytes(const std::vector<std::string>& lines);

// A table's header row as one readable line, its columns joined by commas.
std::string header_line(const TableRecord& table);

// ---- What every run of a command must show ----

// "{…}" in an expected line stands for any text (an extent that depends on
// the fonts installed).
inline const std::string kAnyText = "{…}";

// The run ended on its own with `exit_status`, printed `line` (a whole line
// of standard output), no internal or library text anywhere, and nothing on
// standard error but the trace of an aborted run.
void expect_handled(const CommandResult& result, int exit_status, const std::string& line, const std::string& label);

// A whole table: byte-order mark, CR LF after the last record, every record
// as wide as the header.
void expect_whole_table(const std::string& bytes, const std::string& name, const std::string& label);

// A PNG from its signature to its end chunk.
bool is_whole_png(const std::string& bytes);

// Whatever a run left in the folder is whole: no table, report or image
// stops half-way.
void expect_whole_files(const std::filesystem::path& folder, const std::string& label);
inline void expect_whole_files(const ScratchDir& dir, const std::string& label) {
  expect_whole_files(dir.path(), label);
}

// The regular files of a folder by name, with their bytes; the lock file a
// run leaves in its folder is not one of them.
std::map<std::string, std::string> regular_files(const ScratchDir& dir);

// A straight well of `layers` layers of 10 m, one drilling fluid interval,
// one open-hole section and one casing string over the whole depth. Each
// layer is raised to the minimum thickness, so the diagram is about
// 0.24 cm × layers tall.
std::string layered_straight_well(int layers, const std::string& well_name = "分层直井");

// What `write` throws when run in a child process under a file size limit
// of `limit_bytes`, with SIGXFSZ ignored as the commands ignore it: the
// WellError's message, "(no error)" when it throws none, or what else ended it.
std::string error_under_file_size_limit(std::size_t limit_bytes, const std::function<void()>& write);

inline const std::string kPipelineExe = PIPELINE_EXE;
inline const std::string kPlotExe = PLOT_EXE;

}  // namespace well::testing
