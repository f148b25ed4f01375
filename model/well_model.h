#pragma once
// The document's well as typed values in metres, each with the path of the
// value in the document, so that a rule can say where a value is and what
// it holds: the layers, the drilling-fluid sections, the trajectory
// parameters, the open-hole sections and the casing strings. Values are
// read as every step reads them: a number, or a text that reads as a finite
// number ("900"); anything else reads as no number.
#include <optional>
#include <string>
#include <vector>

#include "common/json_document.h"

namespace well {

// One value of the document.
struct DocumentValue {
  std::string path;             // "wellboreStructure.casingSections[2].bottomDepth_m"
  const Json* json = nullptr;   // as written; null when the key is absent
  std::optional<double> number;  // when it reads as a finite number

  bool absent() const { return json == nullptr; }
  // Absent or null: the item is left out, or the tool gives it a meaning.
  bool missing() const { return json == nullptr || json->is_null(); }
  // Given, but no number can be read from it.
  bool unreadable() const { return !missing() && !number; }
};

// A list item of the document: its path, its own name where it has one
// (the layer's name, the string's note), its values.
struct DocumentItem {
  std::string path;  // "stratigraphy[3]"
  const Json* json = nullptr;
  std::string name;
};

struct LayerItem : DocumentItem {
  DocumentValue top, bottom;
};

struct FluidItem : DocumentItem {
  DocumentValue top, bottom, pore_pressure, window_min, window_max;
  const Json* window = nullptr;  // pressureWindow_gcm3 as written
};

// An open-hole section (size: diameter_mm) or a casing string (size: od_mm).
struct BoreItem : DocumentItem {
  DocumentValue top, bottom, size;
};

struct DeviationValues {
  DocumentValue kickoff, angle, target_a, target_b, a_vertical, real_kickoff, distance_ab;
};

struct WellModel {
  const Json* document = nullptr;
  std::string well_type_text;   // as written, "" when absent
  std::string well_type;        // one of the three well types, or the normalised text
  DocumentValue total_depth;
  std::vector<LayerItem> layers;
  std::vector<FluidItem> fluid_sections;
  DeviationValues deviation;
  bool has_deviation_data = false;
  std::vector<BoreItem> hole_sections;
  std::vector<BoreItem> casing_strings;
};

// A value as the tool reads numbers: a finite JSON number, or a text that
// reads as a finite number.
std::optional<double> finite_number_of(const Json& value);

// Reads the document's well; parts that are absent or of the wrong kind
// stay empty (the steps report those).
WellModel read_well_model(const Json& document);

}  // namespace well
