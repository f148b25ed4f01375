#pragma once
// Helpers for end-to-end tests: a scratch directory, running the real
// executables in it, and reading back what they wrote.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/tables.h"

namespace well::testing {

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

// A command started in the background, for tests that act on it while it
// runs (send it a signal). Its output goes to files beside `cwd`.
class BackgroundCommand {
 public:
  BackgroundCommand(const std::string& executable, const std::vector<std::string>& args,
                    const std::filesystem::path& cwd, const std::vector<std::string>& extra_env = {});
  BackgroundCommand(const BackgroundCommand&) = delete;
  BackgroundCommand& operator=(const BackgroundCommand&) = delete;
  ~BackgroundCommand();  // kills and reaps a command not waited for

  int pid() const { return pid_; }
  // Waits for the end (killing the command past `time_limit`, zero: no
  // limit) and collects what it printed.
  CommandResult wait(std::chrono::seconds time_limit = std::chrono::seconds::zero());

 private:
  std::string executable_;
  std::filesystem::path out_path_;
  std::filesystem::path err_path_;
  int pid_ = -1;
};

// Runs `executable args...` with the working directory `cwd`. Extra
// environment entries ("NAME=value") are added to the current environment.
// A child still running after `time_limit` (zero: no limit) is killed.
CommandResult run_command(const std::string& executable, const std::vector<std::string>& args,
                          const std::filesystem::path& cwd, const std::vector<std::string>& extra_env = {},
                          std::chrono::seconds time_limit = std::chrono::seconds::zero());

std::string read_file(const std::filesystem::path& path);
std::filesystem::path fixture_path(const std::string& name);  // tests/fixtures/<name>

// The lines of a text, split at "\n" (a trailing "\r" is kept).
std::vector<std::string> split_lines(const std::string& text);

// A CSV file's expected bytes from readable lines: BOM, CR LF after each.
std::string csv_bytes(const std::vector<std::string>& lines);

// A table's header row as one readable line, its columns joined by commas.
std::string header_line(const TableRecord& table);

// A straight well of `layers` layers of 10 m, one drilling fluid interval,
// one open-hole section and one casing string over the whole depth. Each
// layer is raised to the minimum thickness, so the diagram is about
// 0.24 cm × layers tall.
std::string layered_straight_well(int layers, const std::string& well_name = "分层直井");

inline const std::string kPipelineExe = PIPELINE_EXE;
inline const std::string kPlotExe = PLOT_EXE;

}  // namespace well::testing
