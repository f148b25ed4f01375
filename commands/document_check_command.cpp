/*
 * Turns each document into a list of findings, prints it and folds the error and warning counts
 * into an exit status. A document that cannot be read becomes an error finding itself, so in a
 * batch the documents after it are still checked. With batch set, or with several names,
 * plan_batch first settles the list, and a UsageError from it ends the command before any document
 * is opened.
 */
#include "commands/document_check_command.h"

#include "batch/batch_plan.h"
#include "command_line/command_line.h"
#include "common/json_document.h"
#include "model/document_check.h"
#include "model/tables.h"

namespace well {
namespace {

// The findings of one document, or why it cannot be read (an error too).
DocumentCheck check_file(const std::string& path) {
  try {
    const Json document = load_json_file(path);
    if (!document.is_object()) {
      return {{{Severity::error, "(文档)", "", "井数据文件的顶层不是JSON对象", "顶层应为 {…} 形式的对象"}}};
    }
    return check_document(document);
  } catch (const DocumentSyntaxError& error) {
    return {{{Severity::error, "(文档)", "", std::string("JSON格式错误: ") + error.what(), ""}}};
  } catch (const std::exception& error) {
    return {{{Severity::error, "(文档)", "", error_text(error), ""}}};
  }
}

void print_check(const DocumentCheck& check, Console& console) {
  if (check.clean()) console << "✓ 文档检查通过，未发现问题\n";
  for (const Finding& finding : check.findings) console << finding_line(finding) << '\n';
  console << check_summary_line(check) << '\n';
}

}  // namespace

int run_document_check(const std::vector<std::string>& documents, bool batch, bool strict, Console& console) {
  const ShownWhenQuiet findings(console);  // what a check prints is all findings
  // One document, or every document named: a second file is never passed over.
  if (!batch && documents.size() <= 1) {
    const DocumentCheck check = check_file(documents.empty() ? kDefaultDocumentFile : documents.front());
    print_check(check, console);
    console.flush();
    // The conditional operator binds last, so the whole test before it chooses between
    // kExitFaultsFound and 0.
    return check.errors() > 0 || (strict && check.warnings() > 0) ? kExitFaultsFound : 0;
  }
  std::vector<BatchWell> wells;
  try {
    wells = plan_batch(documents);
  } catch (const UsageError& error) {
    return refuse_command_line(CommandKind::pipeline, error, console);
  }
  int with_errors = 0;
  int with_warnings_only = 0;
  for (const BatchWell& well : wells) {
    console << "\n== " << well.document << '\n';
    const DocumentCheck check = check_file(well.document);
    print_check(check, console);
    if (check.errors() > 0) {
      // A document with both errors and warnings counts here only, which keeps the groups apart
      // for the subtraction below: of 5 documents, 1 with errors and 2 with warnings only leave 2
      // passed.
      ++with_errors;
    } else if (check.warnings() > 0) {
      ++with_warnings_only;
    }
  }
  const std::size_t passed = wells.size() - static_cast<std::size_t>(with_errors + with_warnings_only);
  console << "\n检查了 " << wells.size() << " 个井数据文件: " << with_errors << " 个有错误，" << with_warnings_only
          << " 个只有警告，" << passed << " 个通过\n";
  console.flush();
  return with_errors > 0 || (strict && with_warnings_only > 0) ? kExitFaultsFound : 0;
}

}  // namespace well
