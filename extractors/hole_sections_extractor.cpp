/*
 * Binds the open-hole data set to the shared wellbore-section routines, handing each of them the
 * one record below. Two routes lead from the document to a table: step 1 then step 2, which meet
 * in the raw table's file, or the single pass of process. Step 2 gets no document, so the raw
 * table must exist at the path it is given.
 */
#include "extractors/hole_sections_extractor.h"

#include "extractors/extractor_support.h"
#include "extractors/section_tables.h"

namespace well {
namespace {

const WellboreSectionKind kHoleSections{
    .label = "井眼段",
    .array_key = "holeSections",
    .sort_key = "topDepth_m",
    .size_key = "diameter_mm",
    .raw_size_column = column::kDiameter_mm,
    .scale_note = "直径缩放比例1:20",
    .top_may_equal_bottom = false,
    .raw_table = tables::kHoleSectionsRaw,
    .mapped_table = tables::kHoleSections,
    .single_pass_table = tables::kHoleSectionsSinglePass,
};

}  // namespace

// The depth-scale path is kept as given and read when step 2 or process runs; map_raw_data takes
// its own path instead and leaves the stored one alone.
HoleSectionsExtractor::HoleSectionsExtractor(WellDocument document,
                                             const std::string& depth_scale_path, Console& console)
    : stratigraphy_csv_path(depth_scale_path),
      document_(std::move(document)),
      console_(console) {}

const Json& HoleSectionsExtractor::load_json_data() const { return load_document_for_extraction(document_); }

Json HoleSectionsExtractor::extract_hole_sections_data(const Json& document) const {
  return extract_wellbore_sections(document, kHoleSections);
}

void HoleSectionsExtractor::export_raw_data(const Json& sections, const std::string& output_path) const {
  export_wellbore_raw(sections, output_path, kHoleSections, console_);
}

void HoleSectionsExtractor::map_raw_data(const std::string& raw_path, const std::string& depth_scale_path,
                                         const std::string& output_path) const {
  map_wellbore_raw(raw_path, depth_scale_path, output_path, kHoleSections, console_);
}

void HoleSectionsExtractor::process_step1_extract(const std::string& output_path) {
  run_wellbore_step1(document_, output_path, kHoleSections, console_);
}

void HoleSectionsExtractor::process_step2_map(const std::string& raw_path, const std::string& output_path) {
  run_wellbore_step2(raw_path, stratigraphy_csv_path, output_path, kHoleSections, console_);
}

// True is the sole return value: sections that fail the check can reach the caller only as an
// exception, so a test for false would catch nothing.
bool HoleSectionsExtractor::validate_data(const Json& sections) const {
  validate_wellbore_sections(sections, kHoleSections, console_);
  return true;
}

void HoleSectionsExtractor::export_to_csv(const Json& sections, const DepthScale& scale,
                                          const std::string& output_path) const {
  export_wellbore_single_pass(sections, scale, output_path, kHoleSections, console_);
}

void HoleSectionsExtractor::process(const std::string& output_path) {
  run_wellbore_single_pass(document_, stratigraphy_csv_path, output_path, kHoleSections, console_);
}

}  // namespace well
