#pragma once
// ColorBrewer qualitative palettes, for diagrams with more layers or casing
// strings than the hand-picked colour tables hold.
#include <array>
#include <string_view>

namespace well {

inline constexpr std::array<std::string_view, 12> kColorBrewerSet3{
    "#8DD3C7", "#FFFFB3", "#BEBADA", "#FB8072", "#80B1D3", "#FDB462",
    "#B3DE69", "#FCCDE5", "#D9D9D9", "#BC80BD", "#CCEBC5", "#FFED6F"};

inline constexpr std::array<std::string_view, 8> kColorBrewerSet2{
    "#66C2A5", "#FC8D62", "#8DA0CB", "#E78AC3", "#A6D854", "#FFD92F", "#E5C494", "#B3B3B3"};

}  // namespace well
