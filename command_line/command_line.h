#pragma once
// The command lines of the two commands: options, their checks, the usage
// texts. Positional arguments keep their plain meaning (the first is the
// document, or the tables and the document of the second command); options
// only add.
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/errors.h"
#include "common/report_mode.h"
#include "drawing/diagram_format.h"
#include "drawing/diagram_style.h"

namespace well {

enum class CommandKind { pipeline, plot };

// The option a batch gives each of its wells' runs (CommandLine::batch_well).
inline constexpr const char* kBatchWellOption = "--batch-well";

struct CommandLine {
  std::vector<std::string> positional;
  std::optional<std::string> output_dir;             // -o / --output-dir
  std::vector<DiagramFormat> formats{DiagramFormat::png};  // --format
  bool help = false;                                  // -h / --help
  bool version = false;                               // --version
  bool batch = false;                                 // --batch (pipeline only)
  std::optional<int> jobs;                            // -j / --jobs (with --batch)
  bool check = false;                                 // --check (pipeline only): check the documents, write nothing
  bool quiet = false;                                 // -q, --quiet: only ⚠️ and ❌ lines, findings, closing list
  bool strict = false;                                // --strict (pipeline only): any fault ends with status 3
  // --report concise|detailed|full (pipeline only): the report's mode, instead
  // of the one the document's legendConfig.Key chooses.
  std::optional<ReportMode> report;
  // --style default|report: the diagram's dress.
  DiagramStyle style = DiagramStyle::plain;
  // --view section (pipeline only): the true-scale section view of the path
  // as well, in the diagram's formats.
  bool section_view = false;
  // --batch-well: the run is one well of a batch, started by the batch
  // itself; it leaves its result for the batch and ends with it. Not shown
  // in --help: people never type it.
  bool batch_well = false;
};

// The exit status of a run that completed but is not whole and clean
// (--strict), and of a --check that found an error.
inline constexpr int kExitFaultsFound = 3;

// A command line that cannot be run; what() is the Chinese message. The
// command prints it with a pointer to --help and exits with status 2.
class UsageError : public WellError {
 public:
  using WellError::WellError;
};

// Throws UsageError for an unknown option, an option without its value, a
// format that is not png, svg or pdf, a job count that is not a whole number
// from 1 on, or batch options where they do not belong. "--" ends the options.
CommandLine parse_command_line(CommandKind kind, const std::vector<std::string>& arguments);

// What a command makes of its command line before any work.
struct CommandStart {
  std::optional<CommandLine> line;  // set when the command goes on to run
  int exit_status = 0;              // the status to end with otherwise
};

// Parses argv. --help and --version print their text on standard output
// and end with status 0; a command line that cannot be run prints
// "❌ {message}" and a pointer to --help on standard error and ends with
// status 2. Nothing is written to disk either way.
CommandStart start_command(CommandKind kind, int argc, char** argv, Console& console);

// Prints a refused command line as start_command does; returns 2.
int refuse_command_line(CommandKind kind, const UsageError& error, Console& console);

// The usage text printed by --help.
std::string usage_text(CommandKind kind);
// "{command} {version}"
std::string version_text(CommandKind kind);
// The command's name as the user types it.
const char* command_name(CommandKind kind);
// The formats as --format takes them ("png,svg").
std::string format_list_text(const std::vector<DiagramFormat>& formats);
// A report mode as --report takes it ("full").
const char* report_mode_name(ReportMode mode);
// A diagram style as --style takes it ("default", "report").
const char* diagram_style_name(DiagramStyle style);

}  // namespace well
