#pragma once
// Named colour palettes as "#RRGGBB" texts: two hand-picked tables of twenty
// colours, and the ColorBrewer qualitative sets for when more colours are
// needed than a table holds.
#include <array>
#include <cstddef>
#include <string_view>

namespace well {

// Earth tones from beige through tans and browns to greys, then slate, steel
// and sky blues fading to near white.
inline constexpr std::array<std::string_view, 20> kEarthTonePalette{
    "#F5F5DC", "#DEB887", "#D2B48C", "#BC8F8F", "#F4A460", "#CD853F", "#D2691E", "#A0522D", "#8B4513", "#696969",
    "#778899", "#708090", "#2F4F4F", "#B0C4DE", "#87CEEB", "#87CEFA", "#ADD8E6", "#E0FFFF", "#F0FFFF", "#F8F8FF"};

// Twenty colours for lines and labels on white, each as far from those
// before it as the list allows: the first five of kBrightPalette, then, one
// at a time, the colour of a pool of named colours (no lighter than L* 70,
// at least ΔE 30 from pure red, grey and blue) farthest from all chosen so
// far. The first eleven are at least ΔE 30 apart.
inline constexpr std::array<std::string_view, 20> kDistinctPalette{
    "#228B22", "#FF8C00", "#8B008B", "#20B2AA", "#FF1493", "#1E90FF", "#800000", "#808000", "#191970", "#DA70D6",
    "#6A5ACD", "#556B2F", "#A0522D", "#B8860B", "#D2691E", "#4B0082", "#C71585", "#008080", "#006400", "#9370DB"};
inline constexpr double kDistinctPaletteMinimumDeltaE = 30.0;
inline constexpr std::size_t kDistinctPaletteDistinctCount = 11;

// Saturated colours, neighbours far apart in hue.
inline constexpr std::array<std::string_view, 20> kBrightPalette{
    "#228B22", "#FF8C00", "#8B008B", "#20B2AA", "#FF1493", "#32CD32", "#FF4500", "#9370DB", "#00CED1", "#FF6347",
    "#40E0D0", "#DA70D6", "#00FA9A", "#FF69B4", "#98FB98", "#F0E68C", "#DDA0DD", "#90EE90", "#FFA07A", "#87CEFA"};

inline constexpr std::array<std::string_view, 12> kColorBrewerSet3{
    "#8DD3C7", "#FFFFB3", "#BEBADA", "#FB8072", "#80B1D3", "#FDB462",
    "#B3DE69", "#FCCDE5", "#D9D9D9", "#BC80BD", "#CCEBC5", "#FFED6F"};

inline constexpr std::array<std::string_view, 8> kColorBrewerSet2{
    "#66C2A5", "#FC8D62", "#8DA0CB", "#E78AC3", "#A6D854", "#FFD92F", "#E5C494", "#B3B3B3"};

}  // namespace well
