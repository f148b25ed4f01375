#pragma once
// What every data set does the same way: read the document, hand a table on
// as a value and write it once, report a failed stage.
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "model/tables.h"

namespace well {

// The document for a stage-1 step: "文件 {path} 不存在",
// "JSON文件格式错误: {detail}", or the read failure's own text.
const Json& load_document_for_extraction(const WellDocument& document);

// A table as the stages hand it on: named by its file, its header from the
// table's record.
CsvTable table_value(const TableRecord& record, std::vector<CsvRow> rows);

// The one writer of the run's tables: the table under its file name in the
// folder, whole or not at all. Throws WellError "无法写入文件 {path}: {reason}".
void write_table(const OutputFolder& folder, const CsvTable& table);

// Runs one stage. On failure prints "❌ 第一步失败: {message}" (stage 1) or
// "❌ 第二步失败: {message}" (stage 2) and throws WellError with the same message.
void run_stage(int stage, Console& console, const std::function<void()>& body);

// Runs `body`; a failure becomes WellError "{prefix}{message}", the prefix
// one of those in extractors/messages.h.
void with_error_prefix(const std::string& prefix, const std::function<void()>& body);

}  // namespace well
