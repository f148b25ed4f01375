/*
 * Checks the CSV layer from both ends: text written to disk and text read back into typed cells.
 * On the writing side the bytes are compared exactly, and a table replaces an older one only at
 * commit. On the reading side a parsed table is asked for cells by row index and column name, as
 * text, as a required number or as an optional one. Failures arrive as WellError, whose messages
 * are compared word for word, with a derived type for a table that is not there.
 */
#include "common/csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>

#include "tests/test_support.h"

namespace well {
namespace {

TEST(Csv, WriterQuotesOnlyWhenItMustAndEndsRecordsWithCrLf) {
  testing::ScratchDir dir;
  const std::string path = (dir / "t.csv").string();
  // A comma, a quote or a line feed forces quotes, and inner quotes are doubled. Outer blanks and
  // empty cells are written bare. The line feed inside a cell stays as it is, while records end
  // with CR LF.
  write_csv_file(path, {"名称", "值"},
                 {{"a,b", " 空格 "}, {"say \"hi\"", ""}, {"two\nlines", "中文"}});
  EXPECT_EQ(dir.read("t.csv"),
            "\xEF\xBB\xBF名称,值\r\n\"a,b\", 空格 \r\n\"say \"\"hi\"\"\",\r\n\"two\nlines\",中文\r\n");
}

// A spreadsheet runs a cell starting with = + - @, a tab or CR; a table
// made for people gets an apostrophe before such a text, nothing else.
TEST(Csv, TextsASpreadsheetWouldRunAreGuardedAndOthersKeptAsWritten) {
  // Only the first character counts: 井=1 and wells/=cmd.json stay as written. A text already
  // starting with an apostrophe is also left alone, so guarding twice adds nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"=cmd", "'=cmd"},     {"+1", "'+1"},       {"-x.json", "'-x.json"}, {"@SUM(A1)", "'@SUM(A1)"},
      {"\tname", "'\tname"}, {"\rname", "'\rname"}, {"井=1", "井=1"},         {"wells/=cmd.json", "wells/=cmd.json"},
      {"'=quoted", "'=quoted"}, {"", ""},
  };
  for (const auto& [text, guarded] : cases) {
    EXPECT_EQ(guarded_against_formula(text), guarded) << text;
    EXPECT_EQ(looks_like_formula(text), guarded != text) << text;
  }
}

TEST(Csv, ATableAppearsOnlyWhenCommittedAndAWriterDroppedBeforeLeavesWhatWasThere) {
  testing::ScratchDir dir;
  const std::string path = (dir / "t.csv").string();
  dir.write("t.csv", "earlier table");
  {
    CsvWriter writer(path);
    writer.write_row({"a", "b"});
    writer.write_row({"1", "2"});
    // Two rows are already written at this point, yet a reader of the path still sees the old
    // content.
    EXPECT_EQ(dir.read("t.csv"), "earlier table");
  }
  EXPECT_EQ(dir.read("t.csv"), "earlier table");
  // One entry in the folder means that the dropped writer left no temporary file beside the table.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  CsvWriter writer(path);
  writer.write_row({"a", "b"});
  writer.commit();
  // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
  // and the a of the header is one.
  EXPECT_EQ(dir.read("t.csv"), "\xEF\xBB\xBF" "a,b\r\n");
}

TEST(Csv, ReaderTellsAMissingTableFromOneItCannotRead) {
  testing::ScratchDir dir;
  std::filesystem::create_symlink(dir / "gone.csv", dir / "dangling.csv");
  // A link to itself: following it never reaches a file, which is reported as too many links and
  // not as a missing file.
  std::filesystem::create_symlink(dir / "loop.csv", dir / "loop.csv");
  const std::pair<std::string, std::string> failures[] = {
      {(dir / "absent.csv").string(), "文件或目录不存在"},
      {(dir / "dangling.csv").string(), "文件或目录不存在"},
      {(dir / "loop.csv").string(), "符号链接层数过多（可能是循环链接）"},
      {dir.path().string(), "这是一个目录"},
      {"/dev/null", "不是普通文件（设备文件）"},
  };
  for (const auto& [path, reason] : failures) {
    try {
      read_csv_file(path);
      ADD_FAILURE() << path << " was read";
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), "无法打开文件 " + path + ": " + reason);
      // Only an absent path or a dangling link counts as missing. A loop, a folder or a device is
      // there but unreadable, so it must not carry the type that tells callers the table does not
      // exist.
      EXPECT_EQ(dynamic_cast<const TableMissingError*>(&error) != nullptr, reason == "文件或目录不存在") << path;
    }
    EXPECT_EQ(file_exists(path), reason != "文件或目录不存在") << path;
  }
}

TEST(Csv, ReaderRoundTripsAndAcceptsEveryLineEnd) {
  // One text mixes three line ends: CR LF, a bare CR after the first record and LF. The empty line
  // before the 3 makes no row, so three rows remain, and the last has one cell for two columns.
  const CsvTable table =
      parse_csv_text("\xEF\xBB\xBF" "a,b\r\n\"x,1\",\"he said \"\"no\"\"\"\r2,\"multi\nline\"\n\n3\n");
  ASSERT_EQ(table.header, (CsvRow{"a", "b"}));
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.cell(0, "a"), "x,1");
  EXPECT_EQ(table.cell(0, "b"), "he said \"no\"");
  EXPECT_EQ(table.cell(1, "b"), "multi\nline");
  EXPECT_EQ(table.cell(2, "b"), "");  // short row
  // A quote inside a field is an ordinary character.
  EXPECT_EQ(parse_csv_text("a\nx\"y\n").cell(0, "a"), "x\"y");
}

TEST(Csv, ReaderFailuresAreClearErrors) {
  const CsvTable table = parse_csv_text("a,b\n1,abc\n,null\n");
  // Messages count data rows from 1 without the header, so index 0 is reported as row 1. An
  // optional number may be blank but still refuses abc.
  const std::pair<std::function<void()>, std::string> failures[] = {
      {[] { parse_csv_text("a\n\"open\n"); }, "CSV格式错误: 引号未闭合"},
      {[] { parse_csv_text("a\n\"open\n", "t.csv"); }, "CSV格式错误 (t.csv): 引号未闭合"},
      {[&] { table.column("c"); }, "缺少列 'c'"},
      {[&] { table.number(0, "b"); }, "第 1 行的 'b' 不是数字: 'abc'"},
      {[&] { table.number(1, "a"); }, "第 2 行的 'a' 为空，需要一个数字"},
      {[&] { table.optional_number(0, "b"); }, "第 1 行的 'b' 不是数字: 'abc'"},
      {[] { read_csv_file("/nonexistent/dir/x.csv"); }, "无法打开文件 /nonexistent/dir/x.csv: 文件或目录不存在"},
  };
  for (const auto& [operation, message] : failures) {
    try {
      operation();
      ADD_FAILURE() << message;
    } catch (const WellError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

// A mapped-table cell holds no value when it is blank or reads null in any
// case, blanks around it allowed; anything else must be a number.
TEST(Csv, OptionalNumbersTreatBlankAndNullInAnyCaseAsNoValue) {
  // The second column keeps the first record from being an empty line, which the reader would
  // skip. Rows 0 to 5 hold no value, row 6 holds 1.5, and row 7 only starts like null.
  const CsvTable table = parse_csv_text("v,w\n,x\n\" \",x\nnull,x\nNULL,x\n Null ,x\n\tnull\t,x\n1.5,x\n null1,x\n");
  for (std::size_t row = 0; row < 6; ++row) {
    EXPECT_FALSE(table.optional_number(row, "v").has_value()) << "row " << row << ": '" << table.cell(row, "v") << "'";
  }
  EXPECT_EQ(table.optional_number(6, "v"), 1.5);
  try {
    table.optional_number(7, "v");
    ADD_FAILURE() << "' null1' read as no value";
  } catch (const WellError& error) {
    EXPECT_STREQ(error.what(), "第 8 行的 'v' 不是数字: ' null1'");
  }
  for (const char* missing : {"", " ", "null", "NULL", " nUll ", "\tnull\r\n"}) EXPECT_TRUE(is_missing_cell(missing)) << missing;
  for (const char* present : {"0", "nul", "null null", "'null'", "-"}) EXPECT_FALSE(is_missing_cell(present)) << present;
}

TEST(Csv, NumbersInCells) {
  // Numbers too small for a double become zero and are accepted. Since -0.0 equals 0.0, the
  // comparison does not check the sign of the last one.
  const std::pair<const char*, double> accepted[] = {
      {"1500", 1500.0}, {" 1500.5 ", 1500.5}, {"-2", -2.0}, {"+3", 3.0}, {"1e3", 1000.0}, {"1E-2", 0.01},
      {"1e-999", 0.0}, {"-1e-400", -0.0},
  };
  for (const auto& [text, value] : accepted) {
    ASSERT_TRUE(parse_number(text).has_value()) << text;
    EXPECT_EQ(*parse_number(text), value) << text;
  }
  // Too large is refused where too small is not: 1e999 and 400 nines exceed the range of a double.
  // Spelled-out nan and infinity, hex and a decimal comma are refused as well.
  const std::vector<std::string> rejected_texts = {"",    " ",   "abc",        "1,5",   "--1",    "1.5x",
                                                  "0x10", "+-1", "nan",        "-nan",  "inf",    " -Infinity",
                                                  "1e999", "-1e999", std::string(400, '9')};
  for (const std::string& rejected : rejected_texts) {
    EXPECT_FALSE(parse_number(rejected).has_value()) << rejected;
  }
}

}  // namespace
}  // namespace well
