#pragma once
// The well design: the document's well with every decision the tool takes
// about it taken once, here, and recorded with its reason. The type the
// well is drawn as and why, the trajectory's true geometry in metres, the
// angle it is drawn at, which kickoff the legend names, the legend
// switches, the pilot-hole guide line and the kind of each casing string.
// Stage 1, stage 2, the check, the report, the points table and the diagram
// take this value and never read the document again; the check reports
// each fallback from the reason recorded here.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "model/casing_catalogue.h"
#include "model/survey_design.h"
#include "model/true_path.h"
#include "model/well_decisions.h"
#include "model/well_model.h"
#include "model/well_type.h"

namespace well {

// Why the well is drawn as a type other than the one written.
enum class TypeFallback {
  none,               // drawn as written (or no type written: a straight well)
  unrecognised,       // a text that names none of the three types
  no_deviation_data,  // a deviated or horizontal well without deviationData
  missing_keys,       // ... whose deviationData lacks a key the path needs
};

// The well type the diagram is drawn as, and what deciding it printed.
struct TypeDecision {
  std::string drawn = kStraightWell;
  TypeFallback fallback = TypeFallback::none;
  std::vector<std::string> missing_keys;  // for missing_keys, in parameter order
  bool is_side_tracking = false;
  double total_depth_m = 0.0;
  std::string total_depth_text = "0";  // as written: "3000", "2500.0"
  // The lines the diagram prints where it decides the type, in order.
  ConsoleLines lines;
  // Why no diagram can be drawn from the document (its top level, wellType,
  // totalDepth_m or deviationData of the wrong kind); the lines above are
  // those printed before the refusal.
  std::optional<std::string> refusal;

  bool is_straight() const { return drawn == kStraightWell; }
};

// The legend switches and the line that says them.
struct LegendDecision {
  LegendSwitches switches;
  std::string line;
};

// The path's angle as the diagram draws it against the document's own.
struct AngleDecision {
  std::optional<double> given_deg;  // the document's value, when it gives one
  double drawn_deg = 0.0;           // given, else the type's default, then the small-angle rule
  bool small_angle_drawn_at_30 = false;
};

// Which kickoff point the depth legend names: the real kickoff point when
// the document gives one. Two that differ are recorded, for the check.
struct KickoffDecision {
  std::optional<double> drawn_m;   // kickoffPoint_m, where the path bends
  std::optional<double> legend_m;  // REAL_kickoffPoint_m, which the legend names
  bool differ() const { return drawn_m && legend_m && *drawn_m != *legend_m; }
};

// A's vertical depth as the document gives it against the arc through the
// kickoff point, the angle and A's measured depth. The drawing and the
// legend both use the given value; a difference beyond the tolerance is
// recorded, for the check.
struct VerticalDepthDecision {
  std::optional<double> given_m;
  std::optional<double> arc_m;
  bool disagrees = false;
};

// One value of the guide line: the guide line reads JSON numbers only.
struct GuideValue {
  bool given = false;            // present and not null
  std::optional<double> number;  // when it is a JSON number
  std::string text;              // as written
};

// The pilot-hole guide line as the document gives it; depths it leaves out
// are filled in where it is drawn, which also says why one is not drawn.
struct GuideLineDesign {
  // wellboreStructure present but no object: the kind it is instead.
  std::optional<std::string> structure_kind;
  bool present = false;  // pilotHoleGuideLine given and not empty, false, 0 or ""
  std::optional<std::string> not_an_object_kind;  // present, but no object
  bool display = false;
  GuideValue top, bottom, diameter, highlight;
  bool highlight_on = false;
};

// A casing string's role in the programme.
enum class CasingKind { conductor, surface, intermediate, liner, tie_back };

// Where a string's drift is taken from: its given inside diameter, the
// catalogue's weight its given weight names, or, its weight unknown, the
// largest drift of any standard weight of its size (so an unknown weight
// never raises a false alarm); none for a size not in the catalogue.
enum class DriftSource { none, inside_diameter, weight, largest_of_size };

// A string's pipe as far as the document and the casing catalogue tell it.
struct CasingPipe {
  std::optional<CasingSize> size;              // the standard size of its od
  std::optional<double> weight_lbft;           // given (weight_kgm converted)
  std::optional<CasingWeight> standard_weight;  // the size's weight the given one names
  std::optional<double> id_mm;                 // given, else the standard weight's
  std::optional<double> drift_mm;              // as drift_source says
  DriftSource drift_source = DriftSource::none;
  std::string grade;                           // as written, or ""
};

struct CasingDesign {
  const BoreItem* item = nullptr;
  CasingKind kind = CasingKind::intermediate;
  CasingPipe pipe;
};

struct WellDesign {
  // The document as the console names it, and as read: the model points into it.
  std::string document_path;
  std::shared_ptr<const Json> document;
  WellModel model;
  std::string well_name;  // the name shown: wellName as text, or "未知井名"
  TypeDecision type;
  LegendDecision legend;
  AngleDecision angle;
  KickoffDecision kickoff;
  VerticalDepthDecision a_vertical;
  // The survey, survey file or design profile the document gives.
  std::optional<SurveyDesign> survey;
  // The path in metres from the document's own geometry (its own angle,
  // never the drawing's substitutes), following the survey when there is
  // one; none for a well drawn straight without a survey.
  std::optional<TruePath> true_path;
  // With a survey, the build-and-hold path the parameters alone give, for
  // the check to hold the survey against.
  std::optional<TruePath> planned_arc;
  // The deepest measured depth the document names.
  double deepest_m = 0.0;
  GuideLineDesign guide_line;
  // The strings whose depths and sizes are all numbers, by shoe depth.
  std::vector<CasingDesign> casings;
  // legendConfig.Key as written, when it is a text.
  std::optional<std::string> report_key;
};

// Decides the design of a document's well; the design keeps the document.
WellDesign decide_well_design(std::shared_ptr<const Json> document, std::string document_path = kDefaultDocumentFile);
// The same for a copy of `document`.
WellDesign decide_well_design(const Json& document, std::string document_path = kDefaultDocumentFile);

// A design read from a document file: the document's own, or, when the file
// cannot be read as a JSON document, that of an empty document and why.
struct ReadDesign {
  WellDesign design;
  std::string failure;  // "" when the document was read
};
ReadDesign read_well_design(const WellDocument& document, const std::string& shown_path);

// The true vertical depth of a measured depth: along the design's path, or
// the depth itself for a well drawn straight.
double true_vertical_depth_m(const WellDesign& design, double md_m);

// The design of a casing string of the document; none for a string left
// out (a depth or its size not a number).
const CasingDesign* casing_design_of(const WellDesign& design, const BoreItem& string);

// A string's kind as the report and the check name it: "表层套管".
const char* casing_kind_name(CasingKind kind);

// Thresholds of the decisions, each beside its rule.
// A's given vertical depth and the arc may differ by this much (rounding).
inline constexpr double kVerticalDepthTolerance_m = 1.0;
// A string from the surface whose shoe is no deeper than this, with another
// string from the surface below it, is the conductor.
inline constexpr double kConductorShoeLimit_m = 200.0;
// A string from the surface whose shoe lies this close below a liner's top
// (or at it) is that liner's tie-back ...
inline constexpr double kTieBackSeatLength_m = 30.0;
// ... and that is no more than an inch wider than the liner (a host string
// is wider by a coupling and a clearance, 9-5/8" over 7").
inline constexpr double kTieBackWiderBy_mm = 25.4;

}  // namespace well
