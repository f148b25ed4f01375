#include "model/well_type.h"

namespace well {

std::string normalized_well_type(const std::string& text) { return lower_ascii(trim_blanks(text)); }

}  // namespace well
