/*
 * Turns the document's layers into the stratigraphic column in two stages. The first sorts them by
 * top depth, drops incomplete ones and writes the raw table, which it also returns. The second
 * takes that table as a value, shares the column's height out by true thickness, raises thin
 * layers, stacks the result and writes the mapped table. The order inside the second stage
 * matters, because each step changes the same vector and the next one builds on it.
 */
#include "extractors/stratigraphy_data.h"

#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "extractors/messages.h"
#include "extractors/section_tables.h"
#include "model/drawing_scale.h"
#include "model/tables.h"

namespace well {
namespace {

namespace msg = extractor_messages;

double thickness_m(const MappedLayer& layer) { return layer.bottomDepth_m - layer.topDepth_m; }

// The layers of a raw table in table order, with their names and depths.
std::vector<MappedLayer> read_raw_layers(const CsvTable& table) {
  std::vector<MappedLayer> layers;
  with_error_prefix(msg::kRawTableUnreadable, [&] {
    const std::size_t name_column = table.column(column::kLayerName);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      MappedLayer layer;
      layer.name = table.cell(row, name_column);
      layer.topDepth_m = table.number(row, column::kTopDepth_m);
      layer.bottomDepth_m = table.number(row, column::kBottomDepth_m);
      layers.push_back(std::move(layer));
    }
  });
  return layers;
}

// Shares the column's height out in proportion to the layers' own thickness.
void share_mapped_thickness(std::vector<MappedLayer>& layers, Console& console) {
  const double column_height_cm = kColumnHeight_cm;
  // Adds up the layers' own thicknesses, not the span from first top to last bottom, so a gap
  // between two layers takes no height.
  double total_m = 0.0;
  for (const auto& layer : layers) total_m += thickness_m(layer);
  // With no layers the total was never a sum of doubles and reads "0".
  const std::string total_text = layers.empty() ? "0" : format_shortest(total_m);
  console << msg::total_true_thickness(total_text) << '\n';
  console << msg::total_mapped_thickness(format_shortest(column_height_cm)) << '\n';
  // Must come before the division below. An empty table passes, since the loop then divides
  // nothing, and ends as a table without rows.
  if (!layers.empty() && total_m == 0.0) throw WellError(msg::kZeroTotalThickness);
  for (auto& layer : layers) {
    // Two layers of 100 m and 300 m in a column of 20 cm get 100 / 400 * 20 = 5 cm and 15 cm.
    layer.mapped_thickness_cm = (thickness_m(layer) / total_m) * column_height_cm;
    layer.remark = msg::mapped_thickness_remark(format_shortest(thickness_m(layer)), total_text,
                                              format_shortest(column_height_cm),
                                              format_fixed(layer.mapped_thickness_cm, 4));
  }
  console << msg::kThicknessShared << '\n';
}

// Every layer thinner than the minimum is drawn at the minimum.
void raise_thin_layers(std::vector<MappedLayer>& layers, Console& console) {
  int raised = 0;
  for (auto& layer : layers) {
    // A layer exactly at the minimum is left as it is and keeps its proportional remark.
    if (layer.mapped_thickness_cm >= kMinimumLayerThickness_cm) continue;
    // Taken before the thickness is overwritten, as both the console line and the new remark quote
    // the old value.
    const std::string old = format_fixed(layer.mapped_thickness_cm, 4);
    console << msg::layer_raised(layer.name, old) << '\n';
    // The other layers are not reduced in return, so the column may end up taller than
    // kColumnHeight_cm: a layer raised from 0.10 cm to 0.24 cm adds 0.14 cm.
    layer.mapped_thickness_cm = kMinimumLayerThickness_cm;
    layer.remark = msg::raised_layer_remark(old);
    ++raised;
  }
  if (raised > 0) {
    console << msg::layers_raised(raised) << '\n';
  } else {
    console << msg::kNoLayerRaised << '\n';
  }
}

// Lays the layers one under the other from 0; returns the column's height.
double stack_layers(std::vector<MappedLayer>& layers) {
  double position_cm = 0.0;
  double sum_cm = 0.0;
  for (auto& layer : layers) {
    // Each top is the very value of the bottom before it, so neighbours join without gap or
    // overlap.
    layer.mapped_top_cm = position_cm;
    layer.mapped_bottom_cm = layer.mapped_top_cm + layer.mapped_thickness_cm;
    position_cm = layer.mapped_bottom_cm;
    sum_cm += layer.mapped_thickness_cm;
  }
  return sum_cm;
}

// The column's drawn values as the table writes them, once the layers are
// stacked: every later reader, the diagram included, takes these.
void hold_as_written(std::vector<MappedLayer>& layers) {
  // Must follow stack_layers: converting the thicknesses first would let their rounding add up
  // down the column. As a bottom and the next top are equal before this step, they are still equal
  // after it.
  for (auto& layer : layers) {
    layer.mapped_thickness_cm = as_written_cm(layer.mapped_thickness_cm);
    layer.mapped_top_cm = as_written_cm(layer.mapped_top_cm);
    layer.mapped_bottom_cm = as_written_cm(layer.mapped_bottom_cm);
  }
}

CsvRow mapped_row(std::size_t index, const MappedLayer& layer) {
  // The cells must keep the column order of tables::kStratigraphy, and their number counts too:
  // table_value adds the optional column to the header when the first row is longer than the
  // record's columns.
  return {std::to_string(index + 1),
          layer.name,
          format_shortest(layer.topDepth_m),
          format_shortest(layer.bottomDepth_m),
          format_rounded(thickness_m(layer) * 100.0, 2),
          mapped_cm_cell(layer.mapped_thickness_cm),
          mapped_cm_cell(layer.mapped_top_cm),
          mapped_cm_cell(layer.mapped_bottom_cm),
          layer.remark};
}

// Layers without a name or a depth are left out; the others keep their
// place in the sorted list as their number, so the gap shows.
std::vector<CsvRow> raw_rows(const std::vector<const LayerItem*>& sorted) {
  std::vector<CsvRow> rows;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const LayerItem& layer = *sorted[i];
    // Absence is tested first because the second test dereferences the name's JSON value; a name
    // that is present but not truthy counts as missing too.
    const bool named = !layer.name_value.absent() && json_truthy(*layer.name_value.json);
    if (!named || layer.top.missing() || layer.bottom.missing()) continue;
    rows.push_back({std::to_string(i + 1), layer.name_value.written(), layer.top.written(), layer.bottom.written()});
  }
  return rows;
}

}  // namespace

CsvTable stratigraphy_table(const std::vector<MappedLayer>& layers) {
  std::vector<CsvRow> rows;
  rows.reserve(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) rows.push_back(mapped_row(i, layers[i]));
  return table_value(tables::kStratigraphy, std::move(rows));
}

CsvTable extract_stratigraphy(const WellDesign& design, const OutputFolder& folder, Console& console) {
  // Declared outside the stage so that it can be returned; when the stage fails, the exception
  // leaves and no table is handed on.
  CsvTable raw;
  run_stage([&] {
    console << msg::extraction_started(msg::kStrata, design.document_path) << '\n';
    console << msg::kJsonLoaded << '\n';
    const WellModel& model = design.model;
    // Checked before the layers are used, so a missing or malformed list is reported as such and
    // not as zero layers.
    require_list(model.stratigraphy);
    const std::vector<LayerItem>& layers = model.layers;
    console << msg::items_found(layers.size(), msg::kStrata) << '\n';
    // These are pointers into the design's own layers: the model keeps its order, and the pointers
    // hold only as long as the design does.
    const std::vector<const LayerItem*> sorted = sorted_items(layers, &LayerItem::top);
    with_error_prefix(msg::kRawTableUnwritable, [&] {
      raw = table_value(tables::kStratigraphyRaw, raw_rows(sorted));
      write_table(folder, raw);
    });
    console << msg::raw_table_exported(msg::kStrata, raw.path) << '\n';
    console << msg::items_exported(layers.size(), msg::kStrata) << '\n';
    console << msg::step_completed(1) << "\n\n";
  });
  return raw;
}

std::vector<MappedLayer> map_stratigraphy(const CsvTable& raw, const OutputFolder& folder, Console& console) {
  std::vector<MappedLayer> layers;
  run_stage([&] {
    console << msg::mapping_started(msg::kStrata, raw.path, tables::kStratigraphy.file) << '\n';
    console << '\n' << msg::reading_raw_table(raw.path) << '\n';
    // Reads the rows already in memory; the raw file's path serves the messages only, so a file
    // edited between the stages has no effect here.
    layers = read_raw_layers(raw);
    console << msg::items_read(layers.size(), msg::kStrata) << '\n';
    share_mapped_thickness(layers, console);
    raise_thin_layers(layers, console);
    console << msg::kComputingMappedTopsAndBottoms << '\n';
    // The sum is taken before hold_as_written, so the total printed at the end adds up the
    // unconverted thicknesses, raised layers included.
    const double sum_cm = stack_layers(layers);
    hold_as_written(layers);
    console << msg::kMappedDepthsComputed << '\n';
    with_error_prefix(msg::kMappedTableUnwritable, [&] {
      write_table(folder, stratigraphy_table(layers));
      console << '\n' << msg::mapped_table_exported(msg::kStrata, tables::kStratigraphy.file) << '\n';
      console << msg::items_exported(layers.size(), msg::kStrata) << '\n';
      console << msg::mapped_thickness_sum(format_fixed(sum_cm, 4)) << '\n';
    });
    console << msg::step_completed(2) << "\n\n";
  });
  // The caller gets the same converted values that went into the table, not the finer ones used
  // for stacking.
  return layers;
}

}  // namespace well
