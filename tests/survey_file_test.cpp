#include "model/survey_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/errors.h"
#include "tests/test_support.h"

namespace well {
namespace {

// md_m, inclination_deg, azimuth_deg, row: a station as a comparable value.
using Reading = std::tuple<double, double, std::optional<double>, std::size_t>;

std::vector<Reading> readings(const std::vector<SurveyStation>& stations) {
  std::vector<Reading> result;
  for (const SurveyStation& s : stations) result.emplace_back(s.md_m, s.inclination_deg, s.azimuth_deg, s.row);
  return result;
}

std::vector<Reading> parse(const std::string& bytes) { return readings(parse_survey_text(bytes, "survey.csv")); }

// GBK bytes of the Chinese column names.
const std::string kGbkDepth = "\xb2\xe2\xc9\xee";                // 测深
const std::string kGbkInclination = "\xbe\xae\xd0\xb1\xbd\xc7";  // 井斜角
const std::string kGbkAzimuth = "\xb7\xbd\xce\xbb\xbd\xc7";      // 方位角

// Every way a contractor's export names and orders the columns: one header
// line and one data line each, the same station every time.
TEST(SurveyFile, HeadersInEitherLanguageWithUnitsFindTheirColumnsInAnyOrder) {
  struct Case {
    std::string header;
    std::string data;
    std::optional<double> azimuth_deg;
  };
  const Case cases[] = {
      {"MD (m),TVD (m),Inc (°),Azi (°),DLS (°/30m)", "1500,1498.2,12.5,271,1.2", 271.0},
      {"N/S (m),Azimuth [deg],INCL,Measured Depth", "-3.1,271,12.5,1500", 271.0},
      {"depth\tinclination\taz", "1500\t12.5\t271", 271.0},
      {"md_m;inclination_deg;azimuth_deg", "1500;12.5;271", 271.0},
      {"Inc (°);MD (m);Azi (°, grid)", "12.5;1500;271", 271.0},  // more semicolons than commas
      {"测深（m）,井斜角(°）,网格方位角 [°]", "1500,12.5,271", 271.0},
      {" 斜深 , 井斜 , 方位 ", "1500,12.5,271", 271.0},
      {"井深,Incl", "1500,12.5", std::nullopt},
      {"\xEF\xBB\xBFMD,Inc,Azi", "1500,12.5,271", 271.0},
      {"\"MD\",\"Inc\",\"Azi\"", "\"1500\",\"12.5\",\"271\"", 271.0},
      {kGbkDepth + "," + kGbkInclination + "," + kGbkAzimuth, "1500,12.5,271", 271.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.header + "\n" + c.data + "\n"), (std::vector<Reading>{{1500.0, 12.5, c.azimuth_deg, 2}}))
        << c.header;
  }
}

// A real export: BOM, CR LF, a title and a blank line above the header, a
// units line under it, a cleared row in the middle. Each station keeps the
// line it stands on; azimuths run through north as written.
TEST(SurveyFile, StationsKeepTheirLinesAndTheirValuesAsWritten) {
  const std::string text =
      "\xEF\xBB\xBF某某1井 测斜数据\r\n"
      "\r\n"
      "MD,Inc,Azi,TVD\r\n"
      "m,°,°,m\r\n"
      "0,0,,0\r\n"
      "1500.5,12.25,359.5,1498.2\r\n"
      ",,,\r\n"
      "1530,13,0.75,1527.1\r\n"
      "1560,13.5,-2,1556\r\n";
  EXPECT_EQ(parse(text), (std::vector<Reading>{{0.0, 0.0, std::nullopt, 5},
                                               {1500.5, 12.25, 359.5, 6},
                                               {1530.0, 13.0, 0.75, 8},
                                               {1560.0, 13.5, -2.0, 9}}));
}

TEST(SurveyFile, AGbkFileReadsWithTitleAndUnitsLines) {
  const std::string text = "\xbe\xae\xc3\xfb: X1\r\n" + kGbkDepth + "(m)," + kGbkInclination + "(\xa1\xe3)\r\n" +
                           "m,\xa1\xe3\r\n" + "100,1.5\r\n";  // 井名: X1 / 测深(m),井斜角(°) / m,°
  EXPECT_EQ(parse(text), (std::vector<Reading>{{100.0, 1.5, std::nullopt, 4}}));
}

TEST(SurveyFile, EachFaultIsNamedWithTheFileAndWhereItIs) {
  const std::string prefix = "测斜文件 survey.csv ";
  const std::string no_columns = prefix + "中找不到测深和井斜角两列（可用列名: MD/测深, Inc/井斜角, Azi/方位角）";
  const std::pair<std::string, std::string> cases[] = {
      {"MD (m),Inc (°)\n100,1\n\n200,abc\n", prefix + "第4行: Inc (°) 不是数字: 'abc'"},
      {"MD,Inc,Azi\r\n100,1,N45E\r\n", prefix + "第2行: Azi 不是数字: 'N45E'"},
      {"MD,Inc,Azi\n100\n", prefix + "第2行: Inc 不是数字: ''"},
      // A units line is skipped right under the header only.
      {"MD,Inc\nm,°\n100,1\nm,°\n", prefix + "第4行: MD 不是数字: 'm'"},
      {kGbkDepth + "," + kGbkInclination + "\r\n1O0,1\r\n", prefix + "第2行: 测深 不是数字: '1O0'"},
      {"Depth,TVD,DLS\n100,99,1\n", no_columns},
      {"MD Inc Azi\n100 1 2\n", no_columns},
      {"", no_columns},
      {"MD,Inc,Azi\nm,°,°\n\n,,\n", prefix + "中没有测点"},
      {std::string("\xff\xfeM\0D\0", 6), prefix + "的编码无法识别（应为 UTF-8 或 GBK）"},  // UTF-16
      {"MD,Inc\n100,\xff\n", prefix + "的编码无法识别（应为 UTF-8 或 GBK）"},
  };
  for (const auto& [bytes, message] : cases) {
    try {
      parse_survey_text(bytes, "survey.csv");
      ADD_FAILURE() << bytes << " was read";
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), message) << bytes;
    }
  }
}

TEST(SurveyFile, AFileIsReadFromDiskOrItsReasonGiven) {
  testing::ScratchDir dir;
  dir.write("survey.csv", "MD,Inc,Azi\n100,1.5,30\n");
  EXPECT_EQ(readings(read_survey_file((dir / "survey.csv").string())),
            (std::vector<Reading>{{100.0, 1.5, 30.0, 2}}));

  const std::pair<std::string, std::string> failures[] = {
      {(dir / "absent.csv").string(), "文件或目录不存在"},
      {dir.path().string(), "这是一个目录"},
  };
  for (const auto& [path, reason] : failures) {
    try {
      read_survey_file(path);
      ADD_FAILURE() << path << " was read";
    } catch (const WellError& error) {
      EXPECT_EQ(std::string(error.what()), "无法读取文件 " + path + ": " + reason);
    }
  }
}

}  // namespace
}  // namespace well
