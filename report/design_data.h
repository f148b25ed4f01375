#pragma once
// The full report's data of the design, from the document and its check:
// the path's key points, the casing programme, the hole sections, the
// drilling fluid, every formation and the check's findings, each a table;
// and the planned path's points in metres for trajectory_points.csv.
#include <string>
#include <vector>

#include "common/csv.h"
#include "common/json_document.h"
#include "model/document_check.h"
#include "model/well_design.h"

namespace well {

// The path's points are taken every this many metres of measured depth.
inline constexpr double kTrajectoryPointInterval_m = 30.0;

// One table of the section, under its own heading; a table without rows
// shows its empty text instead.
struct DesignTable {
  std::string title;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::string empty_text;
};

// The section's tables in the order the report shows them. Text from the
// document stays as written; the report escapes it.
std::vector<DesignTable> design_data_tables(const WellDesign& design, const DocumentCheck& check);

// trajectory_points.csv's header: with azimuth, north, east and vertical
// section when the path is surveyed in three dimensions.
CsvRow trajectory_point_header(const WellDesign& design);

// trajectory_points.csv's rows: one every 30 m of measured depth down to
// the deepest depth the design names, and one at each key point, casing
// shoe and survey station, which its 说明 names. A straight well's path
// without a survey is vertical.
std::vector<CsvRow> trajectory_point_rows(const WellDesign& design);

}  // namespace well
