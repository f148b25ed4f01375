#include "extractors/stratigraphy_data.h"

#include "common/number_format.h"
#include "extractors/extractor_support.h"
#include "model/drawing_scale.h"
#include "model/tables.h"

namespace well {
namespace {

// The layers of a raw table in table order, with their names and depths.
std::vector<StratigraphyLayer> read_raw_layers(const CsvTable& table) {
  std::vector<StratigraphyLayer> layers;
  with_error_prefix(kRawTableUnreadable, [&] {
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
  console << "总实际厚度: " << total_text << "m\n";
  console << "总映射厚度: " << format_shortest(column_height_cm) << "cm\n";
  if (!layers.empty() && total_m == 0.0) {
    throw WellError("地层总实际厚度为0，无法按比例分配映射厚度（除数为零）");
  }
  for (auto& layer : layers) {
    layer.mapped_thickness_cm = (layer.thickness_m / total_m) * column_height_cm;
    layer.note = "映射厚度 = " + format_shortest(layer.thickness_m) + "m / " + total_text + "m × " +
                 format_shortest(column_height_cm) + "cm = " + format_fixed(layer.mapped_thickness_cm, 4) + "cm";
  }
  console << "初始映射厚度分配完成\n";
}

// Every layer thinner than the minimum is drawn at the minimum.
void raise_thin_layers(std::vector<StratigraphyLayer>& layers, Console& console) {
  int raised = 0;
  for (auto& layer : layers) {
    if (layer.mapped_thickness_cm >= kMinimumLayerThickness_cm) continue;
    const std::string old = format_fixed(layer.mapped_thickness_cm, 4);
    console << "  调整地层 '" << layer.name << "': " << old << "cm -> 0.24cm\n";
    layer.mapped_thickness_cm = kMinimumLayerThickness_cm;
    layer.note = "原映射厚度 = " + old + "cm，调整至最小值 0.24cm";
    ++raised;
  }
  if (raised > 0) {
    console << "✓ 共调整了 " << raised << " 个地层的映射厚度到最小值 0.24cm\n";
  } else {
    console << "✓ 所有地层映射厚度均大于最小值\n";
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

const Json& layers_of(const Json& document) {
  if (!document.is_object() || !document.contains("stratigraphy")) {
    throw WellError("JSON数据中缺少 'stratigraphy' 字段");
  }
  const Json& layers = document["stratigraphy"];
  if (!layers.is_array()) throw WellError("stratigraphy字段应该是一个列表");
  return layers;
}

// Layers without a name or a depth are left out; the others keep their
// place in the sorted list as their number, so the gap shows.
std::vector<CsvRow> raw_rows(const std::vector<Json>& sorted) {
  std::vector<CsvRow> rows;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const Json& layer = sorted[i];
    const bool named = layer.contains("name") && json_truthy(layer["name"]);
    if (!named || !has_value(layer, "topDepth_m") || !has_value(layer, "bottomDepth_m")) continue;
    rows.push_back({std::to_string(i + 1), json_text(layer["name"]), json_text(layer["topDepth_m"]),
                    json_text(layer["bottomDepth_m"])});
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

CsvTable extract_stratigraphy(const WellDocument& document, const OutputFolder& folder, Console& console) {
  CsvTable raw;
  run_stage(1, console, [&] {
    console << "【第一步】提取原始地层数据: " << document.path() << '\n';
    const Json& well_data = load_document_for_extraction(document);
    console << "✓ JSON数据加载成功\n";
    const Json& layers = layers_of(well_data);
    console << "✓ 提取到 " << layers.size() << " 个地层\n";
    const std::vector<Json> sorted = sorted_by_depth(layers, "topDepth_m");
    with_error_prefix(kRawTableUnwritable, [&] {
      raw = table_value(tables::kStratigraphyRaw, raw_rows(sorted));
      write_table(folder, raw);
    });
    console << "✓ 原始地层数据已导出到 " << raw.path << '\n';
    console << "  总共导出 " << layers.size() << " 个地层\n";
    console << "✓ 第一步完成！\n\n";
  });
  return raw;
}

MappedLayers map_stratigraphy(const CsvTable& raw, const OutputFolder& folder, Console& console) {
  MappedLayers mapped;
  run_stage(2, console, [&] {
    console << "【第二步】映射地层数据: " << raw.path << " -> " << tables::kStratigraphy.file << '\n';
    console << "\n开始从 " << raw.path << " 读取原始数据...\n";
    mapped.layers = read_raw_layers(raw);
    console << "✓ 读取到 " << mapped.layers.size() << " 个地层\n";
    share_mapped_thickness(mapped.layers, console);
    raise_thin_layers(mapped.layers, console);
    console << "计算映射顶部和底部深度...\n";
    const double sum_cm = stack_layers(mapped.layers);
    console << "✓ 映射深度计算完成\n";
    with_error_prefix(kMappedTableUnwritable, [&] {
      write_table(folder, mapped.table());
      console << "\n✓ 映射后的地层数据已导出到 " << tables::kStratigraphy.file << '\n';
      console << "  总共导出 " << mapped.layers.size() << " 个地层\n";
      console << "  实际映射厚度总计: " << format_fixed(sum_cm, 4) << "cm\n";
    });
    console << "✓ 第二步完成！\n\n";
  });
  return mapped;
}

}  // namespace well
