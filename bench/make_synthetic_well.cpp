// Writes a synthetic deviated well with N layers of 10 m each and as many
// drilling fluid intervals, open-hole sections and casing strings, to time
// how a run grows with the size of the well.
//
//   make_synthetic_well N OUTPUT.json [--strings-from-surface]
//
// Each casing string covers its own layer; with --strings-from-surface every
// string reaches from the surface down to its layer instead, so the deepest
// strings run the height of the image side by side (their walls and
// fillings cross every band the image is painted in).
//
// Every layer is drawn at the 0.24 cm minimum once N passes 41, so the
// diagram grows 0.24 cm per layer; the path kicks off near the bottom and
// keeps the figure narrow, so the image grows in height only.
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "common/console.h"
#include "common/json_document.h"
#include "model/tables.h"
#include "model/trajectory_geometry.h"

namespace {

constexpr double kLayerThickness_m = 10.0;

int positive(const char* text) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() && result.ptr == end && value > 0 ? value : 0;
}

// A depth on the 10 m grid plus a fraction, as a real with few digits.
double depth_at(int index, double fraction = 0.0) { return (index + fraction) * kLayerThickness_m; }

well::Json make_well(int layer_count, bool strings_from_surface) {
  using well::Json;
  const double total_m = depth_at(layer_count);
  Json well = Json::object();
  well["wellName"] = "合成定向井-" + std::to_string(layer_count);
  well["wellType"] = "deviated well";
  well["totalDepth_m"] = total_m;

  Json layers = Json::array();
  Json fluids = Json::array();
  Json holes = Json::array();
  Json casings = Json::array();
  for (int i = 0; i < layer_count; ++i) {
    const double top = depth_at(i);
    const double bottom = depth_at(i + 1);
    layers.push_back({{"name", "地层" + std::to_string(i + 1)}, {"topDepth_m", top}, {"bottomDepth_m", bottom}});
    const double pore = 1.0 + 0.4 * i / layer_count;
    fluids.push_back({{"topDepth_m", top},
                      {"bottomDepth_m", bottom},
                      {"porePressure_gcm3", std::round(pore * 1000.0) / 1000.0},
                      {"pressureWindow_gcm3",
                       {{"min", std::round((pore + 0.03) * 1000.0) / 1000.0},
                        {"max", std::round((pore + 0.15) * 1000.0) / 1000.0}}}});
    // Each interval a little narrower than the one above it, as bit sizes step down.
    const double hole_mm = std::round((444.5 - 250.0 * i / layer_count) * 10.0) / 10.0;
    holes.push_back({{"topDepth_m", top},
                     {"bottomDepth_m", bottom},
                     {"diameter_mm", hole_mm},
                     {"note_in", "井眼" + std::to_string(i + 1)}});
    casings.push_back({{"topDepth_m", strings_from_surface ? 0.0 : top},
                       {"bottomDepth_m", depth_at(i, 0.8)},
                       {"od_mm", std::round((hole_mm - 40.0) * 10.0) / 10.0},
                       {"note_in", "套管" + std::to_string(i + 1)}});
  }
  well["stratigraphy"] = layers;
  well["drillingFluidAndPressure"] = fluids;

  // Kickoff, A and B in the last few per cent of the depth, with A's
  // vertical depth from the build-up arc, so the path stays short.
  const double angle_deg = 35.0;
  const double kickoff_m = std::round(total_m * 0.97);
  const double a_m = std::round(total_m * 0.98);
  const double b_m = std::round(total_m * 0.99);
  const double a_vertical_m =
      std::round(well::a_vertical_depth_from_kickoff(kickoff_m, a_m, well::degrees_to_radians(angle_deg)).value * 10.0) /
      10.0;
  well["deviationData"] = {{well::deviation::kKickoff.key, kickoff_m},
                           {well::deviation::kAngle.key, angle_deg},
                           {well::deviation::kTargetA.key, a_m},
                           {well::deviation::kTargetB.key, b_m},
                           {well::deviation::kVerticalDepthA.key, a_vertical_m},
                           {well::deviation::kRealKickoff.key, kickoff_m},
                           {well::deviation::kDistanceAB.key, b_m - a_m}};
  well["wellboreStructure"] = {{"holeSections", holes}, {"casingSections", casings}};
  well["legendConfig"] = {{"Key", ""},
                          {"casingLegend", true},
                          {"holeLegend", true},
                          {"kickoffLegend", true},
                          {"targetPointsLegend", true}};
  return well;
}

}  // namespace

int main(int argc, char** argv) {
  const bool strings_from_surface = argc == 4 && std::strcmp(argv[3], "--strings-from-surface") == 0;
  const int layer_count = argc == 3 || strings_from_surface ? positive(argv[1]) : 0;
  if (layer_count == 0) {
    well::Console::standard().error() << "usage: make_synthetic_well LAYER_COUNT OUTPUT.json [--strings-from-surface]\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << make_well(layer_count, strings_from_surface).dump(1) << '\n';
  out.close();
  if (!out) {
    well::Console::standard().error() << "cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
