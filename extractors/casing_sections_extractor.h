#pragma once
// The casing strings (liners included), ordered by their shoe, since a liner
// hung deep can still end above a string that starts at the surface.
#include <string>

#include "common/console.h"
#include "common/json_document.h"
#include "model/tables.h"
#include "model/depth_mapping.h"

namespace well {

class CasingSectionsExtractor : public DepthMappingMixin {
 public:
  explicit CasingSectionsExtractor(WellDocument document,
                                   const std::string& depth_scale_path = tables::kStratigraphy.file,
                                   Console& console = Console::standard());

  const Json& load_json_data() const;
  Json extract_casing_sections_data(const Json& document) const;
  void export_raw_data(const Json& sections, const std::string& output_path = tables::kCasingSectionsRaw.file) const;
  void map_raw_data(const std::string& raw_path = tables::kCasingSectionsRaw.file,
                    const std::string& depth_scale_path = tables::kStratigraphy.file,
                    const std::string& output_path = tables::kCasingSections.file) const;

  // Stage 1: document to raw table. Stage 2: raw table to mapped table.
  void process_step1_extract(const std::string& output_path = tables::kCasingSectionsRaw.file);
  void process_step2_map(const std::string& raw_path = tables::kCasingSectionsRaw.file,
                         const std::string& output_path = tables::kCasingSections.file);

  // The single-pass route, straight from the document, with strict checks.
  // True, or WellError naming the first item that fails.
  bool validate_data(const Json& sections) const;
  void export_to_csv(const Json& sections, const DepthScale& scale,
                     const std::string& output_path = tables::kCasingSectionsSinglePass.file) const;
  void process(const std::string& output_path = tables::kCasingSectionsSinglePass.file);

  // The path of the well-data document.
  const std::string& json_file_path() const { return document_.path(); }
  std::string stratigraphy_csv_path;

 private:
  WellDocument document_;
  Console& console_;
};

}  // namespace well
