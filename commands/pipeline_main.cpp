// The main command: one well's run, or a batch of wells (--batch).
#include <sys/prctl.h>

#include <csignal>

#include "batch/batch_run.h"
#include "command_line/command_line.h"
#include "command_line/output_folder.h"
#include "commands/document_check_command.h"
#include "common/interrupts.h"
#include "common/process_setup.h"
#include "model/tables.h"
#include "run/pipeline.h"

int main(int argc, char** argv) {
  well::prepare_process();
  well::Console& console = well::Console::standard();
  const well::CommandStart start = well::start_command(well::CommandKind::pipeline, argc, argv, console);
  if (!start.line) return start.exit_status;
  const well::CommandLine& line = *start.line;
  if (line.check) return well::run_document_check(line.positional, line.batch, line.strict, console);
  if (line.batch) {
    // The batch takes the interrupt signals itself, to end with a summary.
    return well::run_batch({line.positional, *line.output_dir, line.jobs.value_or(0), line.formats, line.report, line.style,
                             line.strict, line.section_view},
                           console);
  }
  // A well of a batch that ends for whatever reason (kill -9 included) is
  // stopped as by an interrupt instead of running on alone.
  if (line.batch_well) ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  well::install_interrupt_handling();
  std::string document = line.positional.empty() ? well::kDefaultDocumentFile : line.positional.front();
  // With -o the console names the document by its full path, as it is not
  // in the folder the run writes.
  if (line.output_dir) document = well::absolute_path(document);
  const auto folder = well::output_folder_of(line.output_dir, console);
  if (!folder) return 1;
  return well::run_pipeline_main(document, *folder, {line.formats, line.strict, line.batch_well, line.report, line.style, line.section_view});
}
