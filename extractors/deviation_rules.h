#pragma once
// The rules of the trajectory parameters, each a pure function: the values
// it needs in, the values it decides and the console lines that say so out.
// DeviationDataExtractor strings them together and prints the lines. A rule
// that refuses its input throws before it has any line to show, so what was
// printed before a failure is exactly what the steps before it decided.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/csv.h"
#include "common/json_document.h"
#include "model/tables.h"
#include "model/depth_mapping.h"
#include "model/deviation_table.h"
#include "model/well_design.h"

namespace well {

// What the rules need of the well design.
struct WellFacts {
  // `wellType` trimmed and lower-cased ("" when absent); nothing when it
  // is no text, and then the reason.
  std::optional<std::string> well_type;
  std::string well_type_failure;
};
WellFacts well_facts(const WellDesign& design);

// The default angle of a well type: 90° horizontal, 45° deviated, 0° for
// any other type.
struct AngleDefault {
  double angle_deg;
  const char* degrees_text;        // "90"
  const char* well_label;          // "水平井"
};
const AngleDefault& angle_default(const std::string& well_type);

// ---- Stage 1: the raw table

// The parameters the document gives, in table order, as written.
std::vector<CsvRow> raw_deviation_rows(const DeviationValues& values);

// ---- Stage 2: the raw table mapped onto the drawing's depth axis

// Parameter name → value as the raw table gives it; a parameter whose cell
// is empty is listed without a value. Rows of other names are ignored.
using RawDeviationValues = std::map<std::string, std::optional<double>>;
// Throws WellError on a missing column or a value that is not a number.
RawDeviationValues raw_deviation_values(const CsvTable& raw_table);
std::optional<double> raw_value(const RawDeviationValues& values, const DeviationParameter& parameter);

// The angle the table is mapped with: the raw table's or the well type's
// default, then the small-angle rule; with the note of the angle row.
struct MappedAngle {
  std::optional<double> raw_deg;
  double angle_deg = 0.0;
  std::string note;
  ConsoleLines lines;
};
MappedAngle choose_mapped_angle(std::optional<double> raw_angle_deg, const WellFacts& facts);

// Parameter name → depth mapped straight through the depth scale, for the
// parameters the raw table gives a value.
using DirectMappings = std::map<std::string, double>;
std::string direct_mapping_line(const DeviationParameter& parameter, double value_m, double mapped_cm);

// The kickoff point, A and A's vertical depth completed from the other two
// on the drawing's own scale, and the mapped distance |B − A|.
struct MappedBuildUp {
  std::optional<double> kickoff_cm;
  std::optional<double> target_a_cm;
  std::optional<double> a_vertical_cm;
  std::optional<double> distance_ab_cm;
  bool kickoff_completed = false;
  bool target_a_completed = false;
  bool a_vertical_completed = false;
  ConsoleLines lines;
};
MappedBuildUp complete_mapped_build_up(const DirectMappings& direct, double angle_deg);

// The seven rows of the mapped table. Throws WellError for a depth the raw
// table lists without a value and for a scaling target at depth 0.
struct MappedDeviationRows {
  DeviationTable table;
  ConsoleLines lines;
};
MappedDeviationRows mapped_deviation_rows(const RawDeviationValues& raw, const DirectMappings& direct,
                                          const MappedBuildUp& build_up, const MappedAngle& angle);

}  // namespace well
