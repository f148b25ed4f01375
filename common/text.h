#pragma once
// Small text rules shared by every reader.
#include <string>

namespace well {

// ASCII letters to lower case; other bytes (Chinese text included) unchanged.
std::string lower_ascii(std::string text);
// Without leading and trailing white space (blank, tab, CR, LF, FF, VT).
std::string trim_blanks(const std::string& text);

}  // namespace well
