#pragma once
// The document's well as the one reader finds it: every value the tool
// reads, each with the path of the value in the document, so that a rule
// can say where a value is and what it holds. This is the only code that
// knows the document's key names; every step takes what it needs from here.
// Values are read as every step reads them: a number, or a text that reads
// as a finite number ("900"); anything else reads as no number.
#include <optional>
#include <string>
#include <vector>

#include "common/json_document.h"
#include "model/tables.h"

namespace well {

// One value of the document.
struct DocumentValue {
  std::string path;              // "wellboreStructure.casingSections[2].bottomDepth_m"
  const Json* json = nullptr;    // as written; null when the key is absent
  std::optional<double> number;  // when it reads as a finite number

  // The value's own key: the path's last part ("bottomDepth_m").
  std::string key() const;
  bool absent() const { return json == nullptr; }
  // Absent or null: the item is left out, or the tool gives it a meaning.
  bool missing() const { return json == nullptr || json->is_null(); }
  // Given, but no number can be read from it.
  bool unreadable() const { return !missing() && !number; }
  // A JSON number, not a text that reads as one.
  bool is_json_number() const { return json && json->is_number(); }
  // Absent, null, or a text that is blank or "null" in any case once
  // trimmed: a trajectory value left to the tool's default or completion.
  bool left_out() const;
  // The value as the tool prints it ("3000", "2500.0", "abc"); "" when absent.
  std::string written() const;
};

// A list or an object of the document as a whole.
struct DocumentPart {
  std::string path;            // "wellboreStructure.holeSections"
  const Json* json = nullptr;  // as written; null when absent

  std::string key() const;
  bool absent() const { return json == nullptr; }
  // Present and not null.
  bool given() const { return json && !json->is_null(); }
  bool is_list() const { return json && json->is_array(); }
  bool is_object() const { return json && json->is_object(); }
};

// A list item of the document: its path, its own name where it has one
// (the layer's name, the string's note), its values.
struct DocumentItem {
  std::string path;  // "stratigraphy[3]"
  const Json* json = nullptr;
  std::string name;

  bool is_object() const { return json && json->is_object(); }
};

struct LayerItem : DocumentItem {
  DocumentValue name_value, top, bottom;
};

struct FluidItem : DocumentItem {
  DocumentValue top, bottom, pore_pressure, window_min, window_max;
  DocumentValue fracture_pressure;  // fracturePressure_gcm3, optional
  DocumentPart window;  // pressureWindow_gcm3 as written
};

// An open-hole section (size: diameter_mm) or a casing string (size: od_mm).
struct BoreItem : DocumentItem {
  DocumentValue top, bottom, size, note;
  // A casing string's optional design values (absent on a hole section):
  // cementTop_m (MD, 0 = to the surface), weight_kgm or weight_lbft, grade
  // ("N80"), id_mm.
  DocumentValue cement_top, weight_kgm, weight_lbft, grade, id_mm;
};

// The trajectory parameters, one value per parameter of deviation::kAll.
struct DeviationValues {
  DocumentValue kickoff, angle, target_a, target_b, a_vertical, real_kickoff, distance_ab;

  const DocumentValue& of(const DeviationParameter& parameter) const;
};

// A survey station as written: deviationData.survey[i].
struct SurveyItem : DocumentItem {
  DocumentValue md, inclination, azimuth;  // md_m, inclination_deg, azimuth_deg
};
// A design profile section as written: deviationData.profile[i].
struct ProfileItem : DocumentItem {
  // type ("hold", "build", "drop"), length_m, rate_deg_per_30m,
  // inclination_deg (where a build or drop ends), turn_deg_per_30m.
  DocumentValue type, length, rate, inclination, turn;
};
// The path as surveyed or as designed section by section, beside (or in
// place of) the build-and-hold parameters.
struct SurveyValues {
  DocumentPart stations;  // deviationData.survey
  std::vector<SurveyItem> station_items;
  DocumentValue file;     // deviationData.surveyFile, relative to the document
  DocumentPart profile;   // deviationData.profile
  std::vector<ProfileItem> sections;
  DocumentValue start_azimuth;             // deviationData.azimuth_deg: the profile's direction
  DocumentValue vertical_section_azimuth;  // deviationData.vertical_section_azimuth_deg
  // Any of survey, surveyFile and profile is given.
  bool given() const { return stations.given() || !file.missing() || profile.given(); }
};

struct GuideLineValues {
  DocumentPart part;  // wellboreStructure.pilotHoleGuideLine
  DocumentValue display, top, bottom, diameter, highlight, side_tracking;
};

struct LegendValues {
  DocumentPart part;  // legendConfig
  DocumentValue key, casing, hole, kickoff, target_points;
};

// A key an object holds that the tool does not read, with the key it most
// likely meant.
struct UnknownKey {
  std::string path;  // of the object that holds it, "(文档)" at the top
  std::string name;  // the item's own name, or ""
  std::string key;
  std::optional<std::string> meant;
  std::vector<std::string> known;  // the keys the tool reads there
};

// The keys the tool reads of a bore item's kind: "diameter_mm" or "od_mm".
struct BoreKind {
  const char* list_key;  // "holeSections"
  const char* size_key;  // "diameter_mm"
  const char* sort_key;  // the key the list is ordered by
};
inline constexpr BoreKind kHoleKind{"holeSections", "diameter_mm", "topDepth_m"};
inline constexpr BoreKind kCasingKind{"casingSections", "od_mm", "bottomDepth_m"};

struct WellModel {
  const Json* document = nullptr;
  bool is_object = false;  // the document's top level is an object
  DocumentValue well_name, type_value, total_depth;  // wellName, wellType, totalDepth_m
  std::string well_type_text;  // wellType as written when it is a text, else ""
  std::string well_type;       // one of the three well types, or the normalised text

  DocumentPart stratigraphy;  // the list
  std::vector<LayerItem> layers;
  DocumentPart fluid;  // drillingFluidAndPressure
  std::vector<FluidItem> fluid_sections;
  DocumentPart deviation_part;  // deviationData
  DeviationValues deviation;
  SurveyValues survey;
  bool has_deviation_data = false;  // deviationData is an object
  DocumentPart structure;           // wellboreStructure
  DocumentPart holes, casings;      // its two lists
  std::vector<BoreItem> hole_sections;
  std::vector<BoreItem> casing_strings;
  GuideLineValues guide_line;
  LegendValues legend;

  // Keys the tool does not read: every one below the top level, and at the
  // top one that looks like a misspelt key (a document may carry keys of
  // its own there).
  std::vector<UnknownKey> unknown_keys;
};

// A value as the tool reads numbers: a finite JSON number, or a text that
// reads as a finite number.
std::optional<double> finite_number_of(const Json& value);

// Reads the document's well; parts that are absent or of the wrong kind
// stay empty (the steps report those). The model points into `document`,
// which must outlive it.
WellModel read_well_model(const Json& document);

// A list's items ordered by one of their depths, stably, as every step
// orders them: a depth by its value (a number, true and false as 1 and 0,
// or a text that reads as one). Throws WellError naming the item that is no
// object, lacks the depth or holds one that does not read as a number; a
// single item is never compared.
template <class Item>
std::vector<const Item*> sorted_items(const std::vector<Item>& items, DocumentValue Item::*depth);

}  // namespace well
