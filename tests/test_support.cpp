/*
 * Runs real executables in throwaway folders and checks what they print and leave behind. A
 * RunningCommand forks the child with its output going to capture files, and wait() turns the exit
 * status and those files into a CommandResult for the expect_ functions to judge. The stored wait
 * status ties its methods together: while it is empty the child has not been reaped, and once it
 * is set the pid is no longer signalled on its own. Other functions build input documents, or test
 * whether files were cut short.
 */
#include "tests/test_support.h"

#include <fmt/format.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "common/csv.h"
#include "common/errors.h"
#include "common/folder_lock.h"

extern char** environ;

namespace well::testing {

std::string image_size_line(const std::filesystem::path& path) {
  const std::string bytes = read_file(path);
  // A PNG opens with an 8-byte signature, then the header chunk's length and type of 4 bytes each,
  // so width and height fill bytes 16 to 23.
  if (bytes.size() < 24) return "(no PNG at " + path.string() + ")";
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    // PNG integers are big-endian. The cast to unsigned char keeps bytes above 127 from being
    // sign-extended into the upper bits.
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  // At 300 pixels to 2.54 cm, 1200 pixels print as 10.160.
  const auto cm = [](std::uint32_t pixels) { return fmt::format("{:.3f}", pixels * 2.54 / 300.0); };
  return "  图形尺寸: " + cm(word(16)) + "cm × " + cm(word(20)) + "cm";
}
namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
  std::random_device device;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("well_test_" + std::to_string(device()));
    // Returns false when the directory already exists, so a name taken by another test leads to a
    // new attempt instead of a shared folder.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a scratch directory");
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  // A test may have taken write permission off the folder, and without it the entries could not be
  // removed. Both calls take an error code so that the destructor does not throw.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ScratchDir::read(const std::string& name) const { return read_file(path_ / name); }

bool ScratchDir::exists(const std::string& name) const { return fs::exists(path_ / name); }

void ScratchDir::copy_fixture(const std::string& fixture, const std::string& as_name) const {
  fs::path source = fs::path(fixture).is_absolute() ? fs::path(fixture) : fixture_path(fixture);
  fs::copy_file(source, path_ / as_name, fs::copy_options::overwrite_existing);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file throws with its path, so it cannot be mistaken for an empty one.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

fs::path fixture_path(const std::string& name) { return fs::path(TEST_DATA_DIR) / "fixtures" / name; }

RunningCommand::RunningCommand(const std::string& executable, const std::vector<std::string>& args, const fs::path& cwd,
                               const std::vector<std::string>& extra_env, const Launch& launch)
    : executable_(executable), own_process_group_(launch.own_process_group) {
  // Output goes to files beside the folder, one pair per command, so a large
  // output never blocks the child and two commands in one folder keep theirs.
  static std::atomic<int> commands_started = 0;
  // For /tmp/a the first command's files are /tmp/a.0.stdout.capture and /tmp/a.0.stderr.capture.
  // Being outside the folder, they do not show up when a test lists what the command wrote there.
  const std::string capture = cwd.string() + "." + std::to_string(commands_started++);
  out_path_ = capture + ".stdout.capture";
  err_path_ = capture + ".stderr.capture";
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (launch.own_process_group) setpgid(0, 0);
    // The child leaves with _exit so that it does not run the test process's exit handlers or
    // flush its copied buffers. The capture files are opened after this change of directory, so
    // cwd has to be absolute for the parent to find them.
    if (chdir(cwd.c_str()) != 0) _exit(127);
    const int out_fd = open(out_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(err_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, 0);
    // A descriptor from the caller takes precedence, but the capture file has been created all the
    // same, so wait() can still read it and finds it empty.
    dup2(launch.stdout_fd >= 0 ? launch.stdout_fd : out_fd, 1);
    dup2(launch.stderr_fd >= 0 ? launch.stderr_fd : err_fd, 2);
    // putenv keeps the pointer rather than a copy; the strings outlive it because execve follows
    // in this same block. The parent's environment is untouched after the fork.
    for (const auto& entry : extra_env) putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // There is no PATH search, so the executable must be given as a path. execve returns only on
    // failure, and the caller then sees exit status 127.
    execve(executable.c_str(), argv.data(), environ);
    _exit(127);
  }
  // Set here too, so the group exists before any signal is sent to it.
  if (launch.own_process_group) setpgid(pid, pid);
  pid_ = pid;
}

RunningCommand::~RunningCommand() {
  // The negative pid addresses the whole group. This happens even if the child itself has ended,
  // because processes it started may still be running in the group.
  if (own_process_group_) kill(-pid_, SIGKILL);
  if (!finished()) {
    kill(pid_, SIGKILL);
    int status = 0;
    // The blocking wait after SIGKILL reaps the child, so no zombie is left behind.
    waitpid(pid_, &status, 0);
  }
  std::error_code ec;
  fs::remove(out_path_, ec);
  fs::remove(err_path_, ec);
}

bool RunningCommand::finished() {
  // A child can be reaped only once, so the status is remembered and later calls answer from it.
  if (status_) return true;
  int status = 0;
  // With WNOHANG, waitpid returns 0 at once while the child still runs.
  if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
  status_ = status;
  return true;
}

void RunningCommand::send(int signal_number) const {
  // After reaping, the system may give the pid to another process, so nothing more is sent to it.
  if (!status_) kill(pid_, signal_number);
}

namespace {

// Whether a process still runs in the group: one that has ended but waits
// to be reaped (a zombie, where nothing reaps orphans) is not running.
bool group_has_running_process(int group) {
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return false;
  bool running = false;
  while (const dirent* entry = readdir(processes)) {
    const std::string name = entry->d_name;
    // Only the entries of /proc with all-digit names are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat_file("/proc/" + name + "/stat");
    std::string stat_line;
    // A process can vanish between the listing and this read, in which case it is passed over.
    if (!std::getline(stat_file, stat_line)) continue;
    // "pid (comm) state ppid pgrp ...": the command may hold blanks and parentheses.
    std::istringstream fields(stat_line.substr(stat_line.rfind(')') + 1));
    // For "41 (a) b) S 7 40" the text after the last parenthesis is " S 7 40": state S, parent 7,
    // group 40.
    char state = 0;
    int parent = 0;
    int process_group = 0;
    if (fields >> state >> parent >> process_group && process_group == group && state != 'Z') {
      running = true;
      break;
    }
  }
  closedir(processes);
  return running;
}

}  // namespace

bool RunningCommand::group_ended(std::chrono::milliseconds patience) const {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  // The child leads its own group, so its pid is also the group's id. The scan comes before the
  // deadline check, so even zero patience gets one look.
  while (group_has_running_process(pid_)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

CommandResult RunningCommand::wait(std::chrono::seconds time_limit) {
  CommandResult result;
  // With a limit of zero the polling is skipped and the blocking waitpid below does all the
  // waiting.
  if (time_limit > std::chrono::seconds::zero()) {
    const auto deadline = std::chrono::steady_clock::now() + time_limit;
    while (!finished()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        // Processes started by the child die here only if it has its own group; otherwise just the
        // child is killed.
        if (own_process_group_) kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        result.timed_out = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Reached unreaped when there was no limit or the child was just killed. If finished() already
  // collected the status, a second waitpid would fail.
  if (!status_) {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = status;
  }
  const int status = *status_;
  // A child killed by SIGKILL, signal 9, reports 128 + 9 = 137.
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = read_file(out_path_);
  result.err = read_file(err_path_);
  // A sanitized build ends a command with this status on its first report
  // (sanitizers/sanitizer_options.cpp): fail the test even where it only
  // looks at the files the command wrote.
  constexpr int kSanitizerReportStatus = 86;
  if (result.exit_status == kSanitizerReportStatus) {
    ADD_FAILURE() << executable_ << " stopped on a sanitizer report:\n" << result.err;
  }
  return result;
}

CommandResult run_command(const std::string& executable, const std::vector<std::string>& args, const fs::path& cwd,
                          const std::vector<std::string>& extra_env, std::chrono::seconds time_limit) {
  RunningCommand command(executable, args, cwd, extra_env);
  // The result holds copies of the output, since the capture files are deleted when the command is
  // dropped on return.
  return command.wait(time_limit);
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Stopping at the end of the text means a final newline adds no empty line, while blank lines
  // inside are kept: "a\n\nb\n" gives a, an empty line and b. Empty text gives no lines.
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string csv_bytes(const std::vector<std::string>& lines) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string layered_straight_well(int layers, const std::string& well_name) {
  const std::string depth = std::to_string(layers * 10);
  // The name goes into the JSON as it stands, so it must not hold quotes or backslashes.
  std::string document = R"({"wellName": ")" + well_name + R"(", "wellType": "straight well", "totalDepth_m": )" +
                         depth + R"(, "stratigraphy": [)";
  // Layers meet without gaps: three layers run 0–10, 10–20 and 20–30, ending at the total depth of
  // 30.
  for (int i = 0; i < layers; ++i) {
    if (i > 0) document += ", ";
    document += R"({"name": "层)" + std::to_string(i + 1) + R"(", "topDepth_m": )" + std::to_string(i * 10) +
                R"(, "bottomDepth_m": )" + std::to_string(i * 10 + 10) + "}";
  }
  // In these raw strings the backslash before a quote reaches the document unchanged, where it is
  // JSON's own escape for the inch mark.
  document += R"(], "drillingFluidAndPressure": [{"topDepth_m": 0, "bottomDepth_m": )" + depth +
              R"(, "porePressure_gcm3": 1.0, "pressureWindow_gcm3": {"min": 1.03, "max": 1.1}}],
  "deviationData": {},
  "wellboreStructure": {
    "holeSections": [{"topDepth_m": 0, "bottomDepth_m": )" + depth + R"(, "diameter_mm": 215.9, "note_in": "8-1/2\"井眼"}],
    "casingSections": [{"topDepth_m": 0, "bottomDepth_m": )" + depth + R"(, "od_mm": 139.7, "note_in": "5-1/2\"套管"}]}})";
  return document;
}

std::string error_under_file_size_limit(std::size_t limit_bytes, const std::function<void()>& write) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe failed");
  // The limit and the ignored signal apply to a whole process, so they are set in a child and the
  // test process keeps its own.
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    close(pipe_fds[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error the code under test can
    // report, instead of killing the child.
    const rlimit limit{limit_bytes, limit_bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string message = "(no error)";
    try {
      write();
    } catch (const WellError& error) {
      message = error.what();
    } catch (const std::exception& error) {
      message = std::string("(not a WellError) ") + error.what();
    }
    // The file size limit does not apply to pipes, so the message gets through however small the
    // limit is.
    const ssize_t written = ::write(pipe_fds[1], message.data(), message.size());
    _exit(written == static_cast<ssize_t>(message.size()) ? 0 : 1);
  }
  // The parent must close its own write end, or the read loop below would never see the end of the
  // pipe.
  close(pipe_fds[1]);
  std::string message;
  char buffer[4096];
  // Reads to the end before waitpid, so a message larger than the pipe's buffer cannot leave the
  // child blocked while the parent waits for it.
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, std::size_t(got));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) message += " (the child ended abnormally)";
  return message;
}

std::string header_line(const TableRecord& table) {
  std::string line;
  for (const char* name : table.columns) {
    if (!line.empty()) line += ',';
    line += name;
  }
  return line;
}

namespace {

bool line_matches(const std::string& line, const std::string& expected) {
  // Only the first placeholder is a hole; a second one would be compared literally as part of the
  // tail.
  const auto hole = expected.find(kAnyText);
  if (hole == std::string::npos) return line == expected;
  const std::string head = expected.substr(0, hole);
  const std::string tail = expected.substr(hole + kAnyText.size());
  // The length check keeps head and tail from sharing characters: "12{…}23" must not match "123",
  // which starts and ends correctly but is shorter than 4.
  return line.size() >= head.size() + tail.size() && line.starts_with(head) && line.ends_with(tail);
}

}  // namespace

void expect_lines_in_order(const std::string& console, const std::vector<std::string>& expected,
                           const std::string& label) {
  const auto lines = split_lines(console);
  std::size_t at = 0;
  for (const auto& line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    // Stops at the first missing line, because the search has used up the console and every later
    // line would be reported missing too.
    if (at == lines.size()) {
      ADD_FAILURE() << label << (label.empty() ? "" : ": ") << "missing line (or out of order): " << line
                    << "\n--- console ---\n" << console;
      return;
    }
    // Steps past the match, so a line expected twice must be printed twice. Other console lines
    // may stand in between.
    ++at;
  }
}

void expect_handled(const CommandResult& result, int exit_status, const std::string& line, const std::string& label) {
  // A run stopped at its limit has a status that comes from the kill, so the remaining checks
  // would only add misleading failures.
  if (result.timed_out) {
    ADD_FAILURE() << label << ": still running at its time limit";
    return;
  }
  EXPECT_EQ(result.exit_status, exit_status) << label << " (above 128: killed by a signal)\n" << result.out << result.err;
  const auto lines = split_lines(result.out);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return line_matches(l, line); }))
      << label << ": missing line: " << line << "\n--- console ---\n" << result.out;
  // These fragments betray an uncaught exception or a library's own message, which must not reach
  // the user on either stream.
  for (const char* marker : {"terminate", "what()", "std::", "exception", "Aborted", "nlohmann", "程序内部错误",
                             "Pango", "GLib", "WARNING", "CRITICAL", "cairo", "libpng", "Segmentation", "Fontconfig"}) {
    EXPECT_EQ(result.out.find(marker), std::string::npos) << label << ": " << marker << " on the console";
    EXPECT_EQ(result.err.find(marker), std::string::npos) << label << ": " << marker << " on standard error";
  }
  // Standard error carries nothing but where an aborted run stopped.
  for (const auto& error_line : split_lines(result.err)) {
    EXPECT_TRUE(error_line.starts_with("流水线中止于: ")) << label << ": on standard error: " << error_line;
  }
}

void expect_whole_table(const std::string& bytes, const std::string& name, const std::string& label) {
  EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << label << ": " << name << " lacks its byte-order mark";
  EXPECT_TRUE(bytes.ends_with("\r\n")) << label << ": " << name << " ends inside a record";
  // A parse error becomes a test failure here rather than an exception, so the caller goes on to
  // check the other files.
  try {
    const CsvTable table = parse_csv_text(bytes, name);
    EXPECT_FALSE(table.header.empty()) << label << ": " << name << " has no header";
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      EXPECT_EQ(table.rows[row].size(), table.header.size()) << label << ": " << name << " record " << row + 1;
    }
  } catch (const std::exception& error) {
    ADD_FAILURE() << label << ": " << name << ": " << error.what();
  }
}

bool is_whole_png(const std::string& bytes) {
  const std::string signature = "\x89PNG\r\n\x1A\n";
  // The explicit length of 12 is needed because the text starts with zero bytes, where a plain C
  // string would end. It covers the chunk's length, type and checksum, 4 bytes each.
  const std::string iend("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
  return bytes.starts_with(signature) && bytes.ends_with(iend);
}

void expect_whole_files(const fs::path& folder, const std::string& label) {
  // Only direct entries are visited, not subfolders. The kind of check is chosen by file name, and
  // files of other names are passed over.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const std::string bytes = read_file(entry.path());
    if (name.ends_with(".csv")) {
      expect_whole_table(bytes, name, label);
    } else if (name == kDiagramFile) {
      EXPECT_TRUE(is_whole_png(bytes)) << label << ": the image stops half-way";
    } else if (name == kReportFile) {
      EXPECT_TRUE(bytes.ends_with("*报告生成完成*\n")) << label << ": the report stops half-way";
    }
  }
}

std::map<std::string, std::string> regular_files(const ScratchDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != kFolderLockFile) files[name] = dir.read(name);
  }
  return files;
}

std::string program_on_path(const std::string& name) {
  std::stringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(path, folder, ':')) {
    // An empty entry in PATH stands for the current directory, so it becomes ".".
    const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return "";
}

}  // namespace well::testing
