#include "main/pipeline.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "well_data.json";
  return well::run_pipeline_main(path);
}
