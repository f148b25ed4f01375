#pragma once
#include <string>
namespace well {
int run_pipeline_main(const std::string& document_path);
}
