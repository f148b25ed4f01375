/*
 * Classifies how each well's run ended and reports the batch as a console list and a CSV file. A
 * wait status becomes a ProcessEnd, status_of turns that into a WellStatus, and reason_for finds
 * the text to go with it. summary_rows then makes the cells that the console list, the CSV file
 * and the overview page all share, so the three agree. problems_first yields indices into the
 * outcomes, which are equally valid for those rows.
 */
#include "batch/batch_summary.h"

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <fstream>

#include "common/csv.h"
#include "common/number_format.h"
#include "common/text.h"
#include "model/tables.h"
#include "batch/messages.h"
#include "command_line/display_width.h"

namespace well {
namespace {

// The same three signals the batch itself takes as an interrupt. It passes SIGTERM on to its
// children, so a child ended by it counts as interrupted; any other signal, such as SIGKILL, is an
// abnormal end.
bool is_interrupt(int signal) { return signal == SIGINT || signal == SIGTERM || signal == SIGHUP; }

// PNG stores its numbers with the highest byte first, whatever the machine's own order: 00 00 04
// B0 is 1200. The bytes are widened before the shift, as a byte of 0x80 or more shifted by 24
// would not fit a signed int.
std::uint32_t big_endian(const unsigned char* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// A reason in one line, however the run wrote it.
std::string one_line(std::string text) {
  // Each character is replaced by itself, so a CR LF pair becomes two spaces.
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

}  // namespace

const char* status_word(WellStatus status) {
  switch (status) {
    case WellStatus::completed: return "完成";
    case WellStatus::with_errors: return "有错误";
    case WellStatus::no_diagram: return "无图";
    case WellStatus::failed: return "失败";
    case WellStatus::interrupted: return "中断";
    case WellStatus::abnormal_end: return "异常结束";
    case WellStatus::not_run: return "未运行";
  }
  return "异常结束";
}

// The signal test comes first because WEXITSTATUS has a meaning only for a process that exited by
// itself. A child killed by SIGKILL gives {true, 9}, one that exits with 3 gives {false, 3}.
ProcessEnd ProcessEnd::from_wait_status(int wait_status) {
  if (WIFSIGNALED(wait_status)) return {true, WTERMSIG(wait_status)};
  return {false, WEXITSTATUS(wait_status)};
}

// `diagram_complete` matters only for exit statuses 0, 3 and 1, and `run_completed` only for 1,
// which alone can mean both a finished run and one that gave up.
WellStatus status_of(const ProcessEnd& end, bool diagram_complete, bool run_completed) {
  if (end.by_signal) return is_interrupt(end.number) ? WellStatus::interrupted : WellStatus::abnormal_end;
  if (end.number == 0) return diagram_complete ? WellStatus::completed : WellStatus::no_diagram;
  // 3: the diagram was drawn, but the document check found errors.
  if (end.number == 3) return diagram_complete ? WellStatus::with_errors : WellStatus::no_diagram;
  // 1 from a run that went to its end: its diagram is missing, or drawn
  // while another step failed.
  if (end.number == 1 && run_completed) return diagram_complete ? WellStatus::with_errors : WellStatus::no_diagram;
  // Reached only when the run did not go to its end; a diagram in the folder does not count then,
  // as an earlier run may have left it.
  if (end.number == 1) return WellStatus::failed;
  // A run that catches a signal and exits by itself reports 128 plus its number: 143 is SIGTERM
  // (15) and counts as interrupted, while 137 (SIGKILL, 9) falls through to an abnormal end, as
  // does exit status 2.
  if (end.number > 128 && is_interrupt(end.number - 128)) return WellStatus::interrupted;
  return WellStatus::abnormal_end;
}

// The run's own reason wins over the general texts, except for a completed well, which has none
// even if the run left one. The default case serves with_errors.
std::string reason_for(WellStatus status, const std::optional<int>& exit_status, const std::string& run_reason) {
  if (status == WellStatus::completed) return "";
  if (!run_reason.empty()) return run_reason;
  switch (status) {
    case WellStatus::no_diagram: return "缺少图形文件（见 run.log）";
    case WellStatus::failed: return "运行中止（见 run.log）";
    case WellStatus::interrupted: return "运行被中断";
    case WellStatus::abnormal_end:
      // An abnormal end without an exit status is a well whose process could not be started: the
      // batch sets that status itself when the start throws.
      return exit_status ? "异常结束，退出状态 " + std::to_string(*exit_status) : "无法启动";
    case WellStatus::not_run: return "批量运行被中断，未启动";
    default: return "见 run.log";
  }
}

// Reads only the header and decodes no pixels, so a size does not prove that the rest of the image
// is whole. A size of zero is returned as it stands; files_to_link discards it.
std::optional<PixelSize> read_png_size(const std::string& path) {
  // Signature, then the IHDR chunk's length and type, width, height.
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 8 bytes of signature, 4 of length, 4 of type, 4 of width and 4 of height make 24, which puts
  // the type at offset 12, the width at 16 and the height at 20.
  std::array<unsigned char, 24> header{};
  std::ifstream in(path, std::ios::binary);
  // Fails alike for a file that cannot be opened and for one shorter than 24 bytes.
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header.begin())) return std::nullopt;
  if (std::string(header.begin() + 12, header.begin() + 16) != "IHDR") return std::nullopt;
  return PixelSize{big_endian(&header[16]), big_endian(&header[20])};
}

// Gives "1200×3000", or an empty text that leaves the summary's cell blank.
std::string png_pixel_size(const std::string& path) {
  const std::optional<PixelSize> size = read_png_size(path);
  return size ? std::to_string(size->width) + "×" + std::to_string(size->height) : "";
}

// Goes through the outcomes once per status, so wells of one status stay together and keep the
// batch's order among themselves. Completed wells come last wherever kWellStatuses has them. A
// status missing from kWellStatuses would drop its wells from both the list and the page.
std::vector<std::size_t> problems_first(const std::vector<WellOutcome>& outcomes) {
  std::vector<std::size_t> order;
  for (const WellStatus status : kWellStatuses) {
    if (status == WellStatus::completed) continue;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
      if (outcomes[i].status == status) order.push_back(i);
    }
  }
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    if (outcomes[i].status == WellStatus::completed) order.push_back(i);
  }
  return order;
}

std::size_t count_with_status(const std::vector<WellOutcome>& outcomes, WellStatus status) {
  return static_cast<std::size_t>(std::count_if(outcomes.begin(), outcomes.end(),
                                                [status](const WellOutcome& outcome) { return outcome.status == status; }));
}

// The cells are positional and must follow the header of tables::kBatchSummary, in which readers
// look a column up by name. A well that never ran gets empty cells, not zeros, for exit status,
// seconds, errors and warnings, as a 0 would read as a run without faults.
std::vector<std::vector<std::string>> summary_rows(const std::vector<WellOutcome>& outcomes) {
  std::vector<std::vector<std::string>> rows;
  for (const WellOutcome& outcome : outcomes) {
    const bool ran = outcome.exit_status.has_value();
    // Text from a document is shown as the console and the page show it:
    // an ESC, BEL or CR would act in a terminal that shows the table.
    rows.push_back({shown_on_terminal(outcome.well.document), shown_on_terminal(outcome.well.folder),
                    shown_on_terminal(outcome.well_name), status_word(outcome.status),
                    ran ? std::to_string(*outcome.exit_status) : "", ran ? format_fixed(outcome.seconds, 2) : "",
                    outcome.image_size, ran ? std::to_string(outcome.errors) : "",
                    ran ? std::to_string(outcome.warnings) : "", shown_on_terminal(one_line(outcome.reason))});
  }
  return rows;
}

void print_batch_summary(const std::vector<WellOutcome>& outcomes, Console& console) {
  const ShownWhenQuiet shown(console);
  std::string counts = batch_messages::well_count(outcomes.size());
  for (const WellStatus status : kWellStatuses) {
    if (const std::size_t count = count_with_status(outcomes, status); count > 0) {
      counts += std::string(" ") + status_word(status) + " " + std::to_string(count);
    }
  }
  console.line(counts);

  // "  {status}  {well name}（{folder}）  {reason}", the same texts as the summary file's.
  const std::vector<std::vector<std::string>> rows = summary_rows(outcomes);
  const std::vector<std::string> header = tables::kBatchSummary.header();
  const auto column_of = [&header](const char* name) {
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  const std::size_t name = column_of(column::kWellName);
  const std::size_t folder = column_of(column::kOutputFolder);
  const std::size_t reason = column_of(column::kReason);
  std::vector<std::vector<std::string>> listed;
  // `i` is a position in `outcomes`, and `rows` has the same order, so both are indexed by it.
  // With every well completed nothing is listed and the counts stand alone.
  for (const std::size_t i : problems_first(outcomes)) {
    if (outcomes[i].status == WellStatus::completed) continue;
    listed.push_back({status_word(outcomes[i].status), rows[i][name] + "（" + rows[i][folder] + "）", rows[i][reason]});
  }
  // Widths are measured in terminal columns, not bytes, because a Chinese character takes two
  // columns: 失败 needs 4 and 异常结束 8, so with both listed the first column is padded to 10.
  std::size_t status_width = 0;
  std::size_t well_width = 0;
  for (const auto& line : listed) {
    status_width = std::max(status_width, display_width(line[0]));
    well_width = std::max(well_width, display_width(line[1]));
  }
  for (const auto& line : listed) {
    console.line(std::string("  ").append(padded_to(line[0], status_width + 2)).append(padded_to(line[1], well_width + 2)).append(line[2]));
  }
}

void write_batch_summary(const std::string& path, const std::vector<WellOutcome>& outcomes) {
  // People open the summary in a spreadsheet; nothing reads it back.
  const std::vector<std::string> header = tables::kBatchSummary.header();
  std::vector<std::vector<std::string>> rows = summary_rows(outcomes);
  // These three columns carry names from outside the batch, and a spreadsheet takes a cell that
  // begins with "=" for a formula. The guard changes this function's own rows only, so the console
  // and the page show the texts without it.
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] != column::kDocumentFile && header[i] != column::kOutputFolder && header[i] != column::kWellName) {
      continue;
    }
    for (auto& row : rows) row[i] = guarded_against_formula(row[i]);
  }
  write_csv_file(path, header, rows);
}

}  // namespace well
