// Any bytes as a well-data document: reading either yields a value or a
// DocumentSyntaxError, and every value read can be shown, tested and sorted.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/json_document.h"

namespace {

void exercise(const well::Json& value) {
  well::json_text(value);
  well::json_cell_text(value);
  well::json_truthy(value);
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      well::has_value(value, key);
      well::json_cell_text(member);
    }
  }
  if (value.is_array() && !value.empty() && value.front().is_object()) {
    // Sort by every key the first element names, as the extractors sort
    // layers and sections by their tops.
    for (const auto& [key, member] : value.front().items()) {
      try {
        for (const well::Json& element : well::sorted_by_depth(value, key)) well::json_text(element);
      } catch (const well::WellError&) {
      }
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
  return 0;
}
