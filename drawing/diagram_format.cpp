/*
 * Translates between formats and their names by searching kDiagramFormats in either direction.
 */
#include "drawing/diagram_format.h"

#include "common/text.h"

namespace well {

const char* format_name(DiagramFormat format) {
  for (const DiagramFormatName& entry : kDiagramFormats) {
    if (entry.format == format) return entry.name;
  }
  // A value not in the table gets the first entry's name, so the result is never null.
  return kDiagramFormats[0].name;
}

std::optional<DiagramFormat> format_named(const std::string& name) {
  const std::string lower = lower_ascii(name);
  for (const DiagramFormatName& entry : kDiagramFormats) {
    // Only the argument is lowered, so the table's names must be lower case.
    if (lower == entry.name) return entry.format;
  }
  return std::nullopt;
}

}  // namespace well
