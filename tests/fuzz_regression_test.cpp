// Documents that once crashed or hung a run of the main command. Each must
// now end as an ordinary run: status 0 or 1, its failure in the console log.
#include <gtest/gtest.h>

#include <string>

#include "tests/test_support.h"

namespace well {
namespace {

using testing::CommandResult;
using testing::ScratchDir;

struct CrashCase {
  const char* label;
  std::string document;
  int exit_status;
  const char* console_line;  // must appear in the console log
};

std::string deeply_nested_well_name() {
  return "{\"wellName\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
}

TEST(FuzzRegression, DocumentsThatOnceCrashedTheRunEndAsOrdinaryRuns) {
  const CrashCase cases[] = {
      {"well name nested 200000 levels deep", deeply_nested_well_name(), 1,
       "❌ 井数据加载失败: JSON格式错误: 第 1 行第 525 列: JSON嵌套超过 512 层"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    dir.write("well_data.json", c.document);
    const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path());
    EXPECT_EQ(result.exit_status, c.exit_status) << c.label << "\n" << result.err;
    EXPECT_NE(result.out.find(std::string(c.console_line) + "\n"), std::string::npos) << c.label << "\n" << result.out;
  }
}

}  // namespace
}  // namespace well
