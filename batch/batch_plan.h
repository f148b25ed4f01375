#pragma once
// Which wells a batch run runs, and the folder each one gets.
#include <string>
#include <vector>

namespace well {

struct BatchWell {
  std::string document;  // as given, or "{folder given}/{entry}" for a folder's documents
  std::string folder;    // its folder's name in the batch's output folder
};

// Each argument is a document, or a folder whose *.json documents (not
// hidden, not in subfolders) are taken in the order of their names. A
// well's folder is its document's name without ".json", bytes that are not
// UTF-8 written as "\xNN" (escape_invalid_utf8); a name already
// taken (the summary's and the overview page's names are) gets "_2",
// "_3"... in the order the wells come. Throws UsageError
// for an argument that names nothing, and when no document is found.
std::vector<BatchWell> plan_batch(const std::vector<std::string>& arguments);

}  // namespace well
