#pragma once
// Trajectory parameters of the well (kickoff point, deviation angle, targets
// A and B): the document's values to the raw table, and the raw table mapped
// onto the drawing's depth axis, with the gaps the document leaves filled in
// from the build-up geometry where that is possible.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "common/json_document.h"
#include "common/tables.h"
#include "extractors/deviation_defaults.h"
#include "extractors/depth_mapping.h"

namespace well {

// The seven parameters in the order every deviation table lists them.
inline constexpr DeviationParameter kDeviationParameters[] = {
    {"kickoffPoint_m", "造斜点深度", "m"},
    {"deviationAngle_deg", "井斜角度", "deg"},
    {"targetPointA_m", "目标点A深度", "m"},
    {"targetPointB_m", "目标点B深度", "m"},
    {"targetPointA_verticalDepth_m", "A点垂深", "m"},
    {"REAL_kickoffPoint_m", "真实造斜点深度", "m"},
    {"DistanceAB_m", "AB点距离", "m"},
};


class DeviationDataExtractor : public DepthMappingMixin {
 public:
  explicit DeviationDataExtractor(std::string json_file_path, std::string stratigraphy_csv_path = "stratigraphy.csv")
      : json_file_path(std::move(json_file_path)), stratigraphy_csv_path(std::move(stratigraphy_csv_path)) {}

  std::string json_file_path;
  std::string stratigraphy_csv_path;

  // Stage 1: the document's values to the raw table, unchanged.
  void process_step1_extract(const std::string& output_path = "deviationData_raw.csv");
  // Stage 2: the raw table mapped and completed into the parameter table.
  void process_step2_map(const std::string& raw_path = "deviationData_raw.csv",
                         const std::string& output_path = "deviationData.csv");

  Json load_json_data() const;
  // The document's own `deviationData` object, so that completions land in it.
  Json& extract_deviation_data(Json& document) const;
  void export_raw_data(const Json& deviation_data, const std::string& output_path = "deviationData_raw.csv") const;
  void map_raw_data(const std::string& raw_path = "deviationData_raw.csv",
                    const std::string& stratigraphy_csv = "stratigraphy.csv",
                    const std::string& output_path = "deviationData.csv") const;

  // Single pass: validate in metres, then map and write a table of its own layout.
  void process(const std::string& output_path = "deviationData.csv");
  bool validate_deviation_data(Json& deviation_data) const;
  void export_to_csv(const Json& deviation_data, const DepthScale& depth_scale,
                     const std::string& output_path = "deviationData.csv") const;

 private:
  // `wellType` trimmed and lower-cased ("" when absent). Throws WellError when
  // the document cannot be read or the value is not a text.
  std::string read_well_type() const;
};

}  // namespace well
