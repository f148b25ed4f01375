#include "extractors/casing_sections_extractor.h"

#include "extractors/extractor_support.h"
#include "extractors/section_tables.h"

namespace well {
namespace {

// Unlike an open-hole section, a casing string whose top equals its shoe passes the checks.
const WellboreSectionKind kCasingSections{
    .label = "套管段",
    .array_key = "casingSections",
    .sort_key = "bottomDepth_m",
    .size_key = "od_mm",
    .raw_size_column = "外径_mm",
    .size_cm_column = "外径_cm",
    .mapped_size_column = "映射外径_cm",
    .scale_note = "外径缩放比例1:20",
    .top_may_equal_bottom = true,
};

}  // namespace

CasingSectionsExtractor::CasingSectionsExtractor(const std::string& json_file_path,
                                                 const std::string& stratigraphy_csv_path)
    : json_file_path(json_file_path), stratigraphy_csv_path(stratigraphy_csv_path) {}

Json CasingSectionsExtractor::load_json_data() const { return load_document_for_extraction(json_file_path); }

Json CasingSectionsExtractor::extract_casing_sections_data(const Json& document) const {
  return extract_wellbore_sections(document, kCasingSections);
}

void CasingSectionsExtractor::export_raw_data(const Json& sections, const std::string& output_path) const {
  export_wellbore_raw(sections, output_path, kCasingSections);
}

void CasingSectionsExtractor::map_raw_data(const std::string& raw_path, const std::string& stratigraphy_csv_path,
                                           const std::string& output_path) const {
  map_wellbore_raw(raw_path, stratigraphy_csv_path, output_path, kCasingSections);
}

void CasingSectionsExtractor::process_step1_extract(const std::string& output_path) {
  run_wellbore_step1(json_file_path, output_path, kCasingSections);
}

void CasingSectionsExtractor::process_step2_map(const std::string& raw_path, const std::string& output_path) {
  run_wellbore_step2(raw_path, stratigraphy_csv_path, output_path, kCasingSections);
}

bool CasingSectionsExtractor::validate_data(const Json& sections) const {
  return validate_wellbore_sections(sections, kCasingSections);
}

void CasingSectionsExtractor::export_to_csv(const Json& sections, const DepthScale& scale,
                                            const std::string& output_path) const {
  export_wellbore_single_pass(sections, scale, output_path, kCasingSections);
}

void CasingSectionsExtractor::process(const std::string& output_path) {
  run_wellbore_single_pass(json_file_path, stratigraphy_csv_path, output_path, kCasingSections);
}

}  // namespace well
