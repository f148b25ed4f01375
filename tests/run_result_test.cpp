// The result a well's run leaves for its batch: written whole, read back,
// and anything else under its name read as no result.
#include "run/run_result.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/test_support.h"

namespace well {
namespace {

using testing::ScratchDir;

TEST(RunResult, WhatTheRunWroteIsReadBackAndAnythingElseIsNoResult) {
  ScratchDir dir;
  const std::string written = (dir / "written.json").string();
  write_run_result({"华北示例定向井-1", 2, 1, "❌ wellType: \"斜井\" 不是可识别的井型"}, written);
  const auto result = read_run_result(written);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->well_name, "华北示例定向井-1");
  EXPECT_EQ(result->errors, 2);
  EXPECT_EQ(result->warnings, 1);
  EXPECT_EQ(result->reason, "❌ wellType: \"斜井\" 不是可识别的井型");

  // A run may tell more than a reader knows, or less: it takes what it knows.
  dir.write("more.json", R"({"wellName": "甲井", "errors": 2, "stage": "plot"})");
  ASSERT_TRUE(read_run_result((dir / "more.json").string()).has_value());
  EXPECT_EQ(read_run_result((dir / "more.json").string())->well_name, "甲井");
  EXPECT_EQ(read_run_result((dir / "more.json").string())->reason, "");

  dir.write("bytes.json", "{\"wellName\": \"A\xff\"}");  // not UTF-8: no run wrote it
  dir.write("broken.json", R"({"wellName": "甲井")");
  dir.write("list.json", R"(["wellName"])");
  dir.write("nameless.json", R"({"errors": 0})");
  dir.write("number.json", R"({"wellName": 12})");
  dir.write("large.json", R"({"wellName": ")" + std::string(100 << 10, 'x') + R"("})");
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  for (const char* name : {"bytes.json", "broken.json", "list.json", "nameless.json", "number.json", "large.json", "fifo.json",
                           "missing.json"}) {
    EXPECT_FALSE(read_run_result((dir / name).string()).has_value()) << name;
  }
}

}  // namespace
}  // namespace well
