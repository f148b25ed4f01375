/*
 * Turns the document's list of layers into a column measured in centimetres, in two stages that
 * meet only in the raw CSV file. The first stage checks the list, sorts it by top depth and writes
 * the complete layers. The second reads them back and passes one vector through sharing, raising
 * and stacking, each step filling fields that the next one reads. It never looks at the document,
 * so it can run alone on a raw file that already exists.
 */
#include "extractors/stratigraphy_extractor.h"

#include "common/csv.h"
#include "common/number_format.h"
#include "extractors/extractor_support.h"

namespace well {
namespace {

// The layers of a raw table in table order, with their names and depths.
std::vector<StratigraphyLayer> read_raw_layers(const std::string& raw_path) {
  const CsvTable table = read_raw_table(raw_path);
  std::vector<StratigraphyLayer> layers;
  with_error_prefix("读取原始CSV文件失败: ", [&] {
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

// Shares the total mapped thickness out in proportion to the layers' own.
void share_mapped_thickness(std::vector<StratigraphyLayer>& layers, double total_mapped_thickness_cm,
                            Console& console) {
  double total_m = 0.0;
  for (auto& layer : layers) {
    layer.thickness_m = layer.bottomDepth_m - layer.topDepth_m;
    total_m += layer.thickness_m;
  }
  // With no layers the total was never a sum of doubles and reads "0".
  const std::string total_text = layers.empty() ? "0" : format_shortest(total_m);
  console << "总实际厚度: " << total_text << "m\n";
  console << "总映射厚度: " << format_shortest(total_mapped_thickness_cm) << "cm\n";
  // An empty table gets past this check and ends as a mapped file with a header and no rows. The
  // sum is what is tested, so thicknesses that cancel out, such as 0 to 10 m with 10 to 0 m, stop
  // here as well.
  if (!layers.empty() && total_m == 0.0) {
    throw WellError("地层总实际厚度为0，无法按比例分配映射厚度（除数为零）");
  }
  for (auto& layer : layers) {
    // Layers of 300, 4 and 96 m total 400 m, so with 10 cm to share they get 7.5, 0.1 and 2.4 cm.
    layer.mapped_thickness_cm = (layer.thickness_m / total_m) * total_mapped_thickness_cm;
    layer.note = "映射厚度 = " + format_shortest(layer.thickness_m) + "m / " + total_text + "m × " +
                 format_shortest(total_mapped_thickness_cm) + "cm = " + format_fixed(layer.mapped_thickness_cm, 4) +
                 "cm";
  }
  console << "初始映射厚度分配完成\n";
}

// Every layer thinner than the minimum is drawn at the minimum.
void raise_thin_layers(std::vector<StratigraphyLayer>& layers, Console& console) {
  int raised = 0;
  for (auto& layer : layers) {
    if (layer.mapped_thickness_cm >= StratigraphyExtractor::kMinimumMappedThickness_cm) continue;
    const std::string old = format_fixed(layer.mapped_thickness_cm, 4);
    console << "  调整地层 '" << layer.name << "': " << old << "cm -> 0.24cm\n";
    // The other layers give nothing up, so the column grows: 7.5, 0.1 and 2.4 cm become 7.5, 0.24
    // and 2.4 cm, 10.14 cm in all. The 0.24 in the messages is plain text and has to follow the
    // constant if that changes.
    layer.mapped_thickness_cm = StratigraphyExtractor::kMinimumMappedThickness_cm;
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
  // The column starts at 0 whatever the first layer's true top is, and gaps between layers vanish
  // because only thicknesses are added up: 7.5, 0.24 and 2.4 cm end at 7.5, 7.74 and 10.14 cm.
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

// Numbers the rows afresh from 1, so gaps in the raw table's numbering do not carry over. The true
// thickness goes out in centimetres, 4 m as 400.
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

}  // namespace

void StratigraphyExtractor::process_step1_extract(const std::string& raw_path) {
  run_stage(1, console_, [&] {
    console_ << "【第一步】提取原始地层数据: " << json_file_path() << '\n';
    const Json& document = load_json_data();
    console_ << "✓ JSON数据加载成功\n";
    const Json layers = extract_stratigraphy(document);
    console_ << "✓ 提取到 " << layers.size() << " 个地层\n";
    export_raw_data(layers, raw_path);
    console_ << "✓ 第一步完成！\n\n";
  });
}

void StratigraphyExtractor::process_step2_map(const std::string& raw_path, const std::string& mapped_path) {
  run_stage(2, console_, [&] {
    console_ << "【第二步】映射地层数据: " << raw_path << " -> " << mapped_path << '\n';
    map_raw_data(raw_path, mapped_path);
    console_ << "✓ 第二步完成！\n\n";
  });
}

const Json& StratigraphyExtractor::load_json_data() const { return load_document_for_extraction(document_); }

// A null under the key counts as present and fails the list check instead; an empty list passes.
// The result is a copy of the list.
Json StratigraphyExtractor::extract_stratigraphy(const Json& document) const {
  if (!document.is_object() || !document.contains("stratigraphy")) {
    throw WellError("JSON数据中缺少 'stratigraphy' 字段");
  }
  const Json& layers = document["stratigraphy"];
  if (!layers.is_array()) throw WellError("stratigraphy字段应该是一个列表");
  return layers;
}

void StratigraphyExtractor::export_raw_data(const Json& layers, const std::string& path) const {
  // Sorted before the writer exists, so a list that cannot be ordered fails before the output is
  // opened.
  const std::vector<Json> sorted = sorted_by_depth(layers, "topDepth_m");
  with_error_prefix("导出原始CSV文件失败: ", [&] {
    CsvWriter writer(path);
    writer.write_row(tables::kStratigraphyRaw.header());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const Json& layer = sorted[i];
      const bool named = layer.contains("name") && json_truthy(layer["name"]);
      // The number written is the place in the sorted list, not a count of rows: if the second of
      // three layers has no bottom depth, the rows are numbered 1 and 3.
      if (!named || !has_value(layer, "topDepth_m") || !has_value(layer, "bottomDepth_m")) continue;
      writer.write_row({std::to_string(i + 1), json_text(layer["name"]), json_text(layer["topDepth_m"]),
                        json_text(layer["bottomDepth_m"])});
    }
    writer.commit();
  });
  console_ << "✓ 原始地层数据已导出到 " << path << '\n';
  console_ << "  总共导出 " << layers.size() << " 个地层\n";
}

void StratigraphyExtractor::map_raw_data(const std::string& raw_path, const std::string& mapped_path,
                                         double total_mapped_thickness_cm) const {
  console_ << "\n开始从 " << raw_path << " 读取原始数据...\n";
  std::vector<StratigraphyLayer> layers = read_raw_layers(raw_path);
  console_ << "✓ 读取到 " << layers.size() << " 个地层\n";
  share_mapped_thickness(layers, total_mapped_thickness_cm, console_);
  raise_thin_layers(layers, console_);
  console_ << "计算映射顶部和底部深度...\n";
  // Stacking has to wait until the thin layers are raised, since each top is the sum of the final
  // thicknesses above it.
  const double sum_cm = stack_layers(layers);
  console_ << "✓ 映射深度计算完成\n";

  with_error_prefix("导出映射CSV文件失败: ", [&] {
    CsvWriter writer(mapped_path);
    writer.write_row(tables::kStratigraphy.header());
    for (std::size_t i = 0; i < layers.size(); ++i) writer.write_row(mapped_row(i, layers[i]));
    writer.commit();
    console_ << "\n✓ 映射后的地层数据已导出到 " << mapped_path << '\n';
    console_ << "  总共导出 " << layers.size() << " 个地层\n";
    console_ << "  实际映射厚度总计: " << format_fixed(sum_cm, 4) << "cm\n";
  });
}

}  // namespace well
