#pragma once
// The command lines of the two commands: options, their checks, the usage
// texts. Positional arguments keep their plain meaning (the first is the
// document, or the tables and the document of the second command); options
// only add.
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "drawing/diagram_format.h"

namespace well {

enum class CommandKind { pipeline, plot };

struct CommandLine {
  std::vector<std::string> positional;
  std::optional<std::string> output_dir;             // -o / --output-dir
  std::vector<DiagramFormat> formats{DiagramFormat::png};  // --format
  bool help = false;                                  // -h / --help
  bool version = false;                               // --version
  bool batch = false;                                 // --batch (pipeline only)
  std::optional<int> jobs;                            // -j / --jobs (with --batch)
};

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

// The usage text printed by --help.
std::string usage_text(CommandKind kind);
// "{command} {version}"
std::string version_text(CommandKind kind);
// The command's name as the user types it.
const char* command_name(CommandKind kind);
// The file extension of a format ("png").
const char* format_extension(DiagramFormat format);

}  // namespace well
