// Any bytes as a well-data document: reading either yields a value or a
// DocumentSyntaxError, every value read can be shown and tested, and the
// well model read from it sorts its lists as the steps sort them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/json_document.h"
#include "model/well_model.h"

namespace {

void exercise(const well::Json& value) {
  well::json_text(value);
  well::json_cell_text(value);
  well::json_truthy(value);
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) well::json_cell_text(member);
  }
}

// Every list the steps order, by each depth they may be ordered by.
template <class Item>
void sort_each_way(const std::vector<Item>& items, std::initializer_list<well::DocumentValue Item::*> depths) {
  for (auto depth : depths) {
    try {
      for (const Item* item : well::sorted_items(items, depth)) (item->*depth).written();
    } catch (const well::WellError&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  well::Json value;
  try {
    value = well::parse_json_text(bytes);
  } catch (const well::DocumentSyntaxError&) {
    return 0;
  }
  exercise(value);
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) exercise(member);
  }
  const well::WellModel model = well::read_well_model(value);
  sort_each_way(model.layers, {&well::LayerItem::top, &well::LayerItem::bottom});
  sort_each_way(model.fluid_sections, {&well::FluidItem::top});
  sort_each_way(model.hole_sections, {&well::BoreItem::top, &well::BoreItem::bottom});
  sort_each_way(model.casing_strings, {&well::BoreItem::top, &well::BoreItem::bottom});
  return 0;
}
