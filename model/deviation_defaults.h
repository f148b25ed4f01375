#pragma once
// What the diagram's type decision says it fills into a deviated well's
// trajectory parameters: a missing kickoff point, a straight well's values.
#include <string>
#include <vector>

#include "common/console.h"
#include "model/well_model.h"

namespace well {

// A left-out kickoffPoint_m becomes REAL_kickoffPoint_m when that key is
// present (whatever its value), else a total depth above 0, else 0: the line
// that says which. Nothing when the kickoff point is given.
ConsoleLines kickoff_filled_lines(const WellModel& model);

// A straight well's parameters: angle 0, every depth at the total depth,
// distance AB 0; `total_depth` as written.
ConsoleLines straight_well_default_lines(const std::string& total_depth);

// "['a', 'b']"
std::string quoted_name_list(const std::vector<std::string>& names);

}  // namespace well
