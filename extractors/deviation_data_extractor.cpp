/*
 * Carries trajectory data from the document to its tables by two routes, with the calculations
 * left to rule functions that return values and the lines to print. The staged route writes raw
 * values unchanged, then reads them back, maps them and fills gaps on the drawing's scale. The
 * single-pass route fills gaps and checks the values in metres first, and maps afterwards.
 * Validation writes its completions into the object it is given, so export must follow it on that
 * same object.
 */
#include "extractors/deviation_data_extractor.h"

#include <utility>

#include "common/csv.h"
#include "model/well_type.h"
#include "extractors/extractor_support.h"

namespace well {
namespace {

// The facts of the document: a document that cannot be read leaves the
// well type unknown, with the reason, and the step goes on.
WellFacts read_well_facts(const WellDocument& document) {
  // The failure text is kept in the facts instead of being thrown; validation prints it later when
  // it finds no well type.
  try {
    return well_facts(load_document_for_extraction(document));
  } catch (const std::exception& error) {
    WellFacts facts;
    facts.well_type_failure = error_text(error);
    return facts;
  }
}

}  // namespace

// The console is held by reference and must outlive the extractor; the path and the document are
// moved in.
DeviationDataExtractor::DeviationDataExtractor(WellDocument document, std::string depth_scale_path,
                                               Console& console)
    : stratigraphy_csv_path(std::move(depth_scale_path)),
      document_(std::move(document)),
      console_(console) {}

// ---------------------------------------------------------------- stage 1

void DeviationDataExtractor::process_step1_extract(const std::string& output_path) {
  run_stage(1, console_, [&] {
    console_ << "【第一步】提取原始井斜数据: " << json_file_path() << '\n';
    const Json& document = load_json_data();
    console_ << "✓ JSON数据加载成功\n";
    // This reference points into the loaded document and copies nothing, so the raw export sees
    // the values as the document gives them.
    const Json& deviation_data = extract_deviation_data(document);
    console_ << "✓ 井斜数据提取成功\n";
    export_raw_data(deviation_data, output_path);
    console_ << "✓ 第一步完成！\n\n";
  });
}

const Json& DeviationDataExtractor::load_json_data() const { return load_document_for_extraction(document_); }

const Json& DeviationDataExtractor::extract_deviation_data(const Json& document) const {
  // The object test comes before the key lookup, so a document that is an array, for instance, is
  // reported as lacking the field.
  if (!document.is_object() || !document.contains("deviationData")) {
    throw WellError("JSON数据中缺少 'deviationData' 字段");
  }
  const Json& deviation_data = document.at("deviationData");
  if (!deviation_data.is_object()) throw WellError("deviationData字段应该是一个字典");
  return deviation_data;
}

Json& DeviationDataExtractor::extract_deviation_data(Json& document) const {
  // std::as_const selects the const overload; without it this function would call itself
  // endlessly. Casting const away is valid because the caller passed a modifiable document.
  return const_cast<Json&>(extract_deviation_data(std::as_const(document)));
}

void DeviationDataExtractor::export_raw_data(const Json& deviation_data, const std::string& output_path) const {
  const std::vector<CsvRow> rows = raw_deviation_rows(deviation_data);
  with_error_prefix("导出原始CSV文件失败: ",
                    [&] { write_csv_file(output_path, tables::kDeviationRaw.header(), rows); });
  console_ << "✓ 原始井斜数据已导出到 " << output_path << '\n';
  console_ << "  总共导出 " << rows.size() << " 个参数\n";
}

// ---------------------------------------------------------------- stage 2

void DeviationDataExtractor::process_step2_map(const std::string& raw_path, const std::string& output_path) {
  run_stage(2, console_, [&] {
    console_ << "【第二步】映射井斜数据: " << raw_path << " -> " << output_path << '\n';
    // Passes the member path as it stands now, so a change to stratigraphy_csv_path after
    // construction takes effect here.
    map_raw_data(raw_path, stratigraphy_csv_path, output_path);
    console_ << "✓ 第二步完成！\n\n";
  });
}

void DeviationDataExtractor::map_raw_data(const std::string& raw_path, const std::string& stratigraphy_csv,
                                          const std::string& output_path) const {
  console_ << "\n开始从 " << raw_path << " 读取原始数据...\n";
  const CsvTable raw_table = read_raw_table(raw_path);
  RawDeviationValues raw;
  with_error_prefix("读取原始CSV文件失败: ", [&] { raw = raw_deviation_values(raw_table); });
  console_ << "✓ 读取到 " << raw.size() << " 个井斜参数\n";

  // The raw table supplies the angle, but the well facts still come from the document, so this
  // stage reads it as well. A document that cannot be read does not stop the mapping.
  const MappedAngle angle = choose_mapped_angle(raw_value(raw, deviation::kAngle), read_well_facts(document_));
  console_.lines(angle.lines);

  const DepthScale scale = load_stratigraphy_mapping(stratigraphy_csv, console_);
  console_ << "第一步：直接映射原始数据...\n";
  DirectMappings direct;
  for (const DeviationParameter& depth : {deviation::kKickoff, deviation::kTargetA, deviation::kTargetB,
                                          deviation::kVerticalDepthA, deviation::kRealKickoff}) {
    const std::optional<double> value = raw_value(raw, depth);
    // Skipping leaves no entry in the map, so the geometry step can tell a missing depth from one
    // mapped to 0 cm.
    if (!value) continue;
    direct[depth.name] = calculate_mapped_depth(*value, scale);
    console_.line(direct_mapping_line(depth, *value, direct[depth.name]));
  }

  // The build-up geometry holds for the mapped depths as well, so a missing
  // one follows from the other two on the drawing's own scale.
  console_ << "\n第二步：使用直接映射值进行几何关系计算...\n";
  // Needs the finished direct mappings and the chosen angle, so it has to follow both.
  const MappedBuildUp build_up = complete_mapped_build_up(direct, angle.angle_deg);
  console_.lines(build_up.lines);
  console_ << "\n✓ 映射深度计算完成\n";

  const MappedDeviationRows table = mapped_deviation_rows(raw, direct, build_up, angle);
  console_.lines(table.lines);
  with_error_prefix("导出映射CSV文件失败: ",
                    [&] { write_csv_file(output_path, tables::kDeviation.header(), table.rows); });
  console_ << "✓ 映射后的井斜数据已导出到 " << output_path << '\n';
  console_ << "  总共导出 " << table.rows.size() << " 个参数\n";
}

// ---------------------------------------------------------------- single pass

void DeviationDataExtractor::process(const std::string& output_path) {
  try {
    console_ << "开始处理文件: " << json_file_path() << '\n';
    // A copy, not a reference: the completions made during validation change this local document
    // and leave the loaded one as it was.
    Json document = load_json_data();
    console_ << "✓ JSON数据加载成功\n";
    const DepthScale scale = load_stratigraphy_mapping(stratigraphy_csv_path, console_);
    // Taken before validation starts to alter the document.
    const WellFacts facts = well_facts(document);
    // Refers into the local copy, so validation's completions are what export_to_csv then reads.
    Json& deviation_data = extract_deviation_data(document);
    console_ << "✓ 井斜数据提取成功\n";
    validate_deviation_data(deviation_data, facts);
    export_to_csv(deviation_data, scale, output_path);
    console_ << "\n处理完成！\n";
  } catch (const std::exception& error) {
    // Whatever standard exception arrives is printed once and leaves as a WellError, so callers
    // have a single type to catch.
    const std::string message = error_text(error);
    console_ << "❌ 处理失败: " << message << '\n';
    throw WellError(message);
  }
}

bool DeviationDataExtractor::validate_deviation_data(Json& deviation_data) const {
  return validate_deviation_data(deviation_data, read_well_facts(document_));
}

bool DeviationDataExtractor::validate_deviation_data(Json& deviation_data, const WellFacts& facts) const {
  if (!deviation_data.is_object()) throw WellError("deviationData字段应该是一个字典");
  console_ << "开始验证井斜数据...\n";
  // Each rule reads the current object and returns a replacement, which is stored before the next
  // rule runs. The calls below therefore build on one another, and their order matters.
  const auto apply = [&](DeviationUpdate update) {
    deviation_data = std::move(update.deviation_data);
    console_.lines(update.lines);
  };

  // An unknown well type only warns; the checks for a well that is not straight then run.
  if (!facts.well_type) {
    console_ << "⚠️ 读取井类型失败: " << facts.well_type_failure << '\n';
  } else if (*facts.well_type == kStraightWell) {
    // A missing total depth is passed as 0 here, but as null to the kickoff rule below.
    apply(with_straight_well_defaults(deviation_data, facts.total_depth.value_or(Json(0))));
    console_ << "✓ 直井模式：跳过数据验证\n";
    // Returning here means a straight well skips the angle, geometry and depth-order steps.
    return true;
  }

  apply(with_missing_kickoff_filled(deviation_data, facts.total_depth.value_or(Json())));
  const std::string well_type = facts.well_type_or_blank();
  // The default goes in before the check, so a filled-in angle is checked like a given one.
  apply(with_missing_angle_defaulted(deviation_data, well_type));
  apply(with_angle_checked(deviation_data, well_type));
  // Kickoff, A and the vertical depth of A: any two give the third.
  if (const auto line = geometry_parameters_line(deviation_data)) console_.line(*line);
  apply(with_build_up_completed(deviation_data));
  // A, B and the distance AB: any two give the third.
  apply(with_targets_completed(deviation_data));
  // Runs last so that the order test also covers depths the completions have just supplied.
  require_depth_order(deviation_data);
  console_ << "✓ 井斜数据验证通过\n";
  return true;
}

void DeviationDataExtractor::export_to_csv(const Json& deviation_data, const DepthScale& depth_scale,
                                           const std::string& output_path) const {
  console_ << "计算映射深度...\n";
  // Maps the depths as they stand in metres, so gaps should already have been filled by
  // validation, as process does.
  const SinglePassRows table = single_pass_deviation_rows(deviation_data, depth_scale);
  console_.lines(table.lines);
  with_error_prefix("导出CSV文件失败: ",
                    [&] { write_csv_file(output_path, tables::kDeviationSinglePass.header(), table.rows); });
  console_ << "✓ 井斜数据已成功导出到 " << output_path << '\n';
  console_ << "  总共导出 " << table.rows.size() << " 个参数\n";
}

}  // namespace well
