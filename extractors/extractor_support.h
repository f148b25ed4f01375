#pragma once
// What every extractor does the same way: read the document, read a raw
// table, report a failed stage.
#include <functional>
#include <string>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"

namespace well {

// The document for a stage-1 step: "文件 {path} 不存在",
// "JSON文件格式错误: {detail}", or the read failure's own text.
const Json& load_document_for_extraction(const WellDocument& document);

// A raw table for a stage-2 step: "原始数据文件 {path} 不存在", or
// "读取原始CSV文件失败: {detail}" when it cannot be read (parse errors).
CsvTable read_raw_table(const std::string& path);

// Runs one stage. On failure prints "❌ 第一步失败: {message}" (stage 1) or
// "❌ 第二步失败: {message}" (stage 2) and throws WellError with the same message.
void run_stage(int stage, Console& console, const std::function<void()>& body);

// Runs `body`; a failure becomes WellError "{prefix}{message}".
void with_error_prefix(const std::string& prefix, const std::function<void()>& body);

}  // namespace well
