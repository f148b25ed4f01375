#pragma once
// What the document decides about the well, each decided once, here: the
// legend switches, whether the well is side-tracked, the well type it is
// drawn as (with the deviation completions that decision makes), whether a
// deviated well is drawn as horizontal, and the trajectory track's width.
// Each decision prints what it decided, as the run has always said it.
#include <optional>
#include <string>

#include "common/console.h"
#include "common/json_document.h"
#include "model/well_type.h"

namespace well {

// The four legend switches of the document's legendConfig, each on unless
// the document turns it off.
struct LegendSwitches {
  bool casing = true;         // casing notes
  bool hole = true;           // hole notes
  bool kickoff = true;        // the depth legend's kickoff or side-track line
  bool target_points = true;  // the depth legend's A and B lines

  friend bool operator==(const LegendSwitches&, const LegendSwitches&) = default;
};

// The legend switches of a document's legendConfig: the four switches added
// where absent, each tested by truth. Prints the configuration as read
// (without its Key), or the failure and all switches on when legendConfig
// or the document's top level is not an object.
LegendSwitches load_legend_config(const Json& document, Console& console);

// Truth of wellboreStructure.pilotHoleGuideLine.side_tracking, printed; not
// side-tracking when the guide line is absent or empty, or the structure
// is not an object (with a warning).
bool detect_side_tracking_status(const Json& document, Console& console);

// What the well type detection decides from the document.
struct WellTypeDecision {
  std::string well_type = kStraightWell;
  bool is_side_tracking = false;
  Json total_depth_m = 0;  // as written: integer or real
  // The document with its deviationData completed: the kickoff point filled
  // in for a deviated or horizontal well, the straight-well values set.
  Json well_data = Json::object();
};

// The well type the diagram is drawn as. An unknown type, or a deviated or
// horizontal well lacking a required deviationData key, is drawn as a
// straight well (printed). Throws WellError when the document's top level,
// wellType, totalDepth_m or deviationData is not of the expected kind.
WellTypeDecision detect_well_type(Json document, Console& console);

// A deviated well this steep is drawn as a horizontal one.
inline constexpr double kDrawnHorizontalFrom_deg = 89.0;
// A horizontal well, or a deviated well whose mapped angle is 89° or more.
bool drawn_as_horizontal(const std::string& well_type, std::optional<double> mapped_angle_deg);

// The trajectory track's width: 12.0 for a well drawn as horizontal, 9.0
// for another deviated well, 6.0 for a straight one.
double trajectory_track_width_cm(const std::string& well_type, bool drawn_horizontal);

}  // namespace well
