#include "batch/batch_plan.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/text.h"
#include "model/tables.h"
#include "command_line/command_line.h"

namespace well {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDocumentExtension = ".json";

bool is_document_name(const std::string& name) {
  return name.size() > kDocumentExtension.size() && name.front() != '.' && name.ends_with(kDocumentExtension);
}

// The *.json entries directly in a folder, ordered by name: every one but a
// folder, so that one the well's run cannot read (a link leading nowhere, a
// FIFO) gets its row with its reason instead of vanishing.
std::vector<std::string> documents_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    std::error_code kind_error;
    if (is_document_name(name) && !entry.is_directory(kind_error)) names.push_back(name);
  }
  if (ec) throw UsageError("无法读取文件夹 " + folder);
  std::sort(names.begin(), names.end());
  std::vector<std::string> documents;
  for (const std::string& name : names) documents.push_back((fs::path(folder) / name).string());
  return documents;
}

// The document's name without ".json"; the first free one of name, name_2, name_3...
std::string free_folder_name(const std::string& document, std::set<std::string>& taken) {
  std::string name = fs::path(document).filename().string();
  if (name.size() > kDocumentExtension.size() && name.ends_with(kDocumentExtension)) {
    const std::string stem = name.substr(0, name.size() - kDocumentExtension.size());
    if (stem != "." && stem != "..") name = stem;
  }
  // The folder is named as the summary shows it.
  name = escape_invalid_utf8(name);
  std::string candidate = name;
  for (int number = 2; taken.count(candidate) != 0; ++number) candidate = name + "_" + std::to_string(number);
  taken.insert(candidate);
  return candidate;
}

}  // namespace

std::vector<BatchWell> plan_batch(const std::vector<std::string>& arguments) {
  std::vector<std::string> documents;
  for (const std::string& argument : arguments) {
    std::error_code ec;
    if (fs::is_directory(argument, ec)) {
      const std::vector<std::string> found = documents_in(argument);
      documents.insert(documents.end(), found.begin(), found.end());
    } else if (fs::exists(argument, ec)) {
      documents.push_back(argument);
    } else {
      throw UsageError("找不到井数据文件或文件夹: " + argument);
    }
  }
  if (documents.empty()) throw UsageError("没有找到井数据文件（*.json）");

  // The summary and the overview page lie beside the wells' folders.
  std::set<std::string> taken = {tables::kBatchSummary.file, kBatchOverviewPage};
  std::vector<BatchWell> wells;
  for (const std::string& document : documents) wells.push_back({document, free_folder_name(document, taken)});
  return wells;
}

}  // namespace well
