#include "batch/batch_run.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "common/errors.h"
#include "common/folder_lock.h"
#include "common/number_format.h"
#include "common/output_file.h"
#include "model/tables.h"
#include "batch/batch_overview_page.h"
#include "batch/batch_plan.h"
#include "batch/batch_summary.h"
#include "batch/messages.h"
#include "run/messages.h"
#include "run/run_result.h"
#include "command_line/command_line.h"
#include "command_line/output_folder.h"
#include "well_structure_plot/combined_plot.h"

extern char** environ;

namespace well {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

sigset_t batch_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&set, signal);
  return set;
}

// The batch waits for its signals itself: they stay blocked and are taken
// one at a time by its loop. Returns the mask the process had, for the
// children.
sigset_t take_batch_signals() {
  // An ignored SIGCHLD would have the children reaped by the system.
  ::signal(SIGCHLD, SIG_DFL);
  const sigset_t set = batch_signals();
  sigset_t original;
  pthread_sigmask(SIG_BLOCK, &set, &original);
  return original;
}

// Starts this executable on one well: standard input from /dev/null,
// standard output and standard error into `log_path`, made anew (whatever
// stood under the name is removed, never written through). Throws WellError.
pid_t spawn_well_run(const std::vector<std::string>& arguments, const std::string& log_path, const sigset_t& mask) {
  if (const int error_number = clear_output_name(log_path); error_number != 0) {
    throw WellError(describe_write_failure(log_path, error_number));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_path.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  posix_spawnattr_setsigmask(&attributes, &mask);

  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, "/proc/self/exe", &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) throw WellError("无法启动井的运行: " + describe_errno(error));
  return pid;
}

// "42 秒", "3 分 05 秒": a time left, in whole seconds.
std::string duration_text(double seconds) {
  const long whole = std::lround(std::max(seconds, 0.0));
  if (whole < 60) return std::to_string(whole) + " 秒";
  const long rest = whole % 60;
  return std::to_string(whole / 60) + " 分 " + (rest < 10 ? "0" : "") + std::to_string(rest) + " 秒";
}

class BatchRunner {
 public:
  BatchRunner(const BatchRequest& request, std::vector<BatchWell> wells, Console& console)
      : request_(request),
        output_dir_(absolute_path(request.output_dir)),
        jobs_(request.jobs > 0 ? request.jobs : processor_count()),
        show_count_(::isatty(STDOUT_FILENO) == 1),
        console_(console) {
    for (BatchWell& well : wells) {
      WellOutcome outcome;
      outcome.well = std::move(well);
      outcomes_.push_back(std::move(outcome));
    }
  }

  // Runs every well; returns the exit status.
  int run() {
    const sigset_t child_mask = take_batch_signals();
    // An earlier batch's summary and page must not pass for this one's,
    // should this one be killed.
    for (const char* name : {tables::kBatchSummary.file, kBatchOverviewPage}) clear_output_name(own_file(name));
    console_ << "批量运行: " << outcomes_.size() << " 口井，同时运行 " << jobs_ << " 口，输出到 " << output_dir_
             << "\n";
    console_.flush();
    started_ = Clock::now();
    const sigset_t watched = batch_signals();
    sigset_t interrupts = watched;
    sigdelset(&interrupts, SIGCHLD);
    std::size_t next = 0;
    for (;;) {
      // An interrupt that came meanwhile (while a line waited on its reader)
      // is taken before any further well starts.
      take_signal(interrupts, timespec{0, 0});
      while (interrupt_signal_ == 0 && running_.size() < static_cast<std::size_t>(jobs_) && next < outcomes_.size()) {
        start(next++, child_mask);
      }
      if (running_.empty()) break;
      // A lost SIGCHLD costs a second at most.
      take_signal(watched, timespec{1, 0});
      reap_finished();
    }
    return finish();
  }

 private:
  struct Running {
    std::size_t index;
    pid_t pid;
    Clock::time_point start;
  };

  // Waits up to `patience` for one of the batch's signals.
  void take_signal(const sigset_t& watched, const timespec& patience) {
    const int signal = sigtimedwait(&watched, nullptr, &patience);
    if (signal == SIGINT || signal == SIGTERM || signal == SIGHUP) interrupt(signal);
  }

  fs::path folder_of(const WellOutcome& outcome) const { return fs::path(output_dir_) / outcome.well.folder; }

  // What the well's run left for the batch; nothing when no run got that
  // far (no folder, or one an earlier batch left).
  std::optional<RunResult> run_result_of(const WellOutcome& outcome) const {
    if (!outcome.exit_status) return std::nullopt;
    return read_run_result((folder_of(outcome) / kRunResultFile).string());
  }

  // The name the run showed, the document check's counts and its first
  // fault; the document itself is never read here.
  void take_run_result(WellOutcome& outcome, const std::optional<RunResult>& result) const {
    // A run that could not read its document left no name.
    outcome.well_name = result && !result->well_name.empty() ? result->well_name : pipeline_messages::kUnknownWellName;
    outcome.errors = result ? result->errors : 0;
    outcome.warnings = result ? result->warnings : 0;
    outcome.reason = reason_for(outcome.status, outcome.exit_status, result ? result->reason : "");
  }

  std::vector<std::string> child_arguments(const WellOutcome& outcome) const {
    std::vector<std::string> arguments = {command_name(CommandKind::pipeline), "-o", folder_of(outcome).string(),
                                          "--format", format_list_text(request_.formats)};
    if (request_.report) arguments.insert(arguments.end(), {"--report", report_mode_name(*request_.report)});
    if (request_.style != DiagramStyle::plain) arguments.insert(arguments.end(), {"--style", diagram_style_name(request_.style)});
    if (request_.strict) arguments.push_back("--strict");
    if (request_.section_view) arguments.insert(arguments.end(), {"--view", "section"});
    arguments.insert(arguments.end(), {kBatchWellOption, "--", absolute_path(outcome.well.document)});
    return arguments;
  }

  void start(std::size_t index, const sigset_t& child_mask) {
    WellOutcome& outcome = outcomes_[index];
    const Clock::time_point start = Clock::now();
    try {
      make_real_folder(folder_of(outcome).string());
      // A result an earlier batch left must not pass for this run's.
      clear_output_name((folder_of(outcome) / kRunResultFile).string());
      const pid_t pid =
          spawn_well_run(child_arguments(outcome), (folder_of(outcome) / kBatchRunLog).string(), child_mask);
      running_.push_back({index, pid, start});
    } catch (const WellError& error) {
      console_ << "❌ " << outcome.well.document << ": " << error.what() << "\n";
      outcome.status = WellStatus::abnormal_end;
      report_finished(outcome, std::nullopt);
    }
  }

  void reap_finished() {
    int wait_status = 0;
    pid_t pid = 0;
    while ((pid = ::waitpid(-1, &wait_status, WNOHANG)) > 0) {
      const auto it = std::find_if(running_.begin(), running_.end(), [pid](const Running& r) { return r.pid == pid; });
      if (it == running_.end()) continue;
      const Running ended = *it;
      running_.erase(it);
      record_end(ended, ProcessEnd::from_wait_status(wait_status));
    }
  }

  void record_end(const Running& ended, const ProcessEnd& end) {
    WellOutcome& outcome = outcomes_[ended.index];
    outcome.seconds = std::chrono::duration<double>(Clock::now() - ended.start).count();
    outcome.exit_status = end.exit_status();
    const fs::path folder = folder_of(outcome);
    bool diagram_complete = true;
    for (const DiagramFormat format : request_.formats) {
      std::error_code ec;
      if (!fs::is_regular_file(folder / diagram_file(format), ec)) diagram_complete = false;
    }
    const std::optional<RunResult> result = run_result_of(outcome);
    const bool went_to_end =
        end.exit_status() == 0 || end.exit_status() == kExitFaultsFound || (result && result->completed);
    outcome.status = status_of(end, diagram_complete, went_to_end);
    // Only a run that went to its end vouches for its image.
    if (went_to_end) outcome.image_size = png_pixel_size((folder / kDiagramFile).string());
    report_finished(outcome, result);
  }

  // "[k/n] 完成 {well name}（{folder}）0.42 秒"; the count, and the time
  // left at the pace of the wells done, only on a terminal.
  void report_finished(WellOutcome& outcome, const std::optional<RunResult>& result) {
    take_run_result(outcome, result);
    ++finished_;
    if (show_count_) console_ << "[" << finished_ << "/" << outcomes_.size() << "] ";
    console_ << status_word(outcome.status) << " " << outcome.well_name << "（" << outcome.well.folder << "）";
    if (outcome.exit_status) console_ << format_fixed(outcome.seconds, 2) << " 秒";
    if (show_count_ && finished_ < outcomes_.size() && interrupt_signal_ == 0) {
      const double elapsed_s = std::chrono::duration<double>(Clock::now() - started_).count();
      console_ << "，预计还需 " << duration_text(elapsed_s / static_cast<double>(finished_) *
                                                static_cast<double>(outcomes_.size() - finished_));
    }
    console_ << "\n";
    console_.flush();
  }

  void interrupt(int signal) {
    if (interrupt_signal_ == 0) {
      interrupt_signal_ = signal;
      console_ << "⚠️ 批量运行被中断: 不再启动新的井，等待运行中的 " << running_.size() << " 口井结束\n";
      console_.flush();
    }
    // A terminal's Ctrl-C reaches the children too; a signal sent to the
    // batch alone is passed on.
    for (const Running& running : running_) ::kill(running.pid, SIGTERM);
  }

  int finish() {
    for (WellOutcome& outcome : outcomes_) {
      if (outcome.well_name.empty()) take_run_result(outcome, run_result_of(outcome));
    }
    int status = interrupt_signal_ != 0 ? 128 + interrupt_signal_ : 0;
    const bool all_completed = std::all_of(outcomes_.begin(), outcomes_.end(), [](const WellOutcome& outcome) {
      return outcome.status == WellStatus::completed;
    });
    if (status == 0 && !all_completed) status = 1;

    // The closing list, which a quiet console shows too: the counts, the
    // wells to look at, and where the whole table is.
    console_ << "\n";
    const ShownWhenQuiet shown(console_);
    print_batch_summary(outcomes_, console_);
    const std::string summary_path = own_file(tables::kBatchSummary.file);
    try {
      write_batch_summary(summary_path, outcomes_);
      console_.line(batch_messages::summary_saved(summary_path));
    } catch (const WellError& error) {
      console_.line(batch_messages::summary_not_saved(error.what()));
      if (status == 0) status = 1;
    }
    const std::string page_path = own_file(kBatchOverviewPage);
    try {
      write_overview_page(page_path, output_dir_, outcomes_);
      console_.line(batch_messages::overview_page_saved(page_path));
    } catch (const WellError& error) {
      console_.line(batch_messages::overview_page_not_saved(error.what()));
      if (status == 0) status = 1;
    }
    console_.flush();
    return status;
  }

  std::string own_file(const char* name) const { return (fs::path(output_dir_) / name).string(); }

  const BatchRequest& request_;
  std::string output_dir_;
  int jobs_;
  bool show_count_;
  Console& console_;
  std::vector<WellOutcome> outcomes_;
  std::vector<Running> running_;
  std::size_t finished_ = 0;
  Clock::time_point started_;
  int interrupt_signal_ = 0;
};

}  // namespace

int processor_count() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

int run_batch(const BatchRequest& request, Console& console) {
  std::vector<BatchWell> wells;
  try {
    wells = plan_batch(request.inputs);
  } catch (const UsageError& error) {
    return refuse_command_line(CommandKind::pipeline, error, console);
  }
  try {
    prepare_output_folder(request.output_dir);
  } catch (const WellError& error) {
    console.flush();
    console.error() << "❌ " << error.what() << "\n";
    return 1;
  }
  // Before anything in OUT is touched: a second batch (or a run) into the
  // same folder would write over this one's logs and summary.
  const auto folder_lock = lock_output_folder(OutputFolder{request.output_dir}, console);
  if (!folder_lock) return 1;
  return BatchRunner(request, std::move(wells), console).run();
}

}  // namespace well
