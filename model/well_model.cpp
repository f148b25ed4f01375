#include "model/well_model.h"

#include <cmath>

#include "common/csv.h"
#include "model/tables.h"
#include "model/well_type.h"

namespace well {
namespace {

DocumentValue value_of(const Json& object, const std::string& key, const std::string& item_path) {
  DocumentValue value;
  value.path = item_path.empty() ? key : item_path + "." + key;
  if (!object.is_object()) return value;
  const auto it = object.find(key);
  if (it == object.end()) return value;
  value.json = &*it;
  value.number = finite_number_of(*it);
  return value;
}

std::string indexed(const std::string& list_path, std::size_t index) {
  return list_path + "[" + std::to_string(index) + "]";
}

// The name an item goes by: its text form, when it has one.
std::string name_of(const Json& item, const char* key) {
  if (!item.is_object()) return "";
  const auto it = item.find(key);
  if (it == item.end() || it->is_null()) return "";
  return json_text(*it);
}

const Json* list_at(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

std::vector<BoreItem> bore_items(const Json& structure, const char* list_key, const char* size_key) {
  std::vector<BoreItem> items;
  const Json* list = list_at(structure, list_key);
  if (!list) return items;
  const std::string list_path = std::string("wellboreStructure.") + list_key;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& json = (*list)[i];
    BoreItem item;
    item.path = indexed(list_path, i);
    item.json = &json;
    item.name = name_of(json, "note_in");
    item.top = value_of(json, "topDepth_m", item.path);
    item.bottom = value_of(json, "bottomDepth_m", item.path);
    item.size = value_of(json, size_key, item.path);
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

std::optional<double> finite_number_of(const Json& value) {
  std::optional<double> number;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    number = parse_number(value.get_ref<const std::string&>());
  }
  if (number && !std::isfinite(*number)) return std::nullopt;
  return number;
}

WellModel read_well_model(const Json& document) {
  WellModel model;
  model.document = &document;
  if (!document.is_object()) return model;
  if (const auto it = document.find("wellType"); it != document.end() && it->is_string()) {
    model.well_type_text = it->get<std::string>();
    model.well_type = normalized_well_type(model.well_type_text);
  }
  model.total_depth = value_of(document, "totalDepth_m", "");

  if (const Json* layers = list_at(document, "stratigraphy")) {
    for (std::size_t i = 0; i < layers->size(); ++i) {
      const Json& json = (*layers)[i];
      LayerItem layer;
      layer.path = indexed("stratigraphy", i);
      layer.json = &json;
      layer.name = name_of(json, "name");
      layer.top = value_of(json, "topDepth_m", layer.path);
      layer.bottom = value_of(json, "bottomDepth_m", layer.path);
      model.layers.push_back(std::move(layer));
    }
  }
  if (const Json* sections = list_at(document, "drillingFluidAndPressure")) {
    for (std::size_t i = 0; i < sections->size(); ++i) {
      const Json& json = (*sections)[i];
      FluidItem section;
      section.path = indexed("drillingFluidAndPressure", i);
      section.json = &json;
      section.top = value_of(json, "topDepth_m", section.path);
      section.bottom = value_of(json, "bottomDepth_m", section.path);
      section.pore_pressure = value_of(json, "porePressure_gcm3", section.path);
      const std::string window_path = section.path + ".pressureWindow_gcm3";
      if (json.is_object() && json.contains("pressureWindow_gcm3")) section.window = &json.at("pressureWindow_gcm3");
      static const Json kNoWindow = Json::object();
      const Json& window = section.window ? *section.window : kNoWindow;
      section.window_min = value_of(window, "min", window_path);
      section.window_max = value_of(window, "max", window_path);
      model.fluid_sections.push_back(std::move(section));
    }
  }
  if (const auto it = document.find("deviationData"); it != document.end() && it->is_object()) {
    model.has_deviation_data = true;
    const Json& deviation = *it;
    DeviationValues& d = model.deviation;
    d.kickoff = value_of(deviation, deviation::kKickoff.key, "deviationData");
    d.angle = value_of(deviation, deviation::kAngle.key, "deviationData");
    d.target_a = value_of(deviation, deviation::kTargetA.key, "deviationData");
    d.target_b = value_of(deviation, deviation::kTargetB.key, "deviationData");
    d.a_vertical = value_of(deviation, deviation::kVerticalDepthA.key, "deviationData");
    d.real_kickoff = value_of(deviation, deviation::kRealKickoff.key, "deviationData");
    d.distance_ab = value_of(deviation, deviation::kDistanceAB.key, "deviationData");
  }
  if (const auto it = document.find("wellboreStructure"); it != document.end() && it->is_object()) {
    model.hole_sections = bore_items(*it, "holeSections", "diameter_mm");
    model.casing_strings = bore_items(*it, "casingSections", "od_mm");
  }
  return model;
}

}  // namespace well
