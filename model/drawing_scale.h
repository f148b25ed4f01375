#pragma once
// The scales the diagram is drawn at, each named once: depths through the
// stratigraphic column's layout, widths at a fixed 1:20, and the tracks
// side by side from the left.
namespace well {

// The whole stratigraphic column is drawn this high, shared out in
// proportion to the layers' thicknesses ...
inline constexpr double kColumnHeight_cm = 10.0;
// ... with no layer drawn thinner than this.
inline constexpr double kMinimumLayerThickness_cm = 0.24;

// Hole, casing and pilot-hole diameters are drawn at 1:20, whatever the
// depth scale: millimetres to centimetres, then a twentieth.
inline constexpr double kMillimetresPerCentimetre = 10.0;
inline constexpr double kWidthScaleDivisor = 20.0;
inline constexpr double drawing_width_cm(double diameter_mm) {
  return diameter_mm / kMillimetresPerCentimetre / kWidthScaleDivisor;
}
// The diameter a drawing width stands for.
inline constexpr double diameter_drawn_as_mm(double width_cm) {
  return width_cm * kWidthScaleDivisor * kMillimetresPerCentimetre;
}

// The tracks from the left: the stratigraphic column, the drilling-fluid
// track, then the trajectory track, whose width depends on how the well is
// drawn.
inline constexpr double kLayerTrackWidth_cm = 2.123;
inline constexpr double kDrillingFluidTrackWidth_cm = 3.0;
inline constexpr double kStraightTrajectoryWidth_cm = 6.0;
inline constexpr double kDeviatedTrajectoryWidth_cm = 9.0;
inline constexpr double kHorizontalTrajectoryWidth_cm = 12.0;

}  // namespace well
