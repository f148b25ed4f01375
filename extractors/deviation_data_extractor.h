#pragma once
// Trajectory parameters of the well (kickoff point, deviation angle, targets
// A and B): the document's values to the raw table, and the raw table mapped
// onto the drawing's depth axis, with the gaps the document leaves filled in
// from the build-up geometry where that is possible. The rules are in
// deviation_rules.h; this class reads, prints and writes.
#include <string>

#include "common/console.h"
#include "common/json_document.h"
#include "model/tables.h"
#include "model/depth_mapping.h"
#include "extractors/deviation_rules.h"

namespace well {

class DeviationDataExtractor : public DepthMappingMixin {
 public:
  explicit DeviationDataExtractor(WellDocument document,
                                  std::string depth_scale_path = tables::kStratigraphy.file,
                                  Console& console = Console::standard());

  // The path of the well-data document.
  const std::string& json_file_path() const { return document_.path(); }
  std::string stratigraphy_csv_path;

  // Stage 1: the document's values to the raw table, unchanged.
  void process_step1_extract(const std::string& output_path = tables::kDeviationRaw.file);
  // Stage 2: the raw table mapped and completed into the parameter table.
  void process_step2_map(const std::string& raw_path = tables::kDeviationRaw.file,
                         const std::string& output_path = tables::kDeviation.file);

  const Json& load_json_data() const;
  // The document's own `deviationData` object, so that completions land in it.
  Json& extract_deviation_data(Json& document) const;
  const Json& extract_deviation_data(const Json& document) const;
  void export_raw_data(const Json& deviation_data, const std::string& output_path = tables::kDeviationRaw.file) const;
  void map_raw_data(const std::string& raw_path = tables::kDeviationRaw.file,
                    const std::string& stratigraphy_csv = tables::kStratigraphy.file,
                    const std::string& output_path = tables::kDeviation.file) const;

  // Single pass: validate in metres, then map and write a table of its own layout.
  void process(const std::string& output_path = tables::kDeviationSinglePass.file);
  // The checks and completions in metres, written into `deviation_data`;
  // true, or WellError when refused. The well type and total depth come from
  // the document, read here, or from `facts` of the document already read.
  bool validate_deviation_data(Json& deviation_data) const;
  bool validate_deviation_data(Json& deviation_data, const WellFacts& facts) const;
  void export_to_csv(const Json& deviation_data, const DepthScale& depth_scale,
                     const std::string& output_path = tables::kDeviationSinglePass.file) const;

 private:
  WellDocument document_;
  Console& console_;
};

}  // namespace well
