#pragma once
// --check: the documents checked and their findings said, nothing written.
#include <string>
#include <vector>

#include "common/console.h"

namespace well {

// Checks one document, or every document the arguments name (with batch,
// the documents of a folder too), and prints the findings of each, or
// "✓ 文档检查通过，未发现问题", with its count line; several end with a
// summary line. Takes no lock and writes
// nothing. Returns 0 when no document has an error (with strict, nor a
// warning), 3 when any has, and 2 for batch arguments that name no document.
int run_document_check(const std::vector<std::string>& documents, bool batch, bool strict, Console& console);

}  // namespace well
