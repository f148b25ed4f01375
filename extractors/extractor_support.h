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
#include "model/well_model.h"

namespace well {

// A list of the document that a stage-1 step copies: "缺少必需的键: {key}"
// when it is absent, "{key} 不是列表" when it is no list.
void require_list(const DocumentPart& list);

// A table as the stages hand it on: named by its file, its header from the
// table's record, with the record's optional column when the rows carry it.
CsvTable table_value(const TableRecord& record, std::vector<CsvRow> rows);

// The one writer of the run's tables: the table under its file name in the
// folder, whole or not at all. Throws WellError "无法写入文件 {path}: {reason}".
void write_table(const OutputFolder& folder, const CsvTable& table);

// Runs one stage; a failure becomes WellError with the failure's own text,
// which the driver prints once, as the step's outcome.
void run_stage(const std::function<void()>& body);

// Runs `body`; a failure becomes WellError "{prefix}{message}", the prefix
// one of those in extractors/messages.h.
void with_error_prefix(const std::string& prefix, const std::function<void()>& body);

}  // namespace well
