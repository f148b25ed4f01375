#include "common/json_document.h"

#include <gtest/gtest.h>

#include <filesystem>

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
      {"byte-order mark", "\xEF\xBB\xBF{}", "文件以字节顺序标记（BOM）开头，不是有效的JSON，请另存为不带 BOM 的 UTF-8"},
      {"NUL byte", std::string("{\"a\": 1,\n \"b\"\0: 2}", 17), "第 2 行第 5 列: 含有空字符（NUL）"},
      {"invalid UTF-8", "{\"name\": \"\xC3\x28\"}", "第 1 行第 11 列: 不是有效的UTF-8编码"},
      {"missing colon", "{\n  \"a\": 1,\n  \"b\" 2\n}", "第 3 行第 7 列: 缺少冒号，请在键后加上冒号"},
      {"syntax", "{\"a\": 1 ]", "第 1 行第 9 列: JSON语法错误"},
      {"NaN literal", "{\"a\": NaN}", "第 1 行第 7 列: JSON语法错误"},
      // What people do to a document by hand, each with its cause and fix, at the token it broke on.
      {"trailing comma in a list", "{\n  \"a\": [1, 2,],\n  \"b\": 1\n}", "第 2 行第 14 列: 多余的逗号，请删去 ] 前的逗号"},
      {"trailing comma in an object", "{\"a\": 1,\n \"b\": 2,\n}", "第 3 行第 1 列: 多余的逗号，请删去 } 前的逗号"},
      {"missing comma after a text", "{\n  \"a\": \"x\"\n  \"b\": 2\n}", "第 3 行第 3 列: 缺少逗号，请在上一项末尾加上逗号"},
      {"missing comma between objects", "[{\"a\": 1}\n {\"a\": 2}]", "第 2 行第 2 列: 缺少逗号，请在上一项末尾加上逗号"},
      {"cut off in a text", "{\"name\": \"沙", "第 1 行第 12 列: 文件在文本中途结束，缺少右引号"},
      {"cut off after a value", "{\"a\": [1, 2", "第 1 行第 12 列: 文件在中途结束，缺少右括号 } 或 ]"},
      {"a line comment", "{\n  // the well\n  \"a\": 1\n}", "第 2 行第 3 列: JSON 不支持注释，请删除"},
      {"a block comment", "{\"a\": 1, /* x */ \"b\": 2}", "第 1 行第 10 列: JSON 不支持注释，请删除"},
      {"a tab pasted into a text", "{\"name\": \"沙一段\t\"}", "第 1 行第 14 列: 文本中含有制表符或换行（多见于从电子表格粘贴），请删去或写成 \\t、\\n"},
      {"a line break pasted into a text", "{\"name\": \"沙一\n段\"}",
       "第 1 行第 13 列: 文本中含有制表符或换行（多见于从电子表格粘贴），请删去或写成 \\t、\\n"},
      {"empty", "  \n", "文件为空或只含空白，没有JSON内容"},
      {"a number past a double's range", "{\n  \"d\": [1, 1e999]}", "第 2 行第 12 列: 数字 1e999 超出范围，不是有限的数"},
      {"a negative one", "{\"d\": -1E+999}", "第 1 行第 7 列: 数字 -1E+999 超出范围，不是有限的数"},
      {"an integer of 400 digits", "{\"d\": " + std::string(400, '7') + "}",
       "第 1 行第 7 列: 数字 77777777777777777777…（共 400 个字符） 超出范围，不是有限的数"},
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

// Empty lists packed by the million once cost 2 GB to hold a 32 MB document.
TEST(JsonDocument, ADocumentOfFarMoreValuesThanAWellIsRefusedBeforeReading) {
  std::string lists = "{\"wellName\": [";
  for (int i = 0; i < 300000; ++i) lists += i ? ",[]" : "[]";
  lists += "]}";
  try {
    parse_json_text(lists);
    ADD_FAILURE() << "accepted";
  } catch (const WellError& error) {
    EXPECT_STREQ(error.what(), "文档含有 300000 个值、300002 个列表或对象，远超一口井的井数据，不予读取；请检查文件是否为井数据");
  }
  // As many numbers cost little and are read.
  std::string numbers = "{\"d\": [";
  for (int i = 0; i < 300000; ++i) numbers += i ? ",1" : "1";
  EXPECT_EQ(parse_json_text(numbers + "]}")["d"].size(), 300000u);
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

// The reader holds an integer too wide for 64 bits as a real; it is still
// shown with the digits the document wrote, wherever it stands.
TEST(JsonDocument, IntegersWiderThan64BitsKeepTheirDigits) {
  const Json document = parse_json_text(
      R"({"wide": 123456789012345678901234567890, "negative": -123456789012345678901234567890,
          "just past": 18446744073709551616, "widest unsigned": 18446744073709551615,
          "list": [123456789012345678901234567890, 1.5], "real": 1.2345e+29})");
  const std::pair<const char*, const char*> expected[] = {
      {"wide", "123456789012345678901234567890"},
      {"negative", "-123456789012345678901234567890"},
      {"just past", "18446744073709551616"},
      {"widest unsigned", "18446744073709551615"},
      {"list", "[123456789012345678901234567890, 1.5]"},
      {"real", "1.2345e+29"},
  };
  for (const auto& [key, text] : expected) EXPECT_EQ(json_text(document[key]), text) << key;
  EXPECT_TRUE(document["wide"].is_number_float());  // it still computes as the real it is
  EXPECT_EQ(json_cell_text(document["wide"]), "123456789012345678901234567890");

  // Digits that some document also reached otherwise, another wide integer
  // or a real of the same value, cannot be told apart: the real's form.
  const Json ambiguous = parse_json_text(
      R"({"a": 111111111111111111111111111110, "b": 111111111111111111111111111111,
          "c": 98765432109876543210987654321, "d": 9.876543210987655e28})");
  EXPECT_EQ(json_text(ambiguous["a"]), "1.111111111111111e+29");
  EXPECT_EQ(json_text(ambiguous["b"]), "1.111111111111111e+29");
  EXPECT_EQ(json_text(ambiguous["c"]), "9.876543210987655e+28");
  EXPECT_EQ(json_text(ambiguous["d"]), "9.876543210987655e+28");
}

TEST(JsonDocument, TruthOfSwitches) {
  for (const char* off : {"false", "null", "0", "0.0", "\"\"", "[]", "{}"}) {
    EXPECT_FALSE(json_truthy(parse_json_text(off))) << off;
  }
  for (const char* on : {"true", "1", "-2", "0.5", "\"false\"", "[0]", "{\"a\": 0}"}) {
    EXPECT_TRUE(json_truthy(parse_json_text(on))) << on;
  }
}

TEST(JsonDocument, FileErrorsNameTheFileAndSayWhatItIs) {
  testing::ScratchDir dir;
  std::filesystem::create_symlink(dir / "gone.json", dir / "dangling.json");
  std::filesystem::create_symlink(dir / "loop_b.json", dir / "loop_a.json");
  std::filesystem::create_symlink(dir / "loop_a.json", dir / "loop_b.json");
  // Only a name that leads nowhere is missing; a link loop is what it is.
  for (const char* name : {"absent.json", "dangling.json"}) {
    const std::string path = (dir / name).string();
    try {
      load_json_file(path);
      ADD_FAILURE() << name << " was read";
    } catch (const DocumentMissingError& error) {
      EXPECT_EQ(error.what(), "文件 " + path + " 不存在");
    }
  }
  const std::pair<std::string, std::string> unreadable[] = {
      {dir.path().string(), "这是一个目录"},
      {(dir / "loop_a.json").string(), "符号链接层数过多（可能是循环链接）"},
      {"/dev/zero", "不是普通文件（设备文件）"},
  };
  for (const auto& [path, reason] : unreadable) {
    try {
      load_json_file(path);
      ADD_FAILURE() << path << " was read";
    } catch (const DocumentMissingError&) {
      ADD_FAILURE() << path << " called missing";
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), "无法读取文件 " + path + ": " + reason);
    }
  }
}

// A run reads its document once and hands copies to its steps: every copy
// sees that one reading, a document or a failure of its own kind, even after
// the file has changed.
TEST(JsonDocument, AWellDocumentIsReadOnceAndSharedByItsCopies) {
  testing::ScratchDir dir;
  const std::string path = (dir / "well_data.json").string();
  dir.write("well_data.json", R"({"wellName": "甲1"})");
  const WellDocument document(path);
  const WellDocument step = document;
  EXPECT_EQ(step.json().at("wellName"), "甲1");
  dir.write("well_data.json", R"({"wellName": "乙2"})");
  EXPECT_EQ(document.json().at("wellName"), "甲1");
  EXPECT_EQ(&document.json(), &step.json()) << "one parsed document";

  const std::string broken_path = (dir / "broken.json").string();
  dir.write("broken.json", "{");
  const WellDocument broken(broken_path);
  std::string first;
  try {
    broken.json();
    ADD_FAILURE() << "a broken document was read";
  } catch (const DocumentSyntaxError& error) {
    first = error.what();
  }
  dir.write("broken.json", "{}");
  const WellDocument later = broken;
  try {
    later.json();
    ADD_FAILURE() << "the failure was not kept";
  } catch (const DocumentSyntaxError& error) {
    EXPECT_EQ(error.what(), first);
  }

  const WellDocument missing((dir / "absent.json").string());
  EXPECT_THROW(missing.json(), DocumentMissingError);
}

}  // namespace
}  // namespace well
