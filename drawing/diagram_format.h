#pragma once
// The file formats a figure can be saved in, as one table: each format and
// the name the command line and the file's extension give it.
#include <optional>
#include <string>

namespace well {

// In the order a figure saved in several formats writes them: the raster
// image first, then its vector copies.
enum class DiagramFormat { png, svg, pdf };

struct DiagramFormatName {
  DiagramFormat format;
  const char* name;  // "png": the option's word and the file's extension
};

inline constexpr DiagramFormatName kDiagramFormats[] = {
    {DiagramFormat::png, "png"}, {DiagramFormat::svg, "svg"}, {DiagramFormat::pdf, "pdf"}};

// "png", "svg", "pdf".
const char* format_name(DiagramFormat format);
// The format a name gives, in any case ("PNG", "Svg"); nothing for another word.
std::optional<DiagramFormat> format_named(const std::string& name);

}  // namespace well
