/*
 * Runs the two trajectory stages as free functions that pass their rows on in memory. Extraction
 * checks the document part, writes the raw table and returns it; mapping parses that table, picks
 * an angle, maps the depths present, completes the others by geometry and stores the rows in the
 * mapped well. Each stage's work runs inside run_stage, and the write or parse steps add their own
 * error prefix.
 */
#include "extractors/deviation_data.h"

#include "extractors/deviation_rules.h"
#include "extractors/extractor_support.h"
#include "extractors/messages.h"

namespace well {
namespace {

namespace msg = extractor_messages;

// deviationData, which must be an object.
void require_deviation_data(const WellModel& model) {
  // Absence is tested first so that a missing part and one of the wrong kind get different
  // messages.
  const DocumentPart& part = model.deviation_part;
  if (part.absent()) throw WellError(msg::missing_key(part.key()));
  if (!part.is_object()) throw WellError(msg::not_a_dictionary(part.key()));
}

// A depth without a raw value gets no entry at all, rather than a zero, which leaves the gap
// visible to the geometry step. The list order is also the order of the printed lines.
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

// The table is declared outside the lambda, which fills it by reference, so that it can be
// returned once the stage has ended.
CsvTable extract_deviation_data(const WellDesign& design, const OutputFolder& folder, Console& console) {
  CsvTable raw;
  run_stage([&] {
    console << msg::extraction_started(msg::kDeviation, design.document_path) << '\n';
    console << msg::kJsonLoaded << '\n';
    require_deviation_data(design.model);
    console << msg::kDeviationDataFound << '\n';
    with_error_prefix(msg::kRawTableUnwritable, [&] {
      raw = table_value(tables::kDeviationRaw, raw_deviation_rows(design.model.deviation));
      write_table(folder, raw);
    });
    console << msg::raw_table_exported(msg::kDeviation, raw.path) << '\n';
    console << msg::items_exported(raw.rows.size(), msg::kParameters) << '\n';
    console << msg::step_completed(1) << "\n\n";
  });
  return raw;
}

void map_deviation_data(const CsvTable& raw, const MappingContext& context, MappedWell& mapped) {
  Console& console = context.console;
  run_stage([&] {
    console << msg::mapping_started(msg::kDeviation, raw.path, tables::kDeviation.file) << '\n';
    console << '\n' << msg::reading_raw_table(raw.path) << '\n';
    RawDeviationValues values;
    with_error_prefix(msg::kRawTableUnreadable, [&] { values = raw_deviation_values(raw); });
    console << msg::items_read(values.size(), msg::kDeviationParameters) << '\n';

    // The angle is settled before any depth is mapped, since both the geometry and the final rows
    // take it.
    const MappedAngle angle = choose_mapped_angle(raw_value(values, deviation::kAngle), well_facts(context.design));
    console.lines(angle.lines);

    print_depth_scale_taken(context.depth_scale, console);
    console << msg::kMappingDirectly << '\n';
    const DirectMappings direct = map_given_depths(values, context.depth_scale, console);

    // The build-up geometry holds for the mapped depths as well, so a missing
    // one follows from the other two on the drawing's own scale.
    console << '\n' << msg::kMappingByGeometry << '\n';
    const MappedBuildUp build_up = complete_mapped_build_up(direct, angle.angle_deg);
    console.lines(build_up.lines);
    console << '\n' << msg::kMappedDepthsComputed << '\n';

    // Receives the direct mappings and the completed build-up as separate values; the direct ones
    // are const and are not overwritten by the geometry.
    MappedDeviationRows table = mapped_deviation_rows(values, direct, build_up, angle);
    console.lines(table.lines);
    with_error_prefix(msg::kMappedTableUnwritable, [&] { write_table(context.folder, table.table.table()); });
    console << msg::mapped_table_exported(msg::kDeviation, tables::kDeviation.file) << '\n';
    console << msg::items_exported(table.table.rows.size(), msg::kParameters) << '\n';
    // The move comes after the table is written and its rows counted: a failure before this line
    // leaves the mapped well's rows untouched, and the count above still sees the full table.
    mapped.deviation.rows = std::move(table.table);
    console << msg::step_completed(2) << "\n\n";
  });
}

}  // namespace well
