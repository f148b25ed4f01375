#pragma once
// The well after stage 2: every data set's rows laid out on the drawing's
// depth axis, in the units and to the decimals the mapped tables write.
// Stage 2 makes these values, a run hands them to the diagram as they are,
// and the second command reads them back from the tables; either way the
// diagram draws the same numbers.
#include <optional>
#include <string>
#include <vector>

#include "model/depth_mapping.h"
#include "model/deviation_table.h"
#include "model/tables.h"

namespace well {

// A depth or width on the drawing as every mapped table writes it and the
// diagram draws it: plot centimetres to four decimals (ties to even).
double as_written_cm(double plot_cm);

// One layer of the stratigraphic column.
struct MappedLayer {
  std::string name;
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double mapped_thickness_cm = 0.0;  // as written
  double mapped_top_cm = 0.0;        // as written
  double mapped_bottom_cm = 0.0;     // as written
  std::string remark;                // how its thickness was had
};

// One depth interval of the drilling-fluid design.
struct FluidInterval {
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double porePressure_gcm3 = 0.0;
  double window_min_gcm3 = 0.0;
  double window_max_gcm3 = 0.0;
  double mapped_top_cm = 0.0;     // as written
  double mapped_bottom_cm = 0.0;  // as written
  std::optional<double> fracturePressure_gcm3 = std::nullopt;  // when the document gives it
};

// One open-hole section or casing string; its size is the hole's diameter
// or the string's outer diameter.
struct BoreInterval {
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double size_mm = 0.0;
  std::string note_in;
  double mapped_top_cm = 0.0;     // as written
  double mapped_bottom_cm = 0.0;  // as written
  // A casing string's cement top (measured depth, 0 at the surface), when
  // the document gives it; without it the string is drawn cemented from
  // its top.
  std::optional<double> cementTop_m = std::nullopt;
  // Where that cement top lies on the drawing's depth axis (map_cement_tops).
  std::optional<double> mapped_cement_top_cm = std::nullopt;

  // The width it is drawn with: its size at 1:20, as written.
  double mapped_width_cm() const;
};

// The scale every other depth is mapped through: the layers in their order,
// with their depths and their drawn tops and bottoms.
DepthScale depth_scale_of(const std::vector<MappedLayer>& layers);

// Each string's cement top mapped through the depth scale, as written: the
// run and the redraw both place it so.
void map_cement_tops(std::vector<BoreInterval>& strings, const DepthScale& depth_scale);

// One data set's rows, or why it has none: its table could not be read
// (`failure`, in the reader's own words), or there is no table at all (the
// data set was never made).
template <class Rows>
struct MappedRows {
  std::string path;          // its table's file, as the console names it
  std::optional<Rows> rows = std::nullopt;  // the rows, when they could be had
  std::string failure = {};

  bool absent() const { return !rows && failure.empty(); }
};

// The five data sets, each named by its table's file until told otherwise,
// and the depth scale they were mapped through.
struct MappedWell {
  MappedRows<std::vector<MappedLayer>> layers{.path = tables::kStratigraphy.file};
  MappedRows<std::vector<FluidInterval>> drilling_fluid{.path = tables::kDrillingFluid.file};
  MappedRows<DeviationTable> deviation{.path = tables::kDeviation.file};
  MappedRows<std::vector<BoreInterval>> hole_sections{.path = tables::kHoleSections.file};
  MappedRows<std::vector<BoreInterval>> casing_sections{.path = tables::kCasingSections.file};
  DepthScale depth_scale;
};

}  // namespace well
