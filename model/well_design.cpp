/*
 * Turns one JSON document into a WellDesign. The model is read once, then each decision builds on
 * earlier ones: the type settles the default angle, and type, angle and deepest named depth settle
 * the path. A's written vertical depth is checked against that arc before a survey may take over
 * the path. Unfit values mostly end in a refusal, a fallback or a console line kept with the
 * decision. Casing decisions point at the model's own items, so they hold only while those items
 * stay in place.
 */
#include "model/well_design.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "model/deviation_defaults.h"
#include "model/messages.h"
#include "model/tables.h"
#include "model/trajectory_geometry.h"

namespace well {
namespace {

namespace msg = model_messages;

constexpr const char* kUnknownWellName = "未知井名";

std::string kind_of(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return msg::kNullKind;
    case Json::value_t::boolean: return msg::kBooleanKind;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return msg::kNumberKind;
    case Json::value_t::string: return msg::kTextKind;
    case Json::value_t::array: return msg::kArrayKind;
    case Json::value_t::object: return msg::kObjectKind;
    default: return msg::kUnknownKind;
  }
}

// Dereferences the part's JSON, so the part must be present; callers test absent() first.
std::string not_an_object(const DocumentPart& part) { return msg::not_an_object(part.key(), kind_of(*part.json)); }

// ---- Legend and side-tracking

const std::pair<const char*, bool LegendSwitches::*> kSwitchKeys[] = {
    {"casingLegend", &LegendSwitches::casing},
    {"holeLegend", &LegendSwitches::hole},
    {"kickoffLegend", &LegendSwitches::kickoff},
    {"targetPointsLegend", &LegendSwitches::target_points}};

// The configuration as read, the four switches added where absent, without
// its Key; each switch on by its truth.
LegendDecision decide_legend(const WellModel& model) {
  LegendDecision decision;
  if (!model.is_object) {
    // The switches keep their defaults, all on, when the configuration cannot be read.
    decision.line = msg::legend_config_not_loaded(msg::not_an_object(msg::kDocumentTop, kind_of(*model.document)));
    return decision;
  }
  const DocumentPart& part = model.legend.part;
  if (!part.absent() && !part.is_object()) {
    decision.line = msg::legend_config_not_loaded(not_an_object(part));
    return decision;
  }
  // A copy, so the switches added and the key erased below change only the line shown, not the
  // document.
  Json shown = part.absent() ? Json::object() : *part.json;
  for (const auto& [key, on] : kSwitchKeys) {
    // Filling in the absent switch first lets one truth test serve both cases: a document that
    // names only holeLegend as false turns that one off and leaves the other three on.
    if (!shown.contains(key)) shown[key] = true;
    decision.switches.*on = json_truthy(shown[key]);
  }
  shown.erase("Key");
  decision.line = msg::legend_config_loaded(json_text(shown));
  return decision;
}

// Truth of the guide line's side_tracking, and the line that says it.
bool decide_side_tracking(const WellModel& model, ConsoleLines& lines) {
  // An absent structure is no error and falls through to the guide line test; only one present
  // with the wrong kind is reported here.
  if (!model.structure.absent() && !model.structure.is_object()) {
    lines.push_back(msg::side_tracking_not_detected(not_an_object(model.structure)));
    return false;
  }
  const DocumentPart& guide = model.guide_line.part;
  if (!guide.is_object() || guide.json->empty()) {
    lines.push_back(msg::kNoSideTrackingGiven);
    return false;
  }
  const DocumentValue& flag = model.guide_line.side_tracking;
  // The presence test must come first, as an absent flag has no JSON to judge. A guide line
  // without the flag therefore reports false, not "none given".
  const bool side_tracking = !flag.absent() && json_truthy(*flag.json);
  lines.push_back(msg::side_tracking_detected(side_tracking));
  return side_tracking;
}

// ---- The type drawn

// The keys the path needs besides the kickoff point, which is always filled.
std::vector<std::string> missing_path_keys(const WellModel& model) {
  std::vector<std::string> missing;
  for (const DeviationParameter* parameter : {&deviation::kAngle, &deviation::kTargetA, &deviation::kTargetB}) {
    if (model.deviation.of(*parameter).absent()) missing.push_back(parameter->key);
  }
  return missing;
}

// The type drawn: as written when it is one of the three and, for a
// deviated or horizontal well, its deviationData has every key the path
// needs; else a straight well, with the reason.
void classify_type(const WellModel& model, TypeDecision& decision) {
  const std::string& type = model.well_type;
  // No type and a straight well both leave the decision at its defaults, with no fallback reason,
  // since nothing was asked for that cannot be drawn.
  if (type.empty() || type == kStraightWell) return;
  if (!is_known_well_type(type)) {
    decision.fallback = TypeFallback::unrecognised;
    return;
  }
  decision.missing_keys = missing_path_keys(model);
  if (decision.missing_keys.empty()) {
    decision.drawn = type;
  } else {
    // The reason tells a deviationData that lacks some keys from a document without any;
    // missing_keys is filled in both cases.
    decision.fallback = model.has_deviation_data ? TypeFallback::missing_keys : TypeFallback::no_deviation_data;
  }
}

// What deciding the type prints, in order, up to a refusal.
void narrate_type(const WellModel& model, TypeDecision& decision) {
  // A refusal stops the narration but keeps the lines gathered so far, and does not undo the type
  // classify_type has already chosen.
  if (!model.is_object) {
    decision.refusal = msg::not_an_object(msg::kDocumentTop, kind_of(*model.document));
    return;
  }
  const DocumentValue& depth = model.total_depth;
  // Only a JSON number passes: a depth written as the text "3000" is refused before any line is
  // added.
  if (!depth.absent() && !depth.is_json_number()) {
    decision.refusal = msg::total_depth_not_a_number(kind_of(*depth.json));
    return;
  }
  if (!depth.absent()) {
    decision.total_depth_m = depth.json->get<double>();
    decision.total_depth_text = depth.written();
  }
  decision.lines.push_back(msg::total_depth(decision.total_depth_text));
  // Called between the depth line and the type checks because it adds its own line; a refusal over
  // the type still leaves both lines in place.
  decision.is_side_tracking = decide_side_tracking(model, decision.lines);
  const DocumentValue& written = model.type_value;
  if (!written.absent() && !written.json->is_string()) {
    decision.refusal = msg::well_type_not_text(kind_of(*written.json));
    return;
  }
  const std::string& type = model.well_type;
  if (type.empty()) return;
  // Tested before deviationData's kind, so an unrecognised type gives a line and never a refusal
  // over that part.
  if (decision.fallback == TypeFallback::unrecognised) {
    decision.lines.push_back(msg::unknown_well_type(type));
    return;
  }
  // Comes before the straight well branch, so a deviationData of the wrong kind is refused for a
  // straight well too.
  if (!model.deviation_part.absent() && !model.deviation_part.is_object()) {
    decision.refusal = not_an_object(model.deviation_part);
    return;
  }
  if (type == kStraightWell) {
    for (std::string& line : straight_well_default_lines(decision.total_depth_text)) decision.lines.push_back(line);
    return;
  }
  for (std::string& line : kickoff_filled_lines(model)) decision.lines.push_back(std::move(line));
  if (!decision.missing_keys.empty()) {
    decision.lines.push_back(msg::deviation_keys_missing(type, quoted_name_list(decision.missing_keys)));
  }
}

TypeDecision decide_type(const WellModel& model) {
  TypeDecision decision;
  // Classification must run first: the narration reads its fallback and missing keys. It is
  // skipped when the document is no object, which the narration refuses at once.
  if (model.is_object) classify_type(model, decision);
  narrate_type(model, decision);
  return decision;
}

// ---- The trajectory

std::optional<double> given(const DocumentValue& value) {
  // left_out() decides, not the presence of a number: a value that counts as left out gives
  // nothing even if it carries one.
  if (value.left_out()) return std::nullopt;
  return value.number;
}

AngleDecision decide_angle(const WellModel& model, const TypeDecision& type) {
  AngleDecision angle;
  angle.given_deg = given(model.deviation.angle);
  // A written angle wins whatever the type. The defaults follow the type drawn, not the type
  // written, so a deviated well that fell back to straight does not get 45°.
  if (angle.given_deg) {
    angle.drawn_deg = *angle.given_deg;
  } else if (type.drawn == kHorizontalWell) {
    angle.drawn_deg = 90.0;
  } else if (type.drawn == kDeviatedWell) {
    angle.drawn_deg = 45.0;
  }
  // A written 0.8° on a deviated well is drawn at 30° while given_deg stays 0.8. The defaults of
  // 45° and 90° lie above the limit, so the flag is set only when given_deg holds a value;
  // decide_true_path relies on that.
  if (small_angle_rule_applies(type.drawn, angle.drawn_deg)) {
    angle.drawn_deg = kSmallAngleDrawn_deg;
    angle.small_angle_drawn_at_30 = true;
  }
  return angle;
}

double deepest_named_depth_m(const WellModel& model) {
  // Starting at 0 makes that the answer when no depth is named. With total depth 3000, B at 3200
  // and a shoe at 2995 the result is 3200.
  double deepest = 0.0;
  const auto deepen = [&](const std::optional<double>& depth) {
    if (depth) deepest = std::max(deepest, *depth);
  };
  deepen(given(model.total_depth));
  deepen(given(model.deviation.target_b));
  for (const BoreItem& hole : model.hole_sections) deepen(hole.bottom.number);
  for (const BoreItem& casing : model.casing_strings) deepen(casing.bottom.number);
  return deepest;
}

// The path from the document's own geometry: its angle (or the type's
// default), K and A as given or completed from the other two of K, A and
// A's vertical depth. None for a well drawn straight or without K and A.
std::optional<TruePath> decide_true_path(const WellModel& model, const TypeDecision& type,
                                         const AngleDecision& angle, double deepest_m) {
  if (type.is_straight()) return std::nullopt;
  TruePath path;
  // The 30° is for the drawing only; the true path keeps the angle as written, so its depths in
  // metres are not bent by the small-angle rule.
  path.angle_deg = angle.small_angle_drawn_at_30 ? *angle.given_deg : angle.drawn_deg;
  const double theta = degrees_to_radians(path.angle_deg);
  std::optional<double> kickoff = given(model.deviation.kickoff);
  std::optional<double> target_a = given(model.deviation.target_a);
  const std::optional<double> a_vertical = given(model.deviation.a_vertical);
  // With A 1900, V 1744.3 and θ 60°, K comes out at about 1000. The guard keeps out angles for
  // which the formula would divide by 0.
  if (!kickoff && target_a && a_vertical && kickoff_follows_from_target_a(theta)) {
    kickoff = kickoff_from_target_a(*target_a, *a_vertical, theta);
  }
  // At most one of the two completions runs, as each needs the depth the other supplies. With K
  // and A both left out, neither runs and there is no path.
  if (!target_a && kickoff && a_vertical && arc_follows_from_kickoff(theta)) {
    target_a = target_a_from_kickoff(*kickoff, *a_vertical, theta).value;
  }
  if (!kickoff || !target_a) return std::nullopt;
  path.kickoff_m = *kickoff;
  path.a_m = *target_a;
  path.a_tvd_m = a_vertical;
  path.b_m = given(model.deviation.target_b);
  // The larger of the two, so the tangent never ends above A, even when no deeper depth is named.
  path.end_m = std::max(path.a_m, deepest_m);
  return path;
}

VerticalDepthDecision decide_a_vertical(const WellModel& model, const std::optional<TruePath>& path) {
  VerticalDepthDecision decision;
  decision.given_m = given(model.deviation.a_vertical);
  // The check needs all four values from the document itself. Had K or A been completed from V,
  // the arc would agree with V by construction, and a default angle would test a value nobody
  // wrote.
  if (!path || !decision.given_m || !given(model.deviation.kickoff) || !given(model.deviation.target_a) ||
      !given(model.deviation.angle)) {
    return decision;
  }
  TruePath arc = *path;
  // Dropping V from the copy makes the radius come from the arc's length; otherwise at() would
  // return V itself. K 1000, A 1900 and 60° give about 1744.3, so a written 1750 is off by about
  // 5.7 m, which is held against the tolerance. The path must not carry a survey yet, as at()
  // would then ignore the arc.
  arc.a_tvd_m.reset();
  decision.arc_m = arc.at(arc.a_m).tvd_m;
  decision.disagrees = std::fabs(*decision.given_m - *decision.arc_m) > kVerticalDepthTolerance_m;
  return decision;
}

// ---- The guide line

GuideValue guide_value(const DocumentValue& value) {
  GuideValue guide;
  guide.given = !value.missing();
  if (guide.given) {
    // The text is kept for any kind of value, the number only for a JSON number, so a depth
    // written as text has text but no number.
    guide.text = value.written();
    if (value.is_json_number()) guide.number = value.json->get<double>();
  }
  return guide;
}

GuideLineDesign decide_guide_line(const WellModel& model) {
  GuideLineDesign guide;
  if (!model.structure.absent() && !model.structure.is_object()) guide.structure_kind = kind_of(*model.structure.json);
  const GuideLineValues& values = model.guide_line;
  // Presence goes by truth, so a guide line of false counts as not there and its kind is not
  // recorded below.
  guide.present = !values.part.absent() && json_truthy(*values.part.json);
  if (guide.present && !values.part.is_object()) guide.not_an_object_kind = kind_of(*values.part.json);
  guide.display = !values.display.absent() && json_truthy(*values.display.json);
  guide.top = guide_value(values.top);
  guide.bottom = guide_value(values.bottom);
  guide.diameter = guide_value(values.diameter);
  guide.highlight = guide_value(values.highlight);
  // The given test guards the dereference: a missing highlight is off without being read.
  guide.highlight_on = guide.highlight.given && json_truthy(*values.highlight.json);
  return guide;
}

// ---- Casing strings

bool whole(const BoreItem& item) { return item.top.number && item.bottom.number && item.size.number; }

CasingPipe decide_pipe(const BoreItem& item) {
  CasingPipe pipe;
  // Needs an item that passed whole(), which guarantees the size.
  const double od_mm = *item.size.number;
  pipe.size = casing_size_of(od_mm);
  // A weight in lb/ft wins over one in kg/m, which is converted: 59.5 kg/m is about 40 lb/ft.
  if (item.weight_lbft.number) {
    pipe.weight_lbft = item.weight_lbft.number;
  } else if (item.weight_kgm.number) {
    pipe.weight_lbft = *item.weight_kgm.number / kKilogramsPerMetrePerPoundPerFoot;
  }
  if (pipe.size && pipe.weight_lbft) pipe.standard_weight = pipe.size->weight_of(*pipe.weight_lbft);
  if (item.grade.json && item.grade.json->is_string()) pipe.grade = item.grade.written();
  // The drift comes from the best source at hand, and drift_source records which: a written inside
  // diameter less the allowance for this outside diameter, then the standard weight's own figures,
  // then the largest drift of the size. The last leaves the inside diameter empty, and an unknown
  // size without a written one leaves the drift empty too.
  if (item.id_mm.number) {
    pipe.id_mm = item.id_mm.number;
    pipe.drift_mm = *pipe.id_mm - api_drift_allowance_mm(od_mm);
    pipe.drift_source = DriftSource::inside_diameter;
  } else if (pipe.standard_weight) {
    pipe.id_mm = pipe.size->inside_diameter_mm(*pipe.standard_weight);
    pipe.drift_mm = pipe.size->drift_mm(*pipe.standard_weight);
    pipe.drift_source = DriftSource::weight;
  } else if (pipe.size) {
    pipe.drift_mm = pipe.size->largest_drift_mm();
    pipe.drift_source = DriftSource::largest_of_size;
  }
  return pipe;
}

// A liner hangs below the surface; a string from the surface whose shoe
// sits in a liner's top ties it back; the shallowest other string from the
// surface is the conductor when it is shallow and another follows it, else
// the surface string; the rest are intermediate strings.
std::vector<CasingDesign> decide_casings(const WellModel& model) {
  std::vector<CasingDesign> casings;
  for (const BoreItem& item : model.casing_strings) {
    // Strings without top, bottom and size are left out here, so the dereferences below need no
    // test of their own.
    if (whole(item)) casings.push_back({&item, CasingKind::intermediate, decide_pipe(item)});
  }
  // Shallowest shoe first, which the conductor and surface choice below depends on; strings with
  // equal shoes keep the document's order.
  std::stable_sort(casings.begin(), casings.end(), [](const CasingDesign& a, const CasingDesign& b) {
    return *a.item->bottom.number < *b.item->bottom.number;
  });
  // A string the liner hangs in ends just below its top too, but is wider.
  const auto seats_in_a_liner = [&](const BoreItem& string) {
    const double shoe_m = *string.bottom.number;
    return std::any_of(model.casing_strings.begin(), model.casing_strings.end(), [&](const BoreItem& liner) {
      // whole() must lead the chain, as the list searched is the model's, incomplete strings
      // included. With a liner top at 2000, a shoe from 2000 down to 2000 plus the seat length
      // fits, both ends included.
      return whole(liner) && *liner.top.number > 0.0 && shoe_m >= *liner.top.number &&
             shoe_m <= *liner.top.number + kTieBackSeatLength_m &&
             *string.size.number <= *liner.size.number + kTieBackWiderBy_mm;
    });
  };
  // Pointers into casings, so nothing may be added to it or sorted again from here on.
  std::vector<CasingDesign*> from_surface;
  for (CasingDesign& casing : casings) {
    if (*casing.item->top.number > 0.0) {
      casing.kind = CasingKind::liner;
    } else if (seats_in_a_liner(*casing.item)) {
      casing.kind = CasingKind::tie_back;
    } else {
      from_surface.push_back(&casing);
    }
  }
  if (from_surface.empty()) return casings;
  // From-surface shoes at 50, 500 and 2500 become conductor, surface and intermediate if 50 is
  // within the limit; otherwise the first is the surface string and the rest stay intermediate. A
  // lone string is the surface string however shallow.
  const bool conductor = from_surface.size() > 1 && *from_surface[0]->item->bottom.number <= kConductorShoeLimit_m;
  from_surface[0]->kind = conductor ? CasingKind::conductor : CasingKind::surface;
  if (conductor) from_surface[1]->kind = CasingKind::surface;
  return casings;
}

// A surveyed path places every depth; its key points stand in for the
// parameters the document leaves out, and it reaches at least its last station.
void follow_survey(std::optional<TruePath>& true_path, const SurveyDesign& survey, double deepest_m) {
  if (!survey.path) return;
  // Without an arc the survey supplies K, A and B; with one, the document's own values stay.
  if (!true_path) {
    true_path = TruePath{};
    true_path->kickoff_m = survey.kickoff_md_m;
    true_path->a_m = survey.a_md_m;
    true_path->b_m = survey.b_md_m;
    true_path->end_m = std::max(survey.a_md_m, deepest_m);
  }
  true_path->survey = survey.path;
  // Read at a_m, so that must be set by now. at() takes inclinations from the survey itself, but
  // build_rate_deg_per_30m still divides this angle by the length from K to A.
  true_path->angle_deg = position_at_md(*survey.path, true_path->a_m).inclination_deg;
  true_path->end_m = std::max(true_path->end_m, survey.b_md_m);
}

}  // namespace

WellDesign decide_well_design(std::shared_ptr<const Json> document, std::string document_path) {
  WellDesign design;
  design.document_path = std::move(document_path);
  design.document = std::move(document);
  // Reads from the design's own pointer, since the argument has been moved from.
  design.model = read_well_model(*design.document);
  const WellModel& model = design.model;
  design.well_name = model.well_name.absent() ? kUnknownWellName : model.well_name.written();
  design.type = decide_type(model);
  design.legend = decide_legend(model);
  design.angle = decide_angle(model, design.type);
  design.kickoff = {given(model.deviation.kickoff), given(model.deviation.real_kickoff)};
  design.deepest_m = deepest_named_depth_m(model);
  design.true_path = decide_true_path(model, design.type, design.angle, design.deepest_m);
  design.a_vertical = decide_a_vertical(model, design.true_path);
  design.survey = decide_survey(model.survey, design.document_path);
  if (design.survey && design.survey->path) {
    // The arc must be kept before follow_survey changes true_path in place; it stays empty when
    // the document gave none.
    design.planned_arc = design.true_path;
    follow_survey(design.true_path, *design.survey, design.deepest_m);
  }
  design.guide_line = decide_guide_line(model);
  design.casings = decide_casings(model);
  if (model.legend.key.json && model.legend.key.json->is_string()) design.report_key = model.legend.key.written();
  return design;
}

WellDesign decide_well_design(const Json& document, std::string document_path) {
  // Copies the document, because the design shares ownership of what it was read from.
  return decide_well_design(std::make_shared<const Json>(document), std::move(document_path));
}

ReadDesign read_well_design(const WellDocument& document, const std::string& shown_path) {
  try {
    // Reading and deciding sit in the same try: a std::exception from either gives the design of
    // an empty object, with the unknown well name and no path, together with the error's text.
    return {decide_well_design(document.shared_json(), shown_path), ""};
  } catch (const std::exception& error) {
    return {decide_well_design(Json::object(), shown_path), error_text(error)};
  }
}

double true_vertical_depth_m(const WellDesign& design, double md_m) {
  // Without a path the well counts as vertical, so measured and vertical depth are equal.
  return design.true_path ? design.true_path->at(md_m).tvd_m : md_m;
}

const CasingDesign* casing_design_of(const WellDesign& design, const BoreItem& string) {
  for (const CasingDesign& casing : design.casings) {
    // Matches by address, not content: the string must be the item inside this design's model. A
    // copy, or a string left out as incomplete, gives null.
    if (casing.item == &string) return &casing;
  }
  return nullptr;
}

const char* casing_kind_name(CasingKind kind) {
  switch (kind) {
    case CasingKind::conductor: return "导管";
    case CasingKind::surface: return "表层套管";
    case CasingKind::intermediate: return "技术套管";
    case CasingKind::liner: return "尾管";
    case CasingKind::tie_back: return "回接套管";
  }
  return "";
}

}  // namespace well
