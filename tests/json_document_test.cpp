#include "common/json_document.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace well {
namespace {

struct RejectCase {
  const char* label;
  std::string bytes;
  const char* message;
};

TEST(JsonDocument, RejectsWhatIsNotOneValidDocumentWithAPosition) {
  const RejectCase cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF{}", "文件以字节顺序标记（BOM）开头，不是有效的JSON"},
      {"NUL byte", std::string("{\"a\": 1,\n \"b\"\0: 2}", 17), "第 2 行第 5 列: 含有空字符（NUL）"},
      {"invalid UTF-8", "{\"name\": \"\xC3\x28\"}", "第 1 行第 11 列: 不是有效的UTF-8编码"},
      {"syntax", "{\n  \"a\": 1,\n  \"b\" 2\n}", "第 3 行第 7 列: JSON语法错误"},
      {"NaN literal", "{\"a\": NaN}", "第 1 行第 7 列: JSON语法错误"},
      {"empty", "  \n", "文件为空或只含空白，没有JSON内容"},
      // Nesting this deep once crashed the run (stack overflow) wherever the value was shown or copied.
      {"nesting", "{\"wellName\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
       "第 1 行第 525 列: JSON嵌套超过 512 层"},
  };
  for (const auto& c : cases) {
    try {
      parse_json_text(c.bytes);
      ADD_FAILURE() << c.label << " was accepted";
    } catch (const DocumentSyntaxError& error) {
      EXPECT_STREQ(error.what(), c.message) << c.label;
    }
  }
}

TEST(JsonDocument, NestingUpToTheLimitIsReadAndShown) {
  // Brackets inside texts do not count as levels.
  const std::string deepest = std::string(511, '[') + "{\"a\": \"[[{{\\\"\"}" + std::string(511, ']');
  const Json document = parse_json_text(deepest);
  EXPECT_EQ(json_text(document).size(), 511 * 2 + std::string(R"({"a": "[[{{\""})").size());
}

TEST(JsonDocument, KeepsKeyOrderAndLetsTheLastRepeatedKeyWin) {
  const Json document = parse_json_text(R"({"b": 1, "a": 2, "b": 3})");
  ASSERT_EQ(document.size(), 2u);
  EXPECT_EQ(document.begin().key(), "b");
  EXPECT_EQ(document["b"], 3);
}

TEST(JsonDocument, TextFormKeepsIntegersApartFromReals) {
  const Json document = parse_json_text(
      R"({"i": 3000, "r": 1500.0, "e": 1e3, "t": "abc", "y": true, "n": null, "small": 0.00001, "neg": -0.0,
          "list": [1, 2.5, "x"], "obj": {"k": false}})");
  const std::pair<const char*, const char*> expected[] = {
      {"i", "3000"}, {"r", "1500.0"}, {"e", "1000.0"}, {"t", "abc"},     {"y", "True"},
      {"n", "null"}, {"small", "1e-05"}, {"neg", "-0.0"}, {"list", "[1, 2.5, \"x\"]"}, {"obj", "{\"k\": False}"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(json_text(document[key]), text) << key;
  EXPECT_EQ(json_cell_text(document["n"]), "");
}

TEST(JsonDocument, TruthOfSwitches) {
  for (const char* off : {"false", "null", "0", "0.0", "\"\"", "[]", "{}"}) {
    EXPECT_FALSE(json_truthy(parse_json_text(off))) << off;
  }
  for (const char* on : {"true", "1", "-2", "0.5", "\"false\"", "[0]", "{\"a\": 0}"}) {
    EXPECT_TRUE(json_truthy(parse_json_text(on))) << on;
  }
}

TEST(JsonDocument, SortByKeyIsStableAndReportsWhatCannotBeSorted) {
  const auto sorted = sorted_by_key(parse_json_text(R"([{"d": 2, "n": "x"}, {"d": 1}, {"d": 2.0, "n": "y"}])"), "d");
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]["d"], 1);
  EXPECT_EQ(sorted[1]["n"], "x");
  EXPECT_EQ(sorted[2]["n"], "y");

  const std::pair<const char*, const char*> failures[] = {
      {R"([{"d": 1}, {"x": 2}])", "第 2 项缺少 'd' 字段，无法排序"},
      {R"([{"d": 1}, 5])", "第 2 项不是对象，无法按 'd' 排序"},
      {R"([{"d": 1}, {"d": "2"}])", "'d' 的值无法相互比较（须全部为数字或全部为文本）"},
      {R"([{"d": null}, {"d": null}])", "'d' 的值无法相互比较（须全部为数字或全部为文本）"},
  };
  for (const auto& [array, message] : failures) {
    try {
      sorted_by_key(parse_json_text(array), "d");
      ADD_FAILURE() << array;
    } catch (const WellError& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
  // A single element is never compared, whatever its value.
  EXPECT_EQ(sorted_by_key(parse_json_text(R"([{"d": null}])"), "d").size(), 1u);
}

TEST(JsonDocument, FileErrorsNameTheFile) {
  testing::ScratchDir dir;
  const std::string absent = (dir / "absent.json").string();
  try {
    load_json_file(absent);
    ADD_FAILURE() << "an absent file was read";
  } catch (const DocumentMissingError& error) {
    EXPECT_EQ(error.what(), "文件 " + absent + " 不存在");
  }
  try {
    load_json_file(dir.path().string());
    ADD_FAILURE();
  } catch (const WellError& error) {
    EXPECT_EQ(std::string(error.what()), "无法读取文件 " + dir.path().string() + ": 这是一个目录");
  }
}

}  // namespace
}  // namespace well
