#pragma once
// The casing strings (liners included), ordered by their shoe, since a liner
// hung deep can still end above a string that starts at the surface.
#include <string>

#include "common/json_document.h"
#include "extractors/depth_mapping.h"

namespace well {

class CasingSectionsExtractor : public DepthMappingMixin {
 public:
  explicit CasingSectionsExtractor(const std::string& json_file_path,
                                   const std::string& stratigraphy_csv_path = "stratigraphy.csv");

  Json load_json_data() const;
  Json extract_casing_sections_data(const Json& document) const;
  void export_raw_data(const Json& sections, const std::string& output_path = "casing_sections_raw.csv") const;
  void map_raw_data(const std::string& raw_path = "casing_sections_raw.csv",
                    const std::string& stratigraphy_csv_path = "stratigraphy.csv",
                    const std::string& output_path = "casing_sections.csv") const;

  // Stage 1: document to raw table. Stage 2: raw table to mapped table.
  void process_step1_extract(const std::string& output_path = "casing_sections_raw.csv");
  void process_step2_map(const std::string& raw_path = "casing_sections_raw.csv",
                         const std::string& output_path = "casing_sections.csv");

  // The single-pass route, straight from the document, with strict checks.
  bool validate_data(const Json& sections) const;
  void export_to_csv(const Json& sections, const DepthScale& scale,
                     const std::string& output_path = "casing_sections.csv") const;
  void process(const std::string& output_path = "casing_sections.csv");

  std::string json_file_path;
  std::string stratigraphy_csv_path;
};

}  // namespace well
