#include "main/pipeline.h"
namespace well {
int run_pipeline_main(const std::string&) { return 0; }
}
