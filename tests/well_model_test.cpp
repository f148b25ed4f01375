#include "model/well_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace well {
namespace {

std::vector<std::string> tops_in_order(const std::string& layers) {
  const Json document = parse_json_text(R"({"stratigraphy": )" + layers + "}");
  const WellModel model = read_well_model(document);
  std::vector<std::string> order;
  for (const LayerItem* layer : sorted_items(model.layers, &LayerItem::top)) order.push_back(layer->top.written());
  return order;
}

TEST(WellModel, ListsSortStablyByTheValueOfTheirDepths) {
  EXPECT_EQ(tops_in_order(R"([{"topDepth_m": 2, "name": "x"}, {"topDepth_m": 1}, {"topDepth_m": 2.0}])"),
            (std::vector<std::string>{"1", "2", "2.0"}));
  // Depths written as texts are ordered by their value, among numbers too:
  // as texts "1500" would come before "900".
  EXPECT_EQ(tops_in_order(R"([{"topDepth_m": "900"}, {"topDepth_m": "1500"}, {"topDepth_m": "0"},
                              {"topDepth_m": 1200}, {"topDepth_m": " 1e3 "}, {"topDepth_m": true}])"),
            (std::vector<std::string>{"0", "True", "900", " 1e3 ", "1200", "1500"}));
  const std::pair<const char*, const char*> failures[] = {
      {R"([{"topDepth_m": 1}, {"x": 2}])", "第 2 项缺少 'topDepth_m' 字段，无法排序"},
      {R"([{"topDepth_m": 1}, 5])", "第 2 项不是对象，无法按 'topDepth_m' 排序"},
      {R"([{"topDepth_m": 1}, {"topDepth_m": "二"}])", "第 2 项的 'topDepth_m' 不是数字，无法排序: 二"},
      {R"([{"topDepth_m": null}, {"topDepth_m": null}])", "第 1 项的 'topDepth_m' 不是数字，无法排序: null"},
      {R"([{"topDepth_m": 1}, {"topDepth_m": "nan"}])", "第 2 项的 'topDepth_m' 不是数字，无法排序: nan"},
      {R"([{"topDepth_m": [1]}, {"topDepth_m": 1}])", "第 1 项的 'topDepth_m' 不是数字，无法排序: [1]"},
  };
  for (const auto& [layers, message] : failures) {
    try {
      tops_in_order(layers);
      ADD_FAILURE() << layers;
    } catch (const WellError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
  // A single element is never compared, whatever its value.
  EXPECT_EQ(tops_in_order(R"([{"topDepth_m": null}])"), (std::vector<std::string>{"null"}));
}

// The reader is the one place that knows the keys: a value's path names
// where it stands, keys it does not read are listed in the order the check
// names them, and a top level that is no object keeps every part's path.
TEST(WellModel, ValuesKnowTheirPlaceAndUnknownKeysAreListed) {
  const Json document = parse_json_text(R"({"wellNmae": "W", "operator": "X",
      "deviationData": {"kickoff": 1}, "stratigraphy": [{"name": "A", "top": 0}],
      "wellboreStructure": {"casingSections": [{"bottomDepth_m": "2,198", "OD_mm": 244.5, "note_in": "技术"}]}})");
  const WellModel model = read_well_model(document);
  const BoreItem& casing = model.casing_strings.at(0);
  EXPECT_EQ(casing.bottom.path, "wellboreStructure.casingSections[0].bottomDepth_m");
  EXPECT_EQ(casing.bottom.key(), "bottomDepth_m");
  EXPECT_TRUE(casing.bottom.unreadable());
  EXPECT_TRUE(casing.size.absent());
  std::vector<std::string> unknown;
  for (const UnknownKey& key : model.unknown_keys) {
    unknown.push_back(key.path + " " + key.key + (key.meant ? " → " + *key.meant : ""));
  }
  EXPECT_EQ(unknown, (std::vector<std::string>{"(文档) wellNmae → wellName", "deviationData kickoff",
                                               "stratigraphy[0] top", "wellboreStructure.casingSections[0] OD_mm → od_mm"}));

  const WellModel array = read_well_model(parse_json_text("[1]"));
  EXPECT_FALSE(array.is_object);
  EXPECT_EQ(array.stratigraphy.key(), "stratigraphy");
  EXPECT_EQ(array.holes.path, "wellboreStructure.holeSections");
}

}  // namespace
}  // namespace well
