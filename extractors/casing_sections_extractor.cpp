/*
 * Binds the shared wellbore-section routines to casing by handing each of them the same
 * kCasingSections description and the console. Data can take two routes: step 1 writes a raw table
 * that step 2 maps through the depth scale, or process goes from the document to the single-pass
 * table in one run. Because both routes read the one constant, a change to its sort key, size
 * column or tables reaches them together.
 */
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
    .raw_size_column = column::kOuterDiameter_mm,
    .scale_note = "外径缩放比例1:20",
    .top_may_equal_bottom = true,
    .raw_table = tables::kCasingSectionsRaw,
    .mapped_table = tables::kCasingSections,
    .single_pass_table = tables::kCasingSectionsSinglePass,
};

}  // namespace

// The document is taken by value and moved in, while the console is held by reference and so must
// outlive the extractor.
CasingSectionsExtractor::CasingSectionsExtractor(WellDocument document,
                                                 const std::string& depth_scale_path, Console& console)
    : stratigraphy_csv_path(depth_scale_path),
      document_(std::move(document)),
      console_(console) {}

const Json& CasingSectionsExtractor::load_json_data() const { return load_document_for_extraction(document_); }

Json CasingSectionsExtractor::extract_casing_sections_data(const Json& document) const {
  return extract_wellbore_sections(document, kCasingSections);
}

void CasingSectionsExtractor::export_raw_data(const Json& sections, const std::string& output_path) const {
  export_wellbore_raw(sections, output_path, kCasingSections, console_);
}

void CasingSectionsExtractor::map_raw_data(const std::string& raw_path, const std::string& depth_scale_path,
                                           const std::string& output_path) const {
  // The scale comes from the argument here, whereas step 2 and process read stratigraphy_csv_path,
  // a public member whose later changes affect their next run.
  map_wellbore_raw(raw_path, depth_scale_path, output_path, kCasingSections, console_);
}

void CasingSectionsExtractor::process_step1_extract(const std::string& output_path) {
  run_wellbore_step1(document_, output_path, kCasingSections, console_);
}

void CasingSectionsExtractor::process_step2_map(const std::string& raw_path, const std::string& output_path) {
  run_wellbore_step2(raw_path, stratigraphy_csv_path, output_path, kCasingSections, console_);
}

bool CasingSectionsExtractor::validate_data(const Json& sections) const {
  // A failed check leaves by exception, so false is never returned.
  validate_wellbore_sections(sections, kCasingSections, console_);
  return true;
}

void CasingSectionsExtractor::export_to_csv(const Json& sections, const DepthScale& scale,
                                            const std::string& output_path) const {
  export_wellbore_single_pass(sections, scale, output_path, kCasingSections, console_);
}

void CasingSectionsExtractor::process(const std::string& output_path) {
  run_wellbore_single_pass(document_, stratigraphy_csv_path, output_path, kCasingSections, console_);
}

}  // namespace well
