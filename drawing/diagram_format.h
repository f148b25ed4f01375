#pragma once
// The file formats a figure can be saved in.

namespace well {

// In the order a figure saved in several formats writes them: the raster
// image first, then its vector copies.
enum class DiagramFormat { png, svg, pdf };

}  // namespace well
