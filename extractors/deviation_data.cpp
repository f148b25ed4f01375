#include "extractors/deviation_data.h"

#include "extractors/deviation_rules.h"
#include "extractors/extractor_support.h"

namespace well {
namespace {

const Json& deviation_data_of(const Json& document) {
  if (!document.is_object() || !document.contains("deviationData")) {
    throw WellError("JSON数据中缺少 'deviationData' 字段");
  }
  const Json& deviation_data = document.at("deviationData");
  if (!deviation_data.is_object()) throw WellError("deviationData字段应该是一个字典");
  return deviation_data;
}

// The facts of the document: a document that cannot be read leaves the
// well type unknown, with the reason, and the step goes on.
WellFacts read_well_facts(const WellDocument& document) {
  try {
    return well_facts(load_document_for_extraction(document));
  } catch (const std::exception& error) {
    WellFacts facts;
    facts.well_type_failure = error_text(error);
    return facts;
  }
}

DirectMappings map_given_depths(const RawDeviationValues& raw, const DepthScale& scale, Console& console) {
  DirectMappings direct;
  for (const DeviationParameter& depth : {deviation::kKickoff, deviation::kTargetA, deviation::kTargetB,
                                          deviation::kVerticalDepthA, deviation::kRealKickoff}) {
    const std::optional<double> value = raw_value(raw, depth);
    if (!value) continue;
    direct[depth.name] = calculate_mapped_depth(*value, scale);
    console.line(direct_mapping_line(depth, *value, direct[depth.name]));
  }
  return direct;
}

}  // namespace

CsvTable extract_deviation_data(const WellDocument& document, const OutputFolder& folder, Console& console) {
  CsvTable raw;
  run_stage(1, console, [&] {
    console << "【第一步】提取原始井斜数据: " << document.path() << '\n';
    const Json& well_data = load_document_for_extraction(document);
    console << "✓ JSON数据加载成功\n";
    const Json& deviation_data = deviation_data_of(well_data);
    console << "✓ 井斜数据提取成功\n";
    with_error_prefix(kRawTableUnwritable, [&] {
      raw = table_value(tables::kDeviationRaw, raw_deviation_rows(deviation_data));
      write_table(folder, raw);
    });
    console << "✓ 原始井斜数据已导出到 " << raw.path << '\n';
    console << "  总共导出 " << raw.rows.size() << " 个参数\n";
    console << "✓ 第一步完成！\n\n";
  });
  return raw;
}

void map_deviation_data(const CsvTable& raw, const MappingContext& context, MappedDataSets& mapped) {
  Console& console = context.console;
  run_stage(2, console, [&] {
    console << "【第二步】映射井斜数据: " << raw.path << " -> " << tables::kDeviation.file << '\n';
    console << "\n开始从 " << raw.path << " 读取原始数据...\n";
    RawDeviationValues values;
    with_error_prefix(kRawTableUnreadable, [&] { values = raw_deviation_values(raw); });
    console << "✓ 读取到 " << values.size() << " 个井斜参数\n";

    const MappedAngle angle = choose_mapped_angle(raw_value(values, deviation::kAngle),
                                                  read_well_facts(context.document));
    console.lines(angle.lines);

    print_depth_scale_taken(context.depth_scale, console);
    console << "第一步：直接映射原始数据...\n";
    const DirectMappings direct = map_given_depths(values, context.depth_scale, console);

    // The build-up geometry holds for the mapped depths as well, so a missing
    // one follows from the other two on the drawing's own scale.
    console << "\n第二步：使用直接映射值进行几何关系计算...\n";
    const MappedBuildUp build_up = complete_mapped_build_up(direct, angle.angle_deg);
    console.lines(build_up.lines);
    console << "\n✓ 映射深度计算完成\n";

    MappedDeviationRows table = mapped_deviation_rows(values, direct, build_up, angle);
    console.lines(table.lines);
    with_error_prefix(kMappedTableUnwritable, [&] { write_table(context.folder, table.table.table()); });
    console << "✓ 映射后的井斜数据已导出到 " << tables::kDeviation.file << '\n';
    console << "  总共导出 " << table.table.rows.size() << " 个参数\n";
    mapped.deviation = std::move(table.table);
    console << "✓ 第二步完成！\n\n";
  });
}

}  // namespace well
