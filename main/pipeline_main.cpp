#include "common/interrupts.h"
#include "main/pipeline.h"

int main(int argc, char** argv) {
  well::install_interrupt_handling();  // first: before any other thread starts
  const std::string path = argc > 1 ? argv[1] : "well_data.json";
  return well::run_pipeline_main(path);
}
