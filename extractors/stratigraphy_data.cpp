#include "extractors/stratigraphy_data.h"

#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "extractors/messages.h"
#include "model/drawing_scale.h"
#include "model/tables.h"

namespace well {
namespace {

namespace msg = extractor_messages;

// The layers of a raw table in table order, with their names and depths.
std::vector<StratigraphyLayer> read_raw_layers(const CsvTable& table) {
  std::vector<StratigraphyLayer> layers;
  with_error_prefix(msg::kRawTableUnreadable, [&] {
    const std::size_t name_column = table.column(column::kLayerName);
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
      StratigraphyLayer layer;
      layer.name = table.cell(row, name_column);
      layer.topDepth_m = table.number(row, column::kTopDepth_m);
      layer.bottomDepth_m = table.number(row, column::kBottomDepth_m);
      layers.push_back(std::move(layer));
    }
  });
  return layers;
}

// Shares the column's height out in proportion to the layers' own thickness.
void share_mapped_thickness(std::vector<StratigraphyLayer>& layers, Console& console) {
  const double column_height_cm = kColumnHeight_cm;
  double total_m = 0.0;
  for (auto& layer : layers) {
    layer.thickness_m = layer.bottomDepth_m - layer.topDepth_m;
    total_m += layer.thickness_m;
  }
  // With no layers the total was never a sum of doubles and reads "0".
  const std::string total_text = layers.empty() ? "0" : format_shortest(total_m);
  console << msg::total_true_thickness(total_text) << '\n';
  console << msg::total_mapped_thickness(format_shortest(column_height_cm)) << '\n';
  if (!layers.empty() && total_m == 0.0) throw WellError(msg::kZeroTotalThickness);
  for (auto& layer : layers) {
    layer.mapped_thickness_cm = (layer.thickness_m / total_m) * column_height_cm;
    layer.note = msg::mapped_thickness_remark(format_shortest(layer.thickness_m), total_text,
                                              format_shortest(column_height_cm),
                                              format_fixed(layer.mapped_thickness_cm, 4));
  }
  console << msg::kThicknessShared << '\n';
}

// Every layer thinner than the minimum is drawn at the minimum.
void raise_thin_layers(std::vector<StratigraphyLayer>& layers, Console& console) {
  int raised = 0;
  for (auto& layer : layers) {
    if (layer.mapped_thickness_cm >= kMinimumLayerThickness_cm) continue;
    const std::string old = format_fixed(layer.mapped_thickness_cm, 4);
    console << msg::layer_raised(layer.name, old) << '\n';
    layer.mapped_thickness_cm = kMinimumLayerThickness_cm;
    layer.note = msg::raised_layer_remark(old);
    ++raised;
  }
  if (raised > 0) {
    console << msg::layers_raised(raised) << '\n';
  } else {
    console << msg::kNoLayerRaised << '\n';
  }
}

// Lays the layers one under the other from 0; returns the column's height.
double stack_layers(std::vector<StratigraphyLayer>& layers) {
  double position_cm = 0.0;
  double sum_cm = 0.0;
  for (auto& layer : layers) {
    layer.mapped_top_cm = position_cm;
    layer.mapped_bottom_cm = layer.mapped_top_cm + layer.mapped_thickness_cm;
    position_cm = layer.mapped_bottom_cm;
    sum_cm += layer.mapped_thickness_cm;
  }
  return sum_cm;
}

CsvRow mapped_row(std::size_t index, const StratigraphyLayer& layer) {
  return {std::to_string(index + 1),
          layer.name,
          format_shortest(layer.topDepth_m),
          format_shortest(layer.bottomDepth_m),
          format_rounded(layer.thickness_m * 100.0, 2),
          format_rounded(layer.mapped_thickness_cm, 4),
          format_rounded(layer.mapped_top_cm, 4),
          format_rounded(layer.mapped_bottom_cm, 4),
          layer.note};
}

// Layers without a name or a depth are left out; the others keep their
// place in the sorted list as their number, so the gap shows.
std::vector<CsvRow> raw_rows(const std::vector<const LayerItem*>& sorted) {
  std::vector<CsvRow> rows;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const LayerItem& layer = *sorted[i];
    const bool named = !layer.name_value.absent() && json_truthy(*layer.name_value.json);
    if (!named || layer.top.missing() || layer.bottom.missing()) continue;
    rows.push_back({std::to_string(i + 1), layer.name_value.written(), layer.top.written(), layer.bottom.written()});
  }
  return rows;
}

}  // namespace

CsvTable MappedLayers::table() const {
  std::vector<CsvRow> rows;
  rows.reserve(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) rows.push_back(mapped_row(i, layers[i]));
  return table_value(tables::kStratigraphy, std::move(rows));
}

DepthScale MappedLayers::depth_scale() const {
  std::vector<DepthScaleRecord> records;
  records.reserve(layers.size());
  for (const StratigraphyLayer& layer : layers) {
    records.push_back({layer.topDepth_m, layer.bottomDepth_m, round_half_even(layer.mapped_top_cm, 4),
                       round_half_even(layer.mapped_bottom_cm, 4)});
  }
  return DepthScale(std::move(records));
}

CsvTable extract_stratigraphy(const WellDesign& design, const OutputFolder& folder, Console& console) {
  CsvTable raw;
  run_stage([&] {
    console << msg::extraction_started(msg::kStrata, design.document_path) << '\n';
    console << msg::kJsonLoaded << '\n';
    const WellModel& model = design.model;
    require_list(model.stratigraphy);
    const std::vector<LayerItem>& layers = model.layers;
    console << msg::items_found(layers.size(), msg::kStrata) << '\n';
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

MappedLayers map_stratigraphy(const CsvTable& raw, const OutputFolder& folder, Console& console) {
  MappedLayers mapped;
  run_stage([&] {
    console << msg::mapping_started(msg::kStrata, raw.path, tables::kStratigraphy.file) << '\n';
    console << '\n' << msg::reading_raw_table(raw.path) << '\n';
    mapped.layers = read_raw_layers(raw);
    console << msg::items_read(mapped.layers.size(), msg::kStrata) << '\n';
    share_mapped_thickness(mapped.layers, console);
    raise_thin_layers(mapped.layers, console);
    console << msg::kComputingMappedTopsAndBottoms << '\n';
    const double sum_cm = stack_layers(mapped.layers);
    console << msg::kMappedDepthsComputed << '\n';
    with_error_prefix(msg::kMappedTableUnwritable, [&] {
      write_table(folder, mapped.table());
      console << '\n' << msg::mapped_table_exported(msg::kStrata, tables::kStratigraphy.file) << '\n';
      console << msg::items_exported(mapped.layers.size(), msg::kStrata) << '\n';
      console << msg::mapped_thickness_sum(format_fixed(sum_cm, 4)) << '\n';
    });
    console << msg::step_completed(2) << "\n\n";
  });
  return mapped;
}

}  // namespace well
