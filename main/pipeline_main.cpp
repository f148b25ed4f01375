// The main command: one well's run, or a batch of wells (--batch).
#include <sys/prctl.h>

#include <csignal>

#include "common/interrupts.h"
#include "common/process_setup.h"
#include "model/tables.h"
#include "main/batch_run.h"
#include "command_line/command_line.h"
#include "command_line/output_folder.h"
#include "main/pipeline.h"

int main(int argc, char** argv) {
  well::prepare_process();
  well::Console& console = well::Console::standard();
  const well::CommandStart start = well::start_command(well::CommandKind::pipeline, argc, argv, console);
  if (!start.line) return start.exit_status;
  const well::CommandLine& line = *start.line;
  if (line.batch) {
    // The batch takes the interrupt signals itself, to end with a summary.
    return well::run_batch({line.positional, *line.output_dir, line.jobs.value_or(0), line.formats}, console);
  }
  // A well of a batch that ends for whatever reason (kill -9 included) is
  // stopped as by an interrupt instead of running on alone.
  if (line.batch_well) ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  well::install_interrupt_handling();
  std::string document = line.positional.empty() ? well::kDefaultDocumentFile : line.positional.front();
  if (line.output_dir) {
    document = well::absolute_path(document);
    if (!well::enter_output_folder(*line.output_dir, console)) return 1;
  }
  return well::run_pipeline_main(document, line.formats, line.batch_well);
}
