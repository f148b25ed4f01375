#pragma once
// What the deviation data tests share: a scratch folder holding a well-data
// document and a two-layer depth scale, and the tables of both stages.
#include <string>
#include <vector>

#include "common/csv.h"
#include "extractors/deviation_data.h"
#include "tests/section_extractor_fixture.h"

namespace well::testing {

// 0–1000 m drawn 0.0–4.0 cm and 1000–3000 m drawn 4.0–10.0 cm: 800 m → 3.2,
// 900 m → 3.6, 1000 m → 4.0, 1180 m → 4.54, 1200 m → 4.6, 1500 m → 5.5,
// 2000 m → 7.0, 2600 m → 8.8, and 3300 m (below the last layer) → 11.0.
inline std::string two_layer_depth_scale() {
  return csv_bytes({
      header_line(tables::kStratigraphy),
      "1,上层,0.0,1000.0,100000.0,4.0,0.0,4.0,",
      "2,下层,1000.0,3000.0,200000.0,6.0,4.0,10.0,",
  });
}

// A document with a `wellType` (a JSON value, or nullptr for none) and a
// `deviationData` value (JSON text, or nullptr for none).
inline std::string deviation_document(const char* well_type_json, const char* deviation_json,
                                      const char* total_depth_json = "3000") {
  std::string text = R"({"wellName": "测试井")";
  if (well_type_json) text += std::string(R"(, "wellType": )") + well_type_json;
  if (total_depth_json) text += std::string(R"(, "totalDepth_m": )") + total_depth_json;
  if (deviation_json) text += std::string(R"(, "deviationData": )") + deviation_json;
  return text + "}";
}

// A scratch folder holding a well-data document, where the stages write
// their tables; the raw table stage 2 maps is the one in the folder, as
// stage 1 wrote it or a test put it there.
class DeviationScratch : public ScratchDir {
 public:
  explicit DeviationScratch(const std::string& document) { write("well_data.json", document); }
  std::string at(const std::string& name) const { return (path() / name).string(); }
  std::string document() const { return at("well_data.json"); }
  WellDesign design() const { return read_well_design(WellDocument(document()), document()).design; }
  // The tables as the console names them.
  std::string raw() const { return tables::kDeviationRaw.file; }
  std::string mapped() const { return tables::kDeviation.file; }

  Outcome extract() const {
    return run_captured([&](Console& console) {
      extract_deviation_data(design(), OutputFolder{path().string()}, console);
    });
  }
  // Stage 2 on the folder's raw table with the two-layer depth scale; the
  // table it makes lands in `made`.
  Outcome map(std::optional<DeviationTable>* made = nullptr) const {
    const DepthScale scale = depth_scale_of(parse_csv_text(two_layer_depth_scale()));
    const CsvTable raw_table = parse_csv_text(read(tables::kDeviationRaw.file), tables::kDeviationRaw.file);
    const WellDesign well_design = design();
    const OutputFolder folder{path().string()};
    MappedWell mapped_sets;
    Outcome outcome = run_captured([&](Console& console) {
      map_deviation_data(raw_table, {well_design, scale, folder, console}, mapped_sets);
    });
    if (made) *made = mapped_sets.deviation.rows;
    return outcome;
  }
};

inline const std::string kRawDeviationHeader = header_line(tables::kDeviationRaw);

inline std::string mapped_deviation_table(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{header_line(tables::kDeviation)};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return csv_bytes(lines);
}

}  // namespace well::testing
