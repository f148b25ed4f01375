/*
 * Turns the trajectory parameters of a well design into the rows of a raw table, then maps such a
 * table onto the drawing's depth axis. The mapping reads the raw cells into optional numbers,
 * settles the angle, completes a missing build-up depth by geometry and finally assembles the
 * mapped rows. Raw values, directly mapped depths, the angle and the build-up result pass between
 * these steps as arguments, so the rows need the earlier results first. The functions share no
 * changing state and print nothing: console lines travel back inside the results, and input a rule
 * refuses raises WellError.
 */
#include "extractors/deviation_rules.h"

#include <cmath>

#include "common/errors.h"
#include "common/number_format.h"
#include "extractors/messages.h"
#include "model/messages.h"
#include "model/trajectory_geometry.h"
#include "model/well_type.h"
#include "model/mapped_well.h"

namespace well {
namespace {

namespace parameter = deviation;
namespace msg = extractor_messages;
const std::string kNull = "null";

std::string cm4(double value) { return format_fixed(value, 4); }


bool is_parameter_name(const std::string& name) {
  for (const auto& p : parameter::kAll) {
    if (name == p.name) return true;
  }
  return false;
}

std::optional<double> mapped_value(const DirectMappings& direct, const DeviationParameter& p) {
  const auto it = direct.find(p.name);
  return it == direct.end() ? std::nullopt : std::optional<double>(it->second);
}


}  // namespace

WellFacts well_facts(const WellDesign& design) {
  WellFacts facts;
  const DocumentValue& type = design.model.type_value;
  // A type that is present but not text leaves well_type empty and records the reason. An absent
  // type is no failure and takes the model's value.
  if (!type.absent() && !type.json->is_string()) {
    facts.well_type_failure = msg::well_type_not_text(type.written());
  } else {
    facts.well_type = design.model.well_type;
  }
  return facts;
}

const AngleDefault& angle_default(const std::string& well_type) {
  // Static storage lets callers keep the returned reference. Types are compared exactly, so
  // well_type must arrive trimmed and lower-cased, as WellFacts holds it.
  static const AngleDefault kHorizontal{90.0, "90", msg::kHorizontalWellName};
  static const AngleDefault kDeviated{45.0, "45", msg::kDeviatedWellName};
  static const AngleDefault kOther{0.0, "0", msg::kStraightWellName};
  if (well_type == kHorizontalWell) return kHorizontal;
  if (well_type == kDeviatedWell) return kDeviated;
  return kOther;
}

// ---------------------------------------------------------------- stage 1

std::vector<CsvRow> raw_deviation_rows(const DeviationValues& values) {
  std::vector<CsvRow> rows;
  for (const auto& p : parameter::kAll) {
    const DocumentValue& value = values.of(p);
    if (value.left_out()) continue;
    rows.push_back({p.name, value.written(), p.unit});
  }
  return rows;
}

// ---------------------------------------------------------------- stage 2

RawDeviationValues raw_deviation_values(const CsvTable& raw_table) {
  RawDeviationValues values;
  const std::size_t name_column = raw_table.column(column::kParameterName);
  const std::size_t value_column = raw_table.column(column::kValue);
  for (std::size_t row = 0; row < raw_table.rows.size(); ++row) {
    const std::string& name = raw_table.cell(row, name_column);
    if (!is_parameter_name(name)) continue;
    const std::string& text = raw_table.cell(row, value_column);
    if (text.empty()) {
      // An empty cell still gets an entry: depth_row refuses a listed depth without a value, but
      // may complete one that is not listed at all. A repeated name overwrites the earlier entry.
      values[name] = std::nullopt;
      continue;
    }
    const auto number = parse_number(text);
    if (!number) throw WellError(msg::value_not_a_number(name, text));
    values[name] = *number;
  }
  return values;
}

std::optional<double> raw_value(const RawDeviationValues& values, const DeviationParameter& p) {
  const auto it = values.find(p.name);
  return it == values.end() ? std::nullopt : it->second;
}

MappedAngle choose_mapped_angle(std::optional<double> raw_angle_deg, const WellFacts& facts) {
  MappedAngle angle;
  angle.raw_deg = raw_angle_deg;
  // The document's angle wins, then the well type's default. If the type is unreadable, angle_deg
  // stays at its initial 0.0 and the note marks the angle as missing.
  if (raw_angle_deg) {
    angle.angle_deg = *raw_angle_deg;
  } else if (!facts.well_type) {
    angle.lines.push_back(msg::well_type_unreadable(facts.well_type_failure));
    angle.note = msg::kAngleMissing;
  } else {
    const AngleDefault& fallback = angle_default(*facts.well_type);
    angle.angle_deg = fallback.angle_deg;
    angle.lines.push_back(msg::angle_defaulted(fallback.well_label, fallback.degrees_text));
    angle.note = msg::angle_defaulted_remark(fallback.well_label, fallback.degrees_text);
  }

  const bool small_angle = facts.well_type && small_angle_rule_applies(*facts.well_type, angle.angle_deg);
  if (small_angle) {
    // The line has to be built before the next statement replaces the angle it quotes.
    angle.lines.push_back(model_messages::small_angle_taken_as_30(format_shortest(angle.angle_deg)));
    angle.angle_deg = kSmallAngleDrawn_deg;
  }
  // Only a given angle has its note set here; a defaulted one keeps the note from above. The
  // remark quotes raw_angle_deg because angle_deg may already have been replaced.
  if (raw_angle_deg) {
    angle.note = small_angle ? msg::small_angle_remark(format_shortest(*raw_angle_deg))
                             : std::string(msg::kAngleNotConverted);
  }
  return angle;
}

std::string direct_mapping_line(const DeviationParameter& p, double value_m, double mapped_cm) {
  return msg::directly_mapped(p.name, format_shortest(value_m), cm4(mapped_cm));
}

// Each step computes one depth from the other two, so at most one step runs: with one depth
// missing the others are known, and with two missing no step has its inputs. The test on theta
// also has to accept the angle; otherwise the depth stays empty.
MappedBuildUp complete_mapped_build_up(const DirectMappings& direct, double angle_deg) {
  MappedBuildUp b;
  b.kickoff_cm = mapped_value(direct, parameter::kKickoff);
  b.target_a_cm = mapped_value(direct, parameter::kTargetA);
  b.a_vertical_cm = mapped_value(direct, parameter::kVerticalDepthA);
  const std::optional<double> target_b_cm = mapped_value(direct, parameter::kTargetB);

  const double theta = degrees_to_radians(angle_deg);
  const std::string angle_text = format_shortest(angle_deg);
  const std::string theta_text = format_fixed(theta, 6);
  if (!b.kickoff_cm && b.target_a_cm && b.a_vertical_cm && kickoff_follows_from_target_a(theta)) {
    b.kickoff_cm = kickoff_from_target_a(*b.target_a_cm, *b.a_vertical_cm, theta);
    b.kickoff_completed = true;
    b.lines.push_back(msg::kickoff_completed(cm4(*b.kickoff_cm)));
    b.lines.push_back(msg::kickoff_formula(cm4(*b.target_a_cm), cm4(*b.a_vertical_cm), angle_text, theta_text));
  }
  if (!b.target_a_cm && b.kickoff_cm && b.a_vertical_cm && arc_follows_from_kickoff(theta)) {
    const BuildUpCompletion a = target_a_from_kickoff(*b.kickoff_cm, *b.a_vertical_cm, theta);
    b.target_a_cm = a.value;
    b.target_a_completed = true;
    b.lines.push_back(msg::target_a_completed(cm4(a.value)));
    b.lines.push_back(
        msg::radius_from_vertical_depth(cm4(*b.a_vertical_cm), cm4(*b.kickoff_cm), angle_text, cm4(a.radius)));
    b.lines.push_back(msg::target_a_formula(cm4(a.radius), theta_text, cm4(*b.kickoff_cm)));
  }
  if (!b.a_vertical_cm && b.kickoff_cm && b.target_a_cm && arc_follows_from_kickoff(theta)) {
    const BuildUpCompletion v = a_vertical_depth_from_kickoff(*b.kickoff_cm, *b.target_a_cm, theta);
    b.a_vertical_cm = v.value;
    b.a_vertical_completed = true;
    b.lines.push_back(msg::a_vertical_completed(cm4(v.value)));
    b.lines.push_back(msg::radius_from_target_a(cm4(*b.target_a_cm), cm4(*b.kickoff_cm), theta_text, cm4(v.radius)));
    b.lines.push_back(msg::a_vertical_formula(cm4(v.radius), angle_text, cm4(*b.kickoff_cm)));
  }
  // Comes after the completions so that a computed A counts too. B is never computed, so without a
  // mapped B there is no distance. With A at 12 cm and B at 20 cm the result is 8 cm, and swapping
  // them gives the same.
  if (b.target_a_cm && target_b_cm) {
    b.distance_ab_cm = std::fabs(*target_b_cm - *b.target_a_cm);
    b.lines.push_back(msg::distance_ab_completed(cm4(*b.distance_ab_cm)));
    b.lines.push_back(msg::distance_ab_formula(cm4(*target_b_cm), cm4(*b.target_a_cm)));
  }
  return b;
}

namespace {

// A depth row: mapped directly when the raw table lists the parameter, else
// the completed value with its note, else nothing.
DeviationRow depth_row(const RawDeviationValues& raw, const DirectMappings& direct, const DeviationParameter& p,
                       const std::optional<double>& completed, const char* completion_note) {
  // Listing is tested before the value, so a listed but empty depth is an error even if geometry
  // has completed it.
  if (raw.count(p.name)) {
    const std::optional<double> value = raw_value(raw, p);
    if (!value) throw WellError(msg::raw_value_empty(p.name));
    // direct must hold each depth that raw gives a value; at() throws std::out_of_range otherwise.
    const double mapped = as_written_cm(direct.at(p.name));
    return {&p, *value, mapped, mapped, msg::kMappedFromStrata};
  }
  if (completed) return {&p, std::nullopt, std::nullopt, as_written_cm(*completed), completion_note};
  return {&p, std::nullopt, std::nullopt, std::nullopt, kNull};
}

DeviationRow angle_row(const MappedAngle& angle) {
  const double value = angle.angle_deg;
  if (angle.raw_deg) return {&parameter::kAngle, value, value, value, angle.note};
  return {&parameter::kAngle, std::nullopt, std::nullopt, value, angle.note};
}

// A distance from the document is scaled by the mapped-to-true ratio of the
// deepest given target; one the document leaves out is the mapped difference.
DeviationRow distance_row(const RawDeviationValues& raw, const DirectMappings& direct, const MappedBuildUp& build_up,
                    ConsoleLines& lines) {
  const DeviationParameter& p = parameter::kDistanceAB;
  const std::optional<double> distance_m = raw_value(raw, p);
  // An empty distance cell is treated like an unlisted one, unlike an empty depth.
  if (!distance_m) {
    if (build_up.distance_ab_cm) {
      return {&p, std::nullopt, std::nullopt, as_written_cm(*build_up.distance_ab_cm), msg::kDistanceFromTargets};
    }
    return {&p, std::nullopt, std::nullopt, std::nullopt, kNull};
  }
  const std::optional<double> target_b_m = raw_value(raw, parameter::kTargetB);
  const std::optional<double> target_b_cm = mapped_value(direct, parameter::kTargetB);
  const std::optional<double> target_a_m = raw_value(raw, parameter::kTargetA);
  const std::optional<double>& target_a_cm = build_up.target_a_cm;
  std::optional<double> ratio;
  std::string source;
  // B is preferred, and either ratio needs both the true and the mapped depth of the same target.
  // For B at 3000 m mapped to 24 cm the ratio is 0.008, so a distance of 500 m becomes 4 cm.
  if (target_b_cm && target_b_m) {
    if (*target_b_m == 0.0) throw WellError(msg::target_at_depth_zero("B"));
    ratio = *target_b_cm / *target_b_m;
    source = msg::scale_ratio_source("B", cm4(*target_b_cm), format_shortest(*target_b_m));
  } else if (target_a_m && target_a_cm) {
    if (*target_a_m == 0.0) throw WellError(msg::target_at_depth_zero("A"));
    ratio = *target_a_cm / *target_a_m;
    source = msg::scale_ratio_source("A", cm4(*target_a_cm), format_shortest(*target_a_m));
  }
  // Without a ratio the document's distance is kept in the row, but no mapped value is made up.
  if (!ratio) return {&p, *distance_m, std::nullopt, std::nullopt, msg::kNoScaleRatio};
  const double mapped = *distance_m * *ratio;
  lines.push_back(msg::distance_ab_scaled(format_shortest(*distance_m), format_fixed(*ratio, 6), cm4(mapped)));
  return {&p, *distance_m, as_written_cm(mapped), as_written_cm(mapped), msg::scaled_by(source)};
}

// Hides a directly mapped value, so that the geometry note is attached only to a depth that was
// computed.
std::optional<double> if_completed(bool completed, const std::optional<double>& value) {
  return completed ? value : std::nullopt;
}

}  // namespace

MappedDeviationRows mapped_deviation_rows(const RawDeviationValues& raw, const DirectMappings& direct,
                                          const MappedBuildUp& build_up, const MappedAngle& angle) {
  MappedDeviationRows table;
  auto& rows = table.table.rows;
  rows.push_back(depth_row(raw, direct, parameter::kKickoff, if_completed(build_up.kickoff_completed, build_up.kickoff_cm),
                           msg::kKickoffByGeometry));
  rows.push_back(angle_row(angle));
  rows.push_back(depth_row(raw, direct, parameter::kTargetA,
                           if_completed(build_up.target_a_completed, build_up.target_a_cm), msg::kTargetAByGeometry));
  // B and the real kickoff are not completed by geometry, so when the raw table does not list them
  // their rows carry no values and the note "null".
  rows.push_back(depth_row(raw, direct, parameter::kTargetB, std::nullopt, ""));
  rows.push_back(depth_row(raw, direct, parameter::kVerticalDepthA,
                           if_completed(build_up.a_vertical_completed, build_up.a_vertical_cm),
                           msg::kAVerticalByGeometry));
  rows.push_back(depth_row(raw, direct, parameter::kRealKickoff, std::nullopt, ""));
  // Comes last in the table, and its scaling line goes into the result's lines. By now an empty A
  // or B cell has already been refused by depth_row.
  rows.push_back(distance_row(raw, direct, build_up, table.lines));
  return table;
}

}  // namespace well
