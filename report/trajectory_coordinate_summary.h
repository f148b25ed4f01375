#pragma once
// The detailed report's summary of the planned path's key points, computed
// from the mapped deviation table with fixed values of its own.
#include <string>

#include "common/console.h"
#include "common/json_document.h"
#include "report/markdown_report_generator.h"

namespace well {

// The kickoff point of the summary always lies at this x.
inline constexpr double kSummaryKickoffX_cm = 8.123;

// Records six calculation lines and the plotting details in the generator.
// Never throws: a failure prints "⚠️ 坐标计算失败: {detail}".
void calculate_and_add_coordinates(MarkdownReportGenerator& generator, const Json& well_data,
                                   const std::string& deviation_csv, Console& console);

}  // namespace well
