#pragma once
// The drilling-fluid design: pore pressure and the mud density window of each
// depth interval, as the drilling fluid track draws them.
#include <string>

#include "common/console.h"
#include "common/json_document.h"
#include "model/tables.h"
#include "model/depth_mapping.h"

namespace well {

class DrillingFluidExtractor : public DepthMappingMixin {
 public:
  explicit DrillingFluidExtractor(WellDocument document,
                                  const std::string& depth_scale_path = tables::kStratigraphy.file,
                                  Console& console = Console::standard());

  const Json& load_json_data() const;
  Json extract_drilling_fluid_data(const Json& document) const;
  void export_raw_data(const Json& sections, const std::string& output_path = tables::kDrillingFluidRaw.file) const;
  void map_raw_data(const std::string& raw_path = tables::kDrillingFluidRaw.file,
                    const std::string& depth_scale_path = tables::kStratigraphy.file,
                    const std::string& output_path = tables::kDrillingFluid.file) const;

  // Stage 1: document to raw table. Stage 2: raw table to mapped table.
  void process_step1_extract(const std::string& output_path = tables::kDrillingFluidRaw.file);
  void process_step2_map(const std::string& raw_path = tables::kDrillingFluidRaw.file,
                         const std::string& output_path = tables::kDrillingFluid.file);

  // The intervals must join bottom to top exactly; the stages do not ask it.
  // True, or WellError naming the first gap, overlap or malformed section.
  bool validate_continuity(const Json& sections) const;

  // The path of the well-data document.
  const std::string& json_file_path() const { return document_.path(); }
  std::string stratigraphy_csv_path;

 private:
  WellDocument document_;
  Console& console_;
};

}  // namespace well
