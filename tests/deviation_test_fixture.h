#pragma once
// What the deviation data tests share: a scratch folder holding a well-data
// document and a two-layer depth scale, and the tables of both stages.
#include <string>
#include <vector>

#include "extractors/deviation_data_extractor.h"
#include "tests/section_extractor_fixture.h"

namespace well::testing {

// 0–1000 m drawn 0.0–4.0 cm and 1000–3000 m drawn 4.0–10.0 cm: 800 m → 3.2,
// 900 m → 3.6, 1000 m → 4.0, 1180 m → 4.54, 1200 m → 4.6, 1500 m → 5.5,
// 2000 m → 7.0, 2600 m → 8.8, and 3300 m (below the last layer) → 11.0.
inline std::string two_layer_depth_scale() {
  return csv_bytes({
      "序号,地层名称,顶部深度_m,底部深度_m,厚度_cm,映射厚度_cm,映射顶部_cm,映射底部_cm,备注",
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

class DeviationScratch : public ScratchDir {
 public:
  explicit DeviationScratch(const std::string& document) {
    write("well_data.json", document);
    write("stratigraphy.csv", two_layer_depth_scale());
  }
  std::string at(const std::string& name) const { return (path() / name).string(); }
  std::string document() const { return at("well_data.json"); }
  std::string depth_scale() const { return at("stratigraphy.csv"); }
  std::string raw() const { return at("deviationData_raw.csv"); }
  std::string mapped() const { return at("deviationData.csv"); }

  // Each stage on an extractor of its own, as the pipeline runs them.
  Outcome extract() const {
    return run_captured([&] { DeviationDataExtractor(document()).process_step1_extract(raw()); });
  }
  Outcome map(const std::string& document_path) const {
    return run_captured(
        [&] { DeviationDataExtractor(document_path, depth_scale()).process_step2_map(raw(), mapped()); });
  }
  Outcome map() const { return map(document()); }
};

inline const char kRawDeviationHeader[] = "参数名称,数值,单位";
inline const char kMappedDeviationHeader[] = "参数名称,数值_m,直接映射_cm,映射值_cm,单位,备注";

inline std::string mapped_deviation_table(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{kMappedDeviationHeader};
  lines.insert(lines.end(), rows.begin(), rows.end());
  return csv_bytes(lines);
}

}  // namespace well::testing
