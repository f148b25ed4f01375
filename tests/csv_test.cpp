#include "common/csv.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/test_support.h"

namespace well {
namespace {

TEST(Csv, WriterQuotesOnlyWhenItMustAndEndsRecordsWithCrLf) {
  testing::ScratchDir dir;
  const std::string path = (dir / "t.csv").string();
  write_csv_file(path, {"名称", "值"},
                 {{"a,b", " 空格 "}, {"say \"hi\"", ""}, {"two\nlines", "中文"}});
  EXPECT_EQ(dir.read("t.csv"),
            "\xEF\xBB\xBF名称,值\r\n\"a,b\", 空格 \r\n\"say \"\"hi\"\"\",\r\n\"two\nlines\",中文\r\n");
}

TEST(Csv, ReaderRoundTripsAndAcceptsEveryLineEnd) {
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
  EXPECT_THROW(parse_csv_text("a\n\"open\n"), WellError);
  const CsvTable table = parse_csv_text("a,b\n1,abc\n,null\n");
  try {
    table.column("c");
    ADD_FAILURE();
  } catch (const WellError& error) {
    EXPECT_STREQ(error.what(), "缺少列 'c'");
  }
  try {
    table.number(0, "b");
    ADD_FAILURE();
  } catch (const WellError& error) {
    EXPECT_STREQ(error.what(), "第 1 行的 'b' 不是数字: 'abc'");
  }
  EXPECT_THROW(table.number(1, "a"), WellError);
  EXPECT_FALSE(table.optional_number(1, "a").has_value());
  EXPECT_FALSE(table.optional_number(1, "b").has_value());
  EXPECT_THROW(read_csv_file("/nonexistent/dir/x.csv"), WellError);
}

TEST(Csv, NumbersInCells) {
  const std::pair<const char*, double> accepted[] = {
      {"1500", 1500.0}, {" 1500.5 ", 1500.5}, {"-2", -2.0}, {"+3", 3.0}, {"1e3", 1000.0}, {"1E-2", 0.01},
      {"inf", INFINITY}, {"1e999", INFINITY},
  };
  for (const auto& [text, value] : accepted) {
    ASSERT_TRUE(parse_number(text).has_value()) << text;
    EXPECT_EQ(*parse_number(text), value) << text;
  }
  for (const char* rejected : {"", " ", "abc", "1,5", "--1", "1.5x", "0x10", "+-1"}) {
    EXPECT_FALSE(parse_number(rejected).has_value()) << rejected;
  }
}

}  // namespace
}  // namespace well
