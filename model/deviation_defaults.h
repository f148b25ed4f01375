#pragma once
// Defaults of the trajectory parameters that the deviation checks and the
// diagram's well type detection both apply to the document's deviationData.
#include <string>
#include <vector>

#include "common/console.h"
#include "common/json_document.h"

namespace well {

// deviationData after a rule, with the console lines that say what it changed.
struct DeviationUpdate {
  Json deviation_data;
  ConsoleLines lines;
};

// Absent, null, an empty text or the text null in any case. A document
// value is not trimmed: " null " is a text the document gave.
bool is_missing_deviation_value(const Json& deviation_data, const std::string& key);

// A missing kickoffPoint_m becomes REAL_kickoffPoint_m when that key is
// present (whatever its value), else a total depth above 0, else 0.
DeviationUpdate with_missing_kickoff_filled(Json deviation_data, const Json& total_depth);

// A straight well's parameters: angle 0, every depth at the total depth,
// distance AB 0.
DeviationUpdate with_straight_well_defaults(Json deviation_data, const Json& total_depth);

// The same two in place, with their lines printed.
void fill_missing_kickoff(Json& deviation_data, const Json& total_depth, Console& console);
void apply_straight_well_defaults(Json& deviation_data, const Json& total_depth,
                                  Console& console);

// "['a', 'b']"
std::string quoted_name_list(const std::vector<std::string>& names);

}  // namespace well
