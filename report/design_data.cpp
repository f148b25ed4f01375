/*
 * Turns a well design and its check into text cells for the report's tables, and into CSV rows
 * along the path. The casing, hole, fluid and formation tables print the document's values as
 * written, while computed values such as vertical depth and clearance get a fixed number of
 * decimals. Code that needs a vertical depth takes its path from path_or_vertical and queries it
 * with at(), so a well without a planned path needs no branch of its own. A value that is not
 * known becomes an empty cell. The CSV header and rows both choose their columns through
 * surveyed_in_space, which keeps them in step.
 */
#include "report/design_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "common/number_format.h"
#include "model/tables.h"
#include "model/well_design.h"
#include "report/messages.h"

namespace well {
namespace {

namespace msg = report_messages;

// A value as the document writes it; "" when it gives none.
std::string written(const DocumentValue& value) { return value.missing() ? "" : json_text(*value.json); }

// Lengths get one decimal and angles two; the dogleg column also goes through degrees(), so 3
// shows as 3.00.
std::string metres(double value_m) { return format_fixed(value_m, 1); }
std::string degrees(double value_deg) { return format_fixed(value_deg, 2); }

// The planned path, or straight down to the deepest depth for a well without one.
TruePath path_or_vertical(const WellDesign& design) {
  if (design.true_path) return *design.true_path;
  const double end = design.deepest_m;
  TruePath vertical;
  // With the kickoff, A and the end at one depth there is no arc: no depth within the path lies
  // past the kickoff, so dogleg_at gives 0 all the way down.
  vertical.kickoff_m = vertical.a_m = vertical.end_m = end;
  return vertical;
}

// The dogleg over the 30 m down to a depth: the build rate on the arc, none
// elsewhere; on a surveyed path, that of the course the depth lies in.
double dogleg_at(const TruePath& path, double md_m) {
  if (path.survey) return path.at(md_m).dogleg_deg_per_30m;
  // The range is open at the kickoff and closed at A, because the figure describes the stretch
  // above the depth. With the kickoff at 900 m and A at 1500 m, 900 gives 0, 930 and 1500 give the
  // build rate, and 1530 gives 0 again.
  return md_m > path.kickoff_m && md_m <= path.a_m ? path.build_rate_deg_per_30m() : 0.0;
}

struct NamedDepth {
  std::string name;
  double md_m = 0.0;
};

// 造斜点, A and B of a deviated or horizontal well, then the well's bottom.
std::vector<NamedDepth> key_points(const WellDesign& design) {
  std::vector<NamedDepth> points;
  if (const auto& path = design.true_path) {
    points.push_back({msg::kKickoffPoint, path->kickoff_m});
    points.push_back({msg::kPointA, path->a_m});
    if (path->b_m) points.push_back({msg::kPointB, *path->b_m});
  }
  // Added with or without a planned path, so the list is never empty.
  points.push_back({msg::kWellBottom, design.deepest_m});
  return points;
}

std::vector<NamedDepth> casing_shoes(const WellModel& model) {
  std::vector<NamedDepth> shoes;
  for (const BoreItem& casing : model.casing_strings) {
    // A string whose bottom is not a number has no depth to stand at and is left out.
    if (casing.bottom.number) shoes.push_back({msg::shoe_of(casing.name), *casing.bottom.number});
  }
  return shoes;
}

// The open-hole section a shoe stands in: the one whose depth range holds
// it, the upper one where two meet.
const BoreItem* hole_at(const WellModel& model, double shoe_m) {
  // Points into model.hole_sections, so the result is valid only while that list is unchanged; it
  // stays null when no section holds the shoe.
  const BoreItem* found = nullptr;
  for (const BoreItem& hole : model.hole_sections) {
    // All three numbers are required: the depths are compared below, and casing_table dereferences
    // the size of the section returned.
    if (!hole.top.number || !hole.bottom.number || !hole.size.number) continue;
    // Both ends count as inside, and the smaller top wins whatever the order of the list. With
    // sections 0–500 and 500–2100, a shoe at 500 matches both and gets the first, while one at 501
    // gets the second.
    if (*hole.top.number <= shoe_m && shoe_m <= *hole.bottom.number &&
        (!found || *hole.top.number < *found->top.number)) {
      found = &hole;
    }
  }
  return found;
}

DesignTable key_point_table(const WellDesign& design) {
  const TruePath path = path_or_vertical(design);
  // The empty text can stay blank because key_points gives at least the well's bottom, so this
  // table has a row for every design.
  DesignTable table{msg::kKeyPoints, {msg::kPoint, msg::kMeasuredDepth, msg::kInclination, msg::kVerticalDepth,
                                      msg::kDisplacement}, {}, ""};
  for (const NamedDepth& point : key_points(design)) {
    const TrueStation station = path.at(point.md_m);
    table.rows.push_back({point.name, metres(station.md_m), degrees(station.inclination_deg), metres(station.tvd_m),
                          metres(station.displacement_m)});
  }
  return table;
}

// "47 lb/ft（69.9 kg/m）" as the document gives it, either unit; "" without.
std::string weight_text(const BoreItem& casing) {
  // lb/ft is tried first: a string that gives both units shows that figure with its conversion,
  // and its kg/m figure is not used.
  if (casing.weight_lbft.number) {
    const double lbft = *casing.weight_lbft.number;
    return format_whole_or_shortest(lbft) + " lb/ft（" + format_fixed(lbft * kKilogramsPerMetrePerPoundPerFoot, 1) +
           " kg/m）";
  }
  if (casing.weight_kgm.number) {
    const double kgm = *casing.weight_kgm.number;
    return format_whole_or_shortest(kgm) + " kg/m（" + format_fixed(kgm / kKilogramsPerMetrePerPoundPerFoot, 1) +
           " lb/ft）";
  }
  return "";
}

// Inside diameter and drift where known: given, or of the standard weight
// given; an unknown weight's drift is not known.
std::pair<std::string, std::string> bore_of(const CasingPipe* pipe) {
  if (!pipe) return {"", ""};
  // The drift is dereferenced for these two sources without a further test, so a pipe carrying
  // either of them must have drift_mm set.
  const bool known = pipe->drift_source == DriftSource::inside_diameter || pipe->drift_source == DriftSource::weight;
  return {pipe->id_mm ? format_fixed(*pipe->id_mm, 1) : "", known ? format_fixed(*pipe->drift_mm, 1) : ""};
}

DesignTable casing_table(const WellDesign& design) {
  const WellModel& model = design.model;
  const TruePath path = path_or_vertical(design);
  DesignTable table{msg::kCasingProgramme,
                    {msg::kCasing, msg::kOuterDiameter, msg::kCasingWeight, msg::kGrade, msg::kInsideDiameter,
                     msg::kDrift, msg::kTopMeasuredDepth, msg::kShoeMeasuredDepth, msg::kShoeVerticalDepth,
                     msg::kCementTop, msg::kHoleAtShoe, msg::kRadialClearance},
                    {},
                    msg::kNone};
  for (const BoreItem& casing : model.casing_strings) {
    std::string shoe_tvd, hole_size, clearance;
    if (casing.bottom.number) {
      shoe_tvd = metres(path.at(*casing.bottom.number).tvd_m);
      if (const BoreItem* hole = hole_at(model, *casing.bottom.number)) {
        hole_size = written(hole->size);
        // Half the difference of the diameters is the gap on one side: a 244.5 mm casing in a
        // 311.1 mm hole gives 33.30.
        if (casing.size.number) clearance = format_fixed((*hole->size.number - *casing.size.number) / 2.0, 2);
      }
    }
    const CasingDesign* string = casing_design_of(design, casing);
    // A string without a casing design has no pipe, which leaves its grade, inside diameter and
    // drift blank.
    const CasingPipe* pipe = string ? &string->pipe : nullptr;
    const auto [inside, drift] = bore_of(pipe);
    const std::string grade = pipe ? pipe->grade : "";
    std::string cement;
    if (casing.cement_top.number) {
      // The cell pairs the measured depth as written with the vertical depth computed from it.
      cement = written(casing.cement_top) + " / " + metres(path.at(*casing.cement_top.number).tvd_m);
    }
    // Twelve cells in the header's order; a column added to one must be added at the same place in
    // the other.
    table.rows.push_back({casing.name, written(casing.size), weight_text(casing), grade, inside, drift,
                          written(casing.top), written(casing.bottom), shoe_tvd, cement, hole_size, clearance});
  }
  return table;
}

DesignTable hole_table(const WellDesign& design) {
  const WellModel& model = design.model;
  const TruePath path = path_or_vertical(design);
  DesignTable table{msg::kHoleSections,
                    {msg::kHoleSection, msg::kMeasuredDepthRange, msg::kVerticalDepthRange, msg::kDiameter},
                    {},
                    msg::kNone};
  // An end without a number gives "", which lets range() leave the whole cell empty when both ends
  // lack one.
  const auto tvd = [&](const DocumentValue& md) { return md.number ? metres(path.at(*md.number).tvd_m) : ""; };
  for (const BoreItem& hole : model.hole_sections) {
    table.rows.push_back({hole.name, msg::range(written(hole.top), written(hole.bottom)),
                          msg::range(tvd(hole.top), tvd(hole.bottom)), written(hole.size)});
  }
  return table;
}

DesignTable fluid_table(const WellModel& model) {
  // Fluid intervals are vertical depths: the track stands beside the column.
  DesignTable table{msg::kDrillingFluid,
                    {msg::kVerticalDepthRange, msg::kPorePressure, msg::kDensityWindow, msg::kFracturePressure},
                    {},
                    msg::kNone};
  for (const FluidItem& section : model.fluid_sections) {
    table.rows.push_back({msg::range(written(section.top), written(section.bottom)), written(section.pore_pressure),
                          msg::range(written(section.window_min), written(section.window_max)),
                          written(section.fracture_pressure)});
  }
  return table;
}

DesignTable formation_table(const WellModel& model) {
  DesignTable table{msg::kFormations,
                    {column::kSerial, column::kLayerName, msg::kTopDepthInMetres, msg::kBottomDepthInMetres},
                    {},
                    msg::kNone};
  for (std::size_t i = 0; i < model.layers.size(); ++i) {
    const LayerItem& layer = model.layers[i];
    table.rows.push_back({std::to_string(i + 1), layer.name, written(layer.top), written(layer.bottom)});
  }
  return table;
}

DesignTable finding_table(const DocumentCheck& check) {
  DesignTable table{msg::kCheckFindings, {msg::kSeverity, msg::kPlace, msg::kName, msg::kProblem, msg::kFix}, {},
                    msg::kNoFinding};
  for (const Finding& finding : check.findings) {
    table.rows.push_back({severity_word(finding.severity), finding.path, finding.name, finding.problem, finding.fix});
  }
  return table;
}

}  // namespace

std::vector<DesignTable> design_data_tables(const WellDesign& design, const DocumentCheck& check) {
  // This order is the order of the report's subsections, since add_design_data walks the list as
  // it stands.
  return {key_point_table(design), casing_table(design),           hole_table(design),
          fluid_table(design.model), formation_table(design.model), finding_table(check)};
}

bool surveyed_in_space(const WellDesign& design) {
  // Each link is tested before the next is read, so a design without a path or without a survey
  // gives false.
  return design.true_path && design.true_path->survey && design.true_path->survey->three_dimensional;
}

CsvRow trajectory_point_header(const WellDesign& design) {
  if (!surveyed_in_space(design)) return tables::kTrajectoryPoints.header();
  return {std::begin(table_columns::kTrajectoryPointsInSpace), std::end(table_columns::kTrajectoryPointsInSpace)};
}

std::vector<CsvRow> trajectory_point_rows(const WellDesign& design) {
  const TruePath path = path_or_vertical(design);
  // The grid of a well past any real one would grow without end.
  if (path.end_m > kDeepestDepthHandled_m) throw WellError(msg::too_deep_to_tabulate(format_shortest(kDeepestDepthHandled_m)));
  // Depth -> what stands there; the regular points name nothing.
  std::map<double, std::vector<std::string>> points;
  // The regular depths enter with an empty name list. A path ending at 100 m gets 0, 30, 60 and 90
  // here; its last row at 100 comes from the well's bottom below.
  for (int i = 0; i * kTrajectoryPointInterval_m <= path.end_m; ++i) points.try_emplace(i * kTrajectoryPointInterval_m);
  for (const auto& named : {key_points(design), casing_shoes(design.model)}) {
    // A table for people to open: a name that reads as a formula is kept as text.
    for (const NamedDepth& point : named) points[point.md_m].push_back(guarded_against_formula(point.name));
  }
  if (path.survey) {
    for (const PathPosition& station : path.survey->stations) {
      // A station off the grid adds a row, and one at a depth already present adds its label
      // there. Stations whose row is 0 get no label and no row of their own.
      if (station.row != 0) points[station.md_m].push_back(msg::kSurveyStation);
    }
  }
  const bool in_space = surveyed_in_space(design);
  std::vector<CsvRow> rows;
  // The map gives one row per distinct depth, shallowest first. A kickoff at 900 m shares the
  // grid's row, while a shoe at 500 m gets its own between 480 and 510. Names at one depth are
  // joined in the order added: key points, shoes, then the survey station.
  for (const auto& [md_m, names] : points) {
    const TrueStation station = path.at(md_m);
    std::string description;
    for (const std::string& name : names) description += (description.empty() ? "" : "、") + name;
    if (in_space) {
      // These ten cells must match table_columns::kTrajectoryPointsInSpace, which the header
      // function returns under the same condition.
      rows.push_back({metres(md_m), degrees(station.inclination_deg), degrees(station.azimuth_deg),
                      metres(station.tvd_m), metres(station.displacement_m), metres(station.north_m),
                      metres(station.east_m), metres(station.vertical_section_m), degrees(dogleg_at(path, md_m)),
                      description});
    } else {
      rows.push_back({metres(md_m), degrees(station.inclination_deg), metres(station.tvd_m),
                      metres(station.displacement_m), degrees(dogleg_at(path, md_m)), description});
    }
  }
  return rows;
}

}  // namespace well
