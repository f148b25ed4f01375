/*
 * Turns a parsed JSON document into a WellModel: each known key becomes a value holding its path,
 * a pointer into the document and, where it reads as one, a finite number. A Reader fills the
 * model part by part, then walks the filled parts against the tables of known keys, so that check
 * has to come last. Absent or wrongly shaped input leaves null pointers and empty lists behind
 * instead of stopping the read. Ordering a list by depth is a separate, later step, and it does
 * throw when an item cannot be placed.
 */
#include "model/well_model.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "common/csv.h"
#include "common/text.h"
#include "model/well_type.h"

namespace well {
namespace {

// ---- The keys the tool reads, per kind of object.

const std::vector<std::string> kTopKeys = {"wellName",          "wellType",     "totalDepth_m",
                                           "stratigraphy",      "drillingFluidAndPressure", "deviationData",
                                           "wellboreStructure", "legendConfig", "$schema"};
// These tables only feed the unknown-key check. A key newly read by one of the functions below
// must be added to its table too, or a document using it is told that the key is unknown.
const std::vector<std::string> kLayerKeys = {"name", "topDepth_m", "bottomDepth_m"};
const std::vector<std::string> kFluidKeys = {"topDepth_m", "bottomDepth_m", "porePressure_gcm3",
                                             "pressureWindow_gcm3", "fracturePressure_gcm3"};
const std::vector<std::string> kWindowKeys = {"min", "max"};
// The path parameters share their spelling with read_deviation through the deviation constants.
// The literal names are spelt again in read_survey, and the two places must agree.
const std::vector<std::string> kDeviationKeys = {
    deviation::kKickoff.key,        deviation::kAngle.key,       deviation::kTargetA.key, deviation::kTargetB.key,
    deviation::kVerticalDepthA.key, deviation::kRealKickoff.key, deviation::kDistanceAB.key,
    "survey", "surveyFile", "profile", "azimuth_deg", "vertical_section_azimuth_deg"};
const std::vector<std::string> kSurveyStationKeys = {"md_m", "inclination_deg", "azimuth_deg"};
const std::vector<std::string> kProfileSectionKeys = {"type", "length_m", "rate_deg_per_30m", "inclination_deg",
                                                      "turn_deg_per_30m"};
const std::vector<std::string> kStructureKeys = {"holeSections", "casingSections", "pilotHoleGuideLine"};
// Shorter than the casing table on purpose of the check: "grade" or "cementTop_m" on a hole
// section is not read there and is listed as unknown.
const std::vector<std::string> kHoleKeys = {"topDepth_m", "bottomDepth_m", "diameter_mm", "note_in"};
const std::vector<std::string> kCasingKeys = {"topDepth_m", "bottomDepth_m", "od_mm",      "note_in", "cementTop_m",
                                              "weight_kgm", "weight_lbft",   "grade", "id_mm"};
const std::vector<std::string> kGuideLineKeys = {"display",     "topDepth_m", "bottomDepth_m",
                                                 "diameter_mm", "highlight",  "side_tracking"};
const std::vector<std::string> kLegendKeys = {"Key", "casingLegend", "holeLegend", "kickoffLegend",
                                              "targetPointsLegend"};

// An empty path stands for the top level, so "wellType" gets no leading dot, while "deviationData"
// and "survey" give "deviationData.survey".
std::string joined(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Accepts a null or non-object parent and answers null, so lookups can be chained through missing
// parts without checks. A key holding JSON null still yields a pointer, which keeps "absent" and
// "null" apart for the callers.
const Json* member(const Json* object, const std::string& key) {
  if (!object || !object->is_object()) return nullptr;
  const auto it = object->find(key);
  return it == object->end() ? nullptr : &*it;
}

// The path is filled in even when the key is absent, so a message can name the value that is
// missing. A text such as "abc" keeps its json pointer but gets no number.
DocumentValue value_of(const Json* object, const std::string& key, const std::string& object_path) {
  DocumentValue value;
  value.path = joined(object_path, key);
  value.json = member(object, key);
  if (value.json) value.number = finite_number_of(*value.json);
  return value;
}

DocumentPart part_of(const Json* object, const std::string& key, const std::string& object_path) {
  return {joined(object_path, key), member(object, key)};
}

// Counts from 0, as in "stratigraphy[0]" for the first layer; the messages of sorted_items count
// the same items from 1.
std::string indexed(const std::string& list_path, std::size_t index) {
  return list_path + "[" + std::to_string(index) + "]";
}

// The name an item goes by: its text form, when it has one.
std::string name_of(const Json& item, const char* key) {
  // A list item that is no object has no members, so it comes out with an empty name here instead
  // of failing.
  const Json* name = member(&item, key);
  return name && !name->is_null() ? json_text(*name) : "";
}

// Serves one read: the model is built in place and moved out at the end. The read functions may be
// given a null parent, and they store addresses inside the document, not copies of its values.
class Reader {
 public:
  explicit Reader(const Json& document) { model_.document = &document; }

  WellModel read() {
    model_.is_object = model_.document->is_object();
    // A top level that is no object holds nothing the tool reads, but every
    // part keeps its path for what a step says about it.
    const Json* top = model_.is_object ? model_.document : nullptr;
    read_well(top);
    read_layers(top);
    read_fluid(top);
    read_deviation(top);
    read_structure(top);
    read_legend(top);
    // Has to follow all the reads, because it walks the item lists and part pointers they filled;
    // any earlier and the keys of those parts would go unnoticed.
    note_all_unknown_keys(top);
    // A member is not moved implicitly on return, so without std::move the whole model would be
    // copied.
    return std::move(model_);
  }

 private:
  // Keys of `object` the tool does not read there.
  void note_unknown_keys(const Json* object, const std::string& path, const std::string& name,
                         const std::vector<std::string>& known, bool only_misspellings = false) {
    // A part or item of the wrong kind has no keys to compare, so it adds nothing to the list.
    if (!object || !object->is_object()) return;
    for (const auto& [key, value] : object->items()) {
      if (std::find(known.begin(), known.end(), key) != known.end()) continue;
      auto meant = nearest_name(key, known);
      // With only_misspellings set, a key resembling no known one is dropped. Without it the key
      // is recorded all the same, with an empty suggestion.
      if (only_misspellings && !meant) continue;
      model_.unknown_keys.push_back({path, name, key, std::move(meant), known});
    }
  }

  // In the order the check lists them: the top, the objects, then the lists' items.
  void note_all_unknown_keys(const Json* top) {
    note_unknown_keys(top, "(文档)", "", kTopKeys, /*only_misspellings=*/true);
    note_unknown_keys(model_.deviation_part.json, model_.deviation_part.path, "", kDeviationKeys);
    for (const SurveyItem& station : model_.survey.station_items) {
      note_unknown_keys(station.json, station.path, "", kSurveyStationKeys);
    }
    for (const ProfileItem& section : model_.survey.sections) {
      note_unknown_keys(section.json, section.path, "", kProfileSectionKeys);
    }
    note_unknown_keys(model_.legend.part.json, model_.legend.part.path, "", kLegendKeys);
    note_unknown_keys(model_.structure.json, model_.structure.path, "", kStructureKeys);
    note_unknown_keys(model_.guide_line.part.json, model_.guide_line.part.path, "", kGuideLineKeys);
    for (const LayerItem& layer : model_.layers) note_unknown_keys(layer.json, layer.path, layer.name, kLayerKeys);
    for (const FluidItem& section : model_.fluid_sections) {
      note_unknown_keys(section.json, section.path, "", kFluidKeys);
      // The window is an object nested in the section, so it is checked against its own table; a
      // window written as a plain number is passed over.
      note_unknown_keys(section.window.json, section.window.path, "", kWindowKeys);
    }
    for (const BoreItem& hole : model_.hole_sections) note_unknown_keys(hole.json, hole.path, hole.name, kHoleKeys);
    for (const BoreItem& casing : model_.casing_strings) {
      note_unknown_keys(casing.json, casing.path, casing.name, kCasingKeys);
    }
  }

  void read_well(const Json* top) {
    model_.well_name = value_of(top, "wellName", "");
    model_.type_value = value_of(top, "wellType", "");
    // A wellType that is not a text leaves both type strings empty, while type_value still points
    // at what was written, so the wrong kind remains visible.
    if (model_.type_value.json && model_.type_value.json->is_string()) {
      model_.well_type_text = model_.type_value.json->get<std::string>();
      model_.well_type = normalized_well_type(model_.well_type_text);
    }
    model_.total_depth = value_of(top, "totalDepth_m", "");
  }

  void read_layers(const Json* top) {
    model_.stratigraphy = part_of(top, "stratigraphy", "");
    if (!model_.stratigraphy.is_list()) return;
    const Json& list = *model_.stratigraphy.json;
    // Each element gets an item, even one that is no object, so position i in the model matches
    // position i in the document. The item numbers in the sorting messages rely on this.
    for (std::size_t i = 0; i < list.size(); ++i) {
      LayerItem layer;
      layer.path = indexed("stratigraphy", i);
      // The address lies in the document's own array, so it stays valid when the item is moved
      // into the vector or the vector grows.
      layer.json = &list[i];
      layer.name = name_of(list[i], "name");
      layer.name_value = value_of(&list[i], "name", layer.path);
      layer.top = value_of(&list[i], "topDepth_m", layer.path);
      layer.bottom = value_of(&list[i], "bottomDepth_m", layer.path);
      model_.layers.push_back(std::move(layer));
    }
  }

  void read_fluid(const Json* top) {
    model_.fluid = part_of(top, "drillingFluidAndPressure", "");
    if (!model_.fluid.is_list()) return;
    const Json& list = *model_.fluid.json;
    for (std::size_t i = 0; i < list.size(); ++i) {
      FluidItem section;
      section.path = indexed("drillingFluidAndPressure", i);
      section.json = &list[i];
      section.top = value_of(&list[i], "topDepth_m", section.path);
      section.bottom = value_of(&list[i], "bottomDepth_m", section.path);
      section.pore_pressure = value_of(&list[i], "porePressure_gcm3", section.path);
      section.window = part_of(&list[i], "pressureWindow_gcm3", section.path);
      // Reading through window.json covers an absent or non-object window: both limits are then
      // absent but keep full paths, such as "drillingFluidAndPressure[0].pressureWindow_gcm3.min".
      section.window_min = value_of(section.window.json, "min", section.window.path);
      section.window_max = value_of(section.window.json, "max", section.window.path);
      section.fracture_pressure = value_of(&list[i], "fracturePressure_gcm3", section.path);
      model_.fluid_sections.push_back(std::move(section));
    }
  }

  void read_deviation(const Json* top) {
    model_.deviation_part = part_of(top, "deviationData", "");
    const Json* object = model_.deviation_part.json;
    // Tells an object from other kinds: for "deviationData": [] this is false and every parameter
    // below reads as absent, just as if the key were not there.
    model_.has_deviation_data = model_.deviation_part.is_object();
    DeviationValues& d = model_.deviation;
    const std::string path = "deviationData";
    d.kickoff = value_of(object, deviation::kKickoff.key, path);
    d.angle = value_of(object, deviation::kAngle.key, path);
    d.target_a = value_of(object, deviation::kTargetA.key, path);
    d.target_b = value_of(object, deviation::kTargetB.key, path);
    d.a_vertical = value_of(object, deviation::kVerticalDepthA.key, path);
    d.real_kickoff = value_of(object, deviation::kRealKickoff.key, path);
    d.distance_ab = value_of(object, deviation::kDistanceAB.key, path);
    read_survey(object, path);
  }

  // Stations, file and profile are read independently, and no choice between them is made here.
  // The file is kept as a value and not opened, and stations keep the order in which they are
  // written.
  void read_survey(const Json* object, const std::string& path) {
    SurveyValues& survey = model_.survey;
    survey.stations = part_of(object, "survey", path);
    survey.file = value_of(object, "surveyFile", path);
    survey.profile = part_of(object, "profile", path);
    survey.start_azimuth = value_of(object, "azimuth_deg", path);
    survey.vertical_section_azimuth = value_of(object, "vertical_section_azimuth_deg", path);
    if (survey.stations.is_list()) {
      const Json& list = *survey.stations.json;
      for (std::size_t i = 0; i < list.size(); ++i) {
        SurveyItem station;
        station.path = indexed(survey.stations.path, i);
        station.json = &list[i];
        station.md = value_of(&list[i], "md_m", station.path);
        station.inclination = value_of(&list[i], "inclination_deg", station.path);
        station.azimuth = value_of(&list[i], "azimuth_deg", station.path);
        survey.station_items.push_back(std::move(station));
      }
    }
    if (survey.profile.is_list()) {
      const Json& list = *survey.profile.json;
      for (std::size_t i = 0; i < list.size(); ++i) {
        ProfileItem section;
        section.path = indexed(survey.profile.path, i);
        section.json = &list[i];
        section.type = value_of(&list[i], "type", section.path);
        section.length = value_of(&list[i], "length_m", section.path);
        section.rate = value_of(&list[i], "rate_deg_per_30m", section.path);
        section.inclination = value_of(&list[i], "inclination_deg", section.path);
        section.turn = value_of(&list[i], "turn_deg_per_30m", section.path);
        survey.sections.push_back(std::move(section));
      }
    }
  }

  // Runs for casing strings only. On a hole section these five values keep their defaults, so
  // their path is empty as well as their json pointer null.
  static void read_casing_design(const Json& object, BoreItem& item) {
    item.cement_top = value_of(&object, "cementTop_m", item.path);
    item.weight_kgm = value_of(&object, "weight_kgm", item.path);
    item.weight_lbft = value_of(&object, "weight_lbft", item.path);
    item.grade = value_of(&object, "grade", item.path);
    item.id_mm = value_of(&object, "id_mm", item.path);
  }

  // One routine serves both lists; the kind picks the key that fills size, "diameter_mm" for holes
  // and "od_mm" for casings.
  std::vector<BoreItem> bore_items(const DocumentPart& list_part, const BoreKind& kind) {
    std::vector<BoreItem> items;
    if (!list_part.is_list()) return items;
    const Json& list = *list_part.json;
    for (std::size_t i = 0; i < list.size(); ++i) {
      BoreItem item;
      item.path = indexed(list_part.path, i);
      item.json = &list[i];
      item.name = name_of(list[i], "note_in");
      item.top = value_of(&list[i], "topDepth_m", item.path);
      item.bottom = value_of(&list[i], "bottomDepth_m", item.path);
      item.size = value_of(&list[i], kind.size_key, item.path);
      item.note = value_of(&list[i], "note_in", item.path);
      // Compares addresses, not contents. It works because kind is passed by reference and an
      // inline constexpr variable is one object in the whole program; a copied BoreKind would not
      // match.
      if (&kind == &kCasingKind) read_casing_design(list[i], item);
      items.push_back(std::move(item));
    }
    return items;
  }

  void read_structure(const Json* top) {
    model_.structure = part_of(top, "wellboreStructure", "");
    const Json* structure = model_.structure.json;
    model_.holes = part_of(structure, kHoleKind.list_key, model_.structure.path);
    model_.casings = part_of(structure, kCasingKind.list_key, model_.structure.path);
    model_.hole_sections = bore_items(model_.holes, kHoleKind);
    model_.casing_strings = bore_items(model_.casings, kCasingKind);

    GuideLineValues& guide = model_.guide_line;
    // A guide line written as false or "" has no members, so the six values below are absent while
    // part still shows what was given.
    guide.part = part_of(structure, "pilotHoleGuideLine", model_.structure.path);
    const Json* object = guide.part.json;
    guide.display = value_of(object, "display", guide.part.path);
    guide.top = value_of(object, "topDepth_m", guide.part.path);
    guide.bottom = value_of(object, "bottomDepth_m", guide.part.path);
    guide.diameter = value_of(object, "diameter_mm", guide.part.path);
    guide.highlight = value_of(object, "highlight", guide.part.path);
    guide.side_tracking = value_of(object, "side_tracking", guide.part.path);
  }

  // Only records what is written: no default is applied to a switch that is absent, and a value of
  // the wrong kind is kept as it stands.
  void read_legend(const Json* top) {
    LegendValues& legend = model_.legend;
    legend.part = part_of(top, "legendConfig", "");
    const Json* object = legend.part.json;
    legend.key = value_of(object, "Key", legend.part.path);
    legend.casing = value_of(object, "casingLegend", legend.part.path);
    legend.hole = value_of(object, "holeLegend", legend.part.path);
    legend.kickoff = value_of(object, "kickoffLegend", legend.part.path);
    legend.target_points = value_of(object, "targetPointsLegend", legend.part.path);
  }

  WellModel model_;
};

// "wellboreStructure.casingSections[2].bottomDepth_m" gives "bottomDepth_m"; a path without a dot,
// such as "totalDepth_m", is returned whole.
std::string last_part(const std::string& path) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

// A depth by its value; nothing for null, structures, texts that are no
// number and "nan", which has no place in an order.
std::optional<double> depth_value(const Json& value) {
  // Wider than finite_number_of, which gives no number for true or false. A depth whose number is
  // empty can therefore still have a place in the order.
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const auto number = parse_number(value.get_ref<const std::string&>());
    // NaN compares false with everything, which breaks the ordering std::stable_sort requires. An
    // infinity is not turned away here, since it can still be ordered.
    if (number && !std::isnan(*number)) return number;
  }
  return std::nullopt;
}

}  // namespace

std::string DocumentValue::key() const { return last_part(path); }

// A text counts as left out when it is "", "  " or " NULL ", but a number 0 or a false does not:
// those are given values.
bool DocumentValue::left_out() const {
  if (missing()) return true;
  if (!json->is_string()) return false;
  const std::string text = trim_blanks(json->get<std::string>());
  return text.empty() || lower_ascii(text) == "null";
}

// Only an absent key gives "" at this point; a null that was written goes through json_text like
// any other value.
std::string DocumentValue::written() const { return json ? json_text(*json) : ""; }

std::string DocumentPart::key() const { return last_part(path); }

// The six listed parameters are matched by key, and anything else falls through to distance_ab. A
// parameter added to the struct needs its own row, or it would be answered with the A-B distance.
const DocumentValue& DeviationValues::of(const DeviationParameter& parameter) const {
  const std::pair<const DeviationParameter*, const DocumentValue*> values[] = {
      {&deviation::kKickoff, &kickoff},     {&deviation::kAngle, &angle},
      {&deviation::kTargetA, &target_a},    {&deviation::kTargetB, &target_b},
      {&deviation::kVerticalDepthA, &a_vertical}, {&deviation::kRealKickoff, &real_kickoff}};
  for (const auto& [known, value] : values) {
    // The string_view makes this a comparison of characters, so a copy of a parameter finds its
    // value as well as the original does.
    if (std::string_view(known->key) == parameter.key) return *value;
  }
  return distance_ab;
}

std::optional<double> finite_number_of(const Json& value) {
  std::optional<double> number;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    number = parse_number(value.get_ref<const std::string&>());
  }
  // Drops NaN and both infinities, so code that finds a number set can calculate with it without
  // testing again.
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

// The Reader is a temporary, but the returned model does not depend on it: its pointers lead into
// the document.
WellModel read_well_model(const Json& document) {
  return Reader(document).read();
}

// Works in two passes: the first refuses items that are no object or lack the depth, even in a
// list of one; the second reads the depths, only when there are two or more to compare. The result
// points into items, so that vector must outlive it and stay unchanged.
template <class Item>
std::vector<const Item*> sorted_items(const std::vector<Item>& items, DocumentValue Item::*depth) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DocumentValue& value = items[i].*depth;
    if (!items[i].is_object()) {
      throw WellError("第 " + std::to_string(i + 1) + " 项不是对象，无法按 '" + value.key() + "' 排序");
    }
    // A null depth is not absent and passes here. In a longer list it is refused below as not a
    // number, while a lone item with a null depth is returned.
    if (value.absent()) throw WellError("第 " + std::to_string(i + 1) + " 项缺少 '" + value.key() + "' 字段，无法排序");
  }
  std::vector<const Item*> sorted;
  for (const Item& item : items) sorted.push_back(&item);
  if (items.size() < 2) return sorted;
  std::vector<std::pair<double, std::size_t>> order;  // depth, document position
  for (std::size_t i = 0; i < items.size(); ++i) {
    const DocumentValue& value = items[i].*depth;
    // The pointer can be followed without a check because the first loop has already refused
    // absent depths.
    const auto number = depth_value(*value.json);
    if (!number) {
      throw WellError("第 " + std::to_string(i + 1) + " 项的 '" + value.key() + "' 不是数字，无法排序: " +
                      json_text(*value.json));
    }
    order.emplace_back(*number, i);
  }
  // Compares depths alone and leaves ties to the stable sort: depths 500, 300, 500 at positions 0,
  // 1, 2 come out as positions 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = &items[order[i].second];
  return sorted;
}

// The template's body is in this source file, so other files can link only to the item types
// instantiated here. Sorting a further type needs a line of its own.
template std::vector<const LayerItem*> sorted_items(const std::vector<LayerItem>&, DocumentValue LayerItem::*);
template std::vector<const FluidItem*> sorted_items(const std::vector<FluidItem>&, DocumentValue FluidItem::*);
template std::vector<const BoreItem*> sorted_items(const std::vector<BoreItem>&, DocumentValue BoreItem::*);

}  // namespace well
