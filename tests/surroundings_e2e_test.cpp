// Runs in the surroundings a user's scripts and machines give them, through
// the real commands: a console that is a closed pipe, a pipe nobody reads or
// a closed descriptor, a small address-space limit, a batch folder holding a
// link, names that are not UTF-8 or that a spreadsheet would run, a large
// document in a batch. Each row runs in a process group of its own within a
// time limit, and nothing of it may be left running afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "common/csv.h"
#include "common/folder_lock.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "common/text.h"
#include "run/run_result.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::Launch;
using testing::RunningCommand;
using testing::ScratchDir;

// A run here takes a few seconds at most (a sanitized build several times
// that); a row past this is hanging.
constexpr std::chrono::seconds kRowTimeLimit{120};
// An interrupted run ends well within this, whatever its console does.
constexpr std::chrono::milliseconds kInterruptLimit{1000};
// The address space the deviated example draws its normal image in (README).
constexpr int kDocumentedMinimumMb = 120;

const std::string kDocument = kDefaultDocumentFile;
const std::string kFirstLine(70, '=');

std::string example(const std::string& name) { return testing::read_file(fs::path(EXAMPLES_DIR) / (name + ".json")); }

// Long enough, with a console log of about 70 KB, that the run is still
// writing when the reader of its pipe has long gone.
std::string slow_well() { return testing::layered_straight_well(1500, "慢井"); }

bool sanitized_build() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return false;
#endif
}

// A pipe nobody reads: one page of room, all but `room_bytes` of it taken.
class BlockedPipe {
 public:
  explicit BlockedPipe(std::size_t room_bytes) {
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    ::fcntl(fds_[1], F_SETPIPE_SZ, 4096);
    const int capacity = ::fcntl(fds_[1], F_GETPIPE_SZ);
    const std::string filler(static_cast<std::size_t>(capacity) - room_bytes, '.');
    if (::write(fds_[1], filler.data(), filler.size()) != static_cast<ssize_t>(filler.size())) {
      throw std::runtime_error("cannot fill the pipe");
    }
  }
  ~BlockedPipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  BlockedPipe(const BlockedPipe&) = delete;
  BlockedPipe& operator=(const BlockedPipe&) = delete;

  int write_end() const { return fds_[1]; }

 private:
  int fds_[2] = {-1, -1};
};

// How a row's commands ended.
struct RowEnd {
  CommandResult result;
  bool group_ended = false;
  std::optional<std::chrono::milliseconds> after_signal;  // from the signal to the end
};

RowEnd finish(RunningCommand& command) {
  RowEnd end;
  end.result = command.wait(kRowTimeLimit);
  end.group_ended = command.group_ended(std::chrono::seconds(5));
  return end;
}

// A bash script in the row's folder, $PIPELINE naming the main command.
std::function<RowEnd(const ScratchDir&)> script(const std::string& text) {
  return [text](const ScratchDir& dir) {
    RunningCommand command("/bin/bash", {"-c", text}, dir.path(), {"PIPELINE=" + testing::kPipelineExe},
                           Launch{.own_process_group = true});
    return finish(command);
  };
}

// The main command with `args`, its standard output (or standard error)
// a pipe with `room_bytes` left that nobody reads; `signal` sent once the
// run is at work (`underway` names a file it makes early) and has had time
// to fill the pipe.
std::function<RowEnd(const ScratchDir&)> blocked(std::vector<std::string> args, bool standard_error,
                                                 std::size_t room_bytes, const std::string& underway, int signal) {
  return [=](const ScratchDir& dir) {
    const BlockedPipe pipe(room_bytes);
    Launch launch{.own_process_group = true};
    (standard_error ? launch.stderr_fd : launch.stdout_fd) = pipe.write_end();
    RunningCommand command(testing::kPipelineExe, args, dir.path(), {}, launch);
    const auto deadline = std::chrono::steady_clock::now() + kRowTimeLimit;
    while (!dir.exists(underway) && !command.finished() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(command.finished()) << "the run ended before it was interrupted";
    const auto sent = std::chrono::steady_clock::now();
    command.send(signal);
    while (!command.finished() && std::chrono::steady_clock::now() < sent + kRowTimeLimit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
    RowEnd end = finish(command);
    end.after_signal = after;
    return end;
  };
}

// The batch over `wells`; once the first well's run has started, the batch
// itself is held to the address space it has then plus 24 MB, less than
// reading the large document would take.
RowEnd batch_held_to_its_memory(const ScratchDir& dir) {
  RunningCommand batch(testing::kPipelineExe, {"--batch", "-o", "OUT", "wells"}, dir.path(), {},
                       Launch{.own_process_group = true});
  const auto deadline = std::chrono::steady_clock::now() + kRowTimeLimit;
  while (!dir.exists("OUT/big/" + std::string(kBatchRunLog)) && !batch.finished() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::ifstream status("/proc/" + std::to_string(batch.pid()) + "/status");
  std::uintmax_t size_kb = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) size_kb = std::stoull(line.substr(7));
  }
  EXPECT_GT(size_kb, 0u) << "the batch had ended before its well started";
  const rlimit limit{(size_kb << 10) + (std::uintmax_t{24} << 20), RLIM_INFINITY};
  EXPECT_EQ(::prlimit(batch.pid(), RLIMIT_AS, &limit, nullptr), 0);
  return finish(batch);
}

// The main command with no thread to spare: at most one process for its
// user (ulimit -u 1). Run as nobody where the tests run as root, whom the
// limit does not hold; a folder open to everyone.
RowEnd without_threads(const ScratchDir& dir) {
  fs::permissions(dir.path(), fs::perms::all);
  const std::string limited = "ulimit -u 1; exec \"$PIPELINE\"";
  if (::geteuid() != 0) return script(limited)(dir);
  return script("exec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups /bin/bash -c '" + limited + "'")(dir);
}

// ---- What every row may check ----

std::string trimmed_file(const ScratchDir& dir, const std::string& name) {
  return dir.exists(name) ? trim_blanks(dir.read(name)) : "(missing)";
}

bool valid_utf8(const std::string& bytes) { return escape_invalid_utf8(bytes) == bytes; }

// Every output of a completed run is there and whole.
void expect_completed_run(const fs::path& folder, const std::string& label) {
  if (!fs::is_directory(folder)) {
    ADD_FAILURE() << label << ": no folder " << folder;
    return;
  }
  for (const TableRecord* table : tables::kRunTables) {
    EXPECT_TRUE(fs::is_regular_file(folder / table->file)) << label << ": " << table->file;
  }
  EXPECT_TRUE(fs::is_regular_file(folder / kReportFile)) << label;
  EXPECT_TRUE(fs::is_regular_file(folder / kDiagramFile) && testing::is_whole_png(testing::read_file(folder / kDiagramFile)))
      << label;
  testing::expect_whole_files(folder, label);
}

// No temporary output file anywhere under the folder.
void expect_no_temporaries(const fs::path& folder, const std::string& label) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    for (const TableRecord* table : tables::kRunTables) {
      EXPECT_FALSE(is_leftover_temporary(name, table->file)) << label << ": " << entry.path();
    }
    for (const char* output : {kReportFile, kDiagramFile, tables::kBatchSummary.file, kBatchOverviewPage, kRunResultFile}) {
      EXPECT_FALSE(is_leftover_temporary(name, output)) << label << ": " << entry.path();
    }
  }
}

// The summary's cells by row: document, folder, well name, status.
std::vector<std::vector<std::string>> summary_names(const ScratchDir& dir) {
  const fs::path summary = dir / "OUT" / tables::kBatchSummary.file;
  if (!fs::exists(summary)) return {{"(no summary)"}};
  const CsvTable table = read_csv_file(summary.string());
  std::vector<std::vector<std::string>> rows;
  for (const CsvRow& row : table.rows) rows.push_back({row.begin(), row.begin() + 4});
  return rows;
}

// Ended on its own: no crash, no library text.
void expect_no_crash(const RowEnd& end, const std::string& label) {
  EXPECT_LT(end.result.exit_status, 2) << label << " (above 128: killed by a signal)\n" << end.result.out << end.result.err;
  for (const char* marker : {"Pango", "GLib", "WARNING", "CRITICAL", "cairo", "Fontconfig", "terminate", "std::"}) {
    EXPECT_EQ(end.result.out.find(marker), std::string::npos) << label << ": " << marker << " on the console";
    EXPECT_EQ(end.result.err.find(marker), std::string::npos) << label << ": " << marker << " on standard error";
  }
}

// A run under an address-space limit: a clear message and no image, or the
// normal image; `image_expected` above the documented minimum.
std::function<void(const ScratchDir&, const RowEnd&)> drawn_or_said(bool image_expected) {
  return [image_expected](const ScratchDir& dir, const RowEnd& end) {
    expect_no_crash(end, "limited run");
    const bool drawn = dir.exists(kDiagramFile);
    if (drawn) {
      EXPECT_EQ(dir.read(kDiagramFile), dir.read("normal.png")) << "a changed picture";
    }
    if (image_expected) {
      EXPECT_TRUE(drawn) << end.result.out;
    }
    if (!drawn) {
      EXPECT_NE(end.result.out.find("内存不足"), std::string::npos) << "no clear message:\n" << end.result.out;
    }
    testing::expect_whole_files(dir, "limited run");
    expect_no_temporaries(dir.path(), "limited run");
  };
}

std::string limited_run(int megabytes) {
  return "ulimit -v " + std::to_string(megabytes << 10) + "; exec \"$PIPELINE\"";
}

struct Row {
  std::string label;
  std::function<void(const ScratchDir&)> prepare;
  std::function<RowEnd(const ScratchDir&)> run;
  std::function<void(const ScratchDir&, const RowEnd&)> check;
  bool needs_plain_build = false;  // a sanitized build cannot run under an address-space limit
};

void write_wells(const ScratchDir& dir, const std::vector<std::pair<std::string, std::string>>& wells) {
  fs::create_directories(dir / "wells");
  for (const auto& [name, document] : wells) dir.write("wells/" + name, document);
}

// The normal image under no limit, for the limited runs to match.
void deviated_well_with_its_normal_image(const ScratchDir& dir) {
  dir.write(kDocument, example("deviated_well"));
  ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kRowTimeLimit).exit_status, 0);
  fs::rename(dir / kDiagramFile, dir / "normal.png");
}

std::vector<Row> rows() {
  std::vector<Row> all = {
      {"a run piped into head -1",
       [](const ScratchDir& dir) { dir.write(kDocument, slow_well()); },
       script("\"$PIPELINE\" | head -1 > head.txt; echo \"${PIPESTATUS[0]}\" > status.txt"),
       [](const ScratchDir& dir, const RowEnd&) {
         EXPECT_EQ(trimmed_file(dir, "status.txt"), "0");
         EXPECT_EQ(dir.read("head.txt"), kFirstLine + "\n");
         expect_completed_run(dir.path(), "run");
       }},
      {"a batch piped into head -1 while a slow well runs",
       [](const ScratchDir& dir) { write_wells(dir, {{"fast.json", example("straight_well")}, {"slow.json", slow_well()}}); },
       script("\"$PIPELINE\" --batch -o OUT -j 2 wells | head -1 > head.txt; echo \"${PIPESTATUS[0]}\" > status.txt"),
       [](const ScratchDir& dir, const RowEnd&) {
         EXPECT_EQ(trimmed_file(dir, "status.txt"), "0");
         EXPECT_TRUE(dir.read("head.txt").starts_with("批量运行: 2 口井")) << dir.read("head.txt");
         EXPECT_EQ(summary_names(dir), (std::vector<std::vector<std::string>>{{"wells/fast.json", "fast", "松辽示例直井-3", "完成"},
                                                                             {"wells/slow.json", "slow", "慢井", "完成"}}));
         for (const char* well : {"fast", "slow"}) expect_completed_run(dir / "OUT" / well, well);
       }},
      {"standard output closed, for a run and a batch",
       [](const ScratchDir& dir) {
         dir.write(kDocument, example("deviated_well"));
         write_wells(dir, {{"w.json", example("straight_well")}});
       },
       script("\"$PIPELINE\" >&-; echo $? > status.txt; \"$PIPELINE\" --batch -o OUT wells >&-; echo $? >> status.txt"),
       [](const ScratchDir& dir, const RowEnd&) {
         EXPECT_EQ(trimmed_file(dir, "status.txt"), "0\n0");
         // Nothing the run opened took the closed descriptor's number.
         EXPECT_EQ(trimmed_file(dir, kFolderLockFile), "");
         expect_completed_run(dir.path(), "run");
         EXPECT_EQ(summary_names(dir), (std::vector<std::vector<std::string>>{{"wells/w.json", "w", "松辽示例直井-3", "完成"}}));
       }},
      {"kill -9 to a batch while its well runs",
       [](const ScratchDir& dir) { write_wells(dir, {{"slow.json", slow_well()}}); },
       script("\"$PIPELINE\" --batch -o OUT wells & batch=$!; "
              "until [ -e OUT/slow/stratigraphy_raw.csv ]; do sleep 0.01; done; kill -9 $batch"),
       [](const ScratchDir& dir, const RowEnd&) {
         // The well was stopped with its batch, not left to draw on alone.
         EXPECT_FALSE(dir.exists("OUT/slow/" + std::string(kDiagramFile)));
         testing::expect_whole_files(dir / "OUT/slow", "well");
         expect_no_temporaries(dir.path(), "well");
       }},
      {"SIGTERM to a run whose standard output nobody reads",
       [](const ScratchDir& dir) { dir.write(kDocument, example("deviated_well")); },
       blocked({}, false, 2000, kFolderLockFile, SIGTERM),
       [](const ScratchDir& dir, const RowEnd& end) {
         EXPECT_EQ(end.result.exit_status, 128 + SIGTERM);
         testing::expect_whole_files(dir, "run");
         expect_no_temporaries(dir.path(), "run");
       }},
      {"SIGINT to a run whose standard output nobody reads",
       [](const ScratchDir& dir) { dir.write(kDocument, slow_well()); },
       blocked({}, false, 0, kFolderLockFile, SIGINT),
       [](const ScratchDir& dir, const RowEnd& end) {
         EXPECT_EQ(end.result.exit_status, 128 + SIGINT);
         expect_no_temporaries(dir.path(), "run");
       }},
      {"SIGTERM to a run whose standard error nobody reads, writing its abort trace",
       [](const ScratchDir&) {},  // no document: the run aborts and traces why
       blocked({}, true, 0, kFolderLockFile, SIGTERM),
       [](const ScratchDir&, const RowEnd& end) {
         EXPECT_EQ(end.result.exit_status, 128 + SIGTERM);
         // Standard output could still be written: the line is there.
         EXPECT_TRUE(end.result.out.ends_with("⚠️ 运行被中断\n")) << end.result.out;
       }},
      {"SIGTERM to a batch whose standard output nobody reads",
       [](const ScratchDir& dir) { write_wells(dir, {{"fast.json", example("straight_well")}, {"slow.json", slow_well()}}); },
       blocked({"--batch", "-o", "OUT", "wells"}, false, 0, "OUT", SIGTERM),
       [](const ScratchDir& dir, const RowEnd& end) {
         EXPECT_EQ(end.result.exit_status, 128 + SIGTERM);
         EXPECT_EQ(summary_names(dir), (std::vector<std::vector<std::string>>{{"wells/fast.json", "fast", "未知井名", "未运行"},
                                                                             {"wells/slow.json", "slow", "未知井名", "未运行"}}));
       }},
      {"an address-space limit far below the minimum", deviated_well_with_its_normal_image, script(limited_run(40)),
       drawn_or_said(false), true},
      {"an address-space limit below the minimum", deviated_well_with_its_normal_image, script(limited_run(80)),
       drawn_or_said(false), true},
      {"an address-space limit just below the minimum", deviated_well_with_its_normal_image,
       script(limited_run(kDocumentedMinimumMb - 10)), drawn_or_said(false), true},
      {"an address-space limit at the documented minimum", deviated_well_with_its_normal_image,
       script(limited_run(kDocumentedMinimumMb)), drawn_or_said(true), true},
      {"no thread to spare",
       [](const ScratchDir& dir) { dir.write(kDocument, example("deviated_well")); },
       without_threads,
       [](const ScratchDir& dir, const RowEnd& end) {
         // setpriv missing, or the build folder closed to nobody: nothing to learn here.
         if (end.result.exit_status == 126 || end.result.exit_status == 127) return;
         expect_no_crash(end, "run");
         // The tool's own threads give way to the main thread; Pango's cannot.
         if (end.result.exit_status == 1) {
           EXPECT_NE(end.result.out.find("❌ 无法启动绘图线程（内存或线程数不足），运行中止\n"), std::string::npos)
               << end.result.out;
         } else {
           expect_completed_run(dir.path(), "run");
         }
         testing::expect_whole_files(dir, "run");
         expect_no_temporaries(dir.path(), "run");
       }},
      {"a batch whose well folders are a link to a folder elsewhere and a file",
       [](const ScratchDir& dir) {
         write_wells(dir, {{"linked.json", example("straight_well")}, {"filed.json", example("straight_well")}});
         fs::create_directories(dir / "OUT");
         fs::create_directories(dir / "elsewhere");
         fs::create_directory_symlink("../elsewhere", dir / "OUT/linked");
         dir.write("OUT/filed", "a file where the well's folder goes");
       },
       script("\"$PIPELINE\" --batch -o OUT wells; echo $? > status.txt"),
       [](const ScratchDir& dir, const RowEnd&) {
         EXPECT_EQ(trimmed_file(dir, "status.txt"), "0");
         EXPECT_TRUE(fs::is_empty(dir / "elsewhere")) << "a well was written into the link's target";
         for (const char* well : {"linked", "filed"}) {
           EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "OUT" / well))) << well;
           expect_completed_run(dir / "OUT" / well, well);
         }
       }},
      {"names that are not UTF-8 or that a spreadsheet would run",
       [](const ScratchDir& dir) {
         Json formula = Json::parse(example("straight_well"));
         formula["wellName"] = "=SUM(1,2)";
         formula["stratigraphy"][0]["name"] = "@层1";
         write_wells(dir, {{"=cmd.json", formula.dump()}, {"井\xff.json", example("straight_well")}});
       },
       script("cd wells && \"$PIPELINE\" --batch -o ../OUT =cmd.json $'\\xe4\\xba\\x95\\xff.json'"),
       [](const ScratchDir& dir, const RowEnd& end) {
         EXPECT_EQ(end.result.exit_status, 0) << end.result.out;
         const std::string summary = trimmed_file(dir, "OUT/" + std::string(tables::kBatchSummary.file));
         EXPECT_TRUE(valid_utf8(summary)) << summary;
         EXPECT_TRUE(valid_utf8(end.result.out)) << end.result.out;
         EXPECT_NE(end.result.out.find("完成 松辽示例直井-3（井\\xff）"), std::string::npos) << end.result.out;
         // Guarded where people open it; as written where the redraw reads it back.
         EXPECT_EQ(summary_names(dir), (std::vector<std::vector<std::string>>{{"'=cmd.json", "'=cmd", "'=SUM(1,2)", "完成"},
                                                                             {"井\\xff.json", "井\\xff", "松辽示例直井-3", "完成"}}));
         EXPECT_NE(end.result.out.find("完成 =SUM(1,2)（=cmd）"), std::string::npos) << end.result.out;
         EXPECT_NE(trimmed_file(dir, "OUT/=cmd/" + std::string(tables::kStratigraphy.file)).find(",@层1,"), std::string::npos);
         EXPECT_TRUE(fs::is_directory(dir / "OUT/井\\xff"));
       }},
      {"a 30 MB document in a batch whose own memory is held small",
       [](const ScratchDir& dir) {
         Json big = Json::parse(example("deviated_well"));
         big["remarks"] = std::string(std::size_t{30} << 20, 'x');  // just under the documents' limit
         write_wells(dir, {{"big.json", big.dump()}});
       },
       batch_held_to_its_memory,
       [](const ScratchDir& dir, const RowEnd& end) {
         EXPECT_EQ(end.result.exit_status, 0) << end.result.out;
         // The name comes from the well's own run, not from a second reading.
         EXPECT_EQ(summary_names(dir), (std::vector<std::vector<std::string>>{{"wells/big.json", "big", "华北示例定向井-1", "完成"}}));
       }},
  };
  return all;
}

TEST(SurroundingsEndToEnd, NoSurroundingHangsARunKillsItSilentlyWritesOutsideOrPassesAWrongPicture) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.label);
    if (row.needs_plain_build && sanitized_build()) continue;
    ScratchDir dir;
    row.prepare(dir);
    const RowEnd end = row.run(dir);
    EXPECT_FALSE(end.result.timed_out) << "still running at the row's time limit";
    EXPECT_TRUE(end.group_ended) << "a process of the row was left running";
    if (end.after_signal) {
      EXPECT_LT(*end.after_signal, kInterruptLimit) << "the interrupt waited";
    }
    row.check(dir, end);
  }
}

}  // namespace
}  // namespace well
