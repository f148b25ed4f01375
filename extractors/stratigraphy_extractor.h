#pragma once
// The stratigraphic column: the document's layers to the raw table, and the
// raw table laid out on the drawing's depth axis (the run's depth scale).
#include <string>
#include <vector>

#include "common/console.h"
#include "common/json_document.h"
#include "model/tables.h"

namespace well {

// One layer of stage 2, in raw-table order.
struct StratigraphyLayer {
  std::string name;
  double topDepth_m = 0.0;
  double bottomDepth_m = 0.0;
  double thickness_m = 0.0;
  double mapped_thickness_cm = 0.0;
  double mapped_top_cm = 0.0;
  double mapped_bottom_cm = 0.0;
  std::string note;
};

class StratigraphyExtractor {
 public:
  static constexpr double kTotalMappedThickness_cm = 10.0;
  static constexpr double kMinimumMappedThickness_cm = 0.24;

  explicit StratigraphyExtractor(WellDocument document, Console& console = Console::standard())
      : document_(std::move(document)), console_(console) {}

  // The path of the well-data document.
  const std::string& json_file_path() const { return document_.path(); }

  void process_step1_extract(const std::string& raw_path = tables::kStratigraphyRaw.file);
  void process_step2_map(const std::string& raw_path = tables::kStratigraphyRaw.file,
                         const std::string& mapped_path = tables::kStratigraphy.file);

  const Json& load_json_data() const;
  Json extract_stratigraphy(const Json& document) const;
  void export_raw_data(const Json& layers, const std::string& path) const;
  void map_raw_data(const std::string& raw_path, const std::string& mapped_path,
                    double total_mapped_thickness_cm = kTotalMappedThickness_cm) const;

 private:
  WellDocument document_;
  Console& console_;
};

}  // namespace well
