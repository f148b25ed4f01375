#pragma once
// The detailed report's summary of the planned path's key points, computed
// from the mapped trajectory parameters with fixed values of its own.
#include <string>

#include "common/console.h"
#include "common/json_document.h"
#include "model/deviation_table.h"
#include "report/run_record.h"

namespace well {

// The kickoff point of the summary always lies at this x.
inline constexpr double kSummaryKickoffX_cm = 8.123;

// Records six calculation lines and the plotting details in the run's
// record, from the run's trajectory parameter table (none when its mapping
// failed). Never throws: a failure prints "⚠️ 坐标计算失败: {detail}".
void calculate_and_add_coordinates(RunRecord& record, const Json& well_data, const DeviationTable* deviation,
                                   Console& console);

}  // namespace well
