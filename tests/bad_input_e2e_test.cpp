// Bad input as users produce it, through the real executables: malformed
// well-data documents, hand-edited mapped tables, outputs that cannot be
// written, depths that would ask for an absurd image. Each row names the exit
// status and one console line; every run must end on its own, print no
// internal or library text, and leave the files of the steps before the
// failure whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>

#include "common/csv.h"
#include "common/json_document.h"
#include "drawing/figure.h"
#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::CommandResult;
using testing::expect_handled;
using testing::expect_whole_files;
using testing::is_whole_png;
using testing::regular_files;
using testing::ScratchDir;

// Every run here takes well under a second; a child past this is hanging.
constexpr std::chrono::seconds kTimeLimit{120};

// A small deviated well with every data set; rows break one thing in it.
const char* const kWell = R"({
  "wellName": "坏数据测试井",
  "wellType": "deviated well",
  "totalDepth_m": 3200,
  "stratigraphy": [
    {"name": "平原组", "topDepth_m": 0, "bottomDepth_m": 1150},
    {"name": "馆陶组", "topDepth_m": 1150, "bottomDepth_m": 2050},
    {"name": "沙河街组", "topDepth_m": 2050, "bottomDepth_m": 3300}
  ],
  "drillingFluidAndPressure": [
    {"topDepth_m": 0, "bottomDepth_m": 1800, "porePressure_gcm3": 1.05, "pressureWindow_gcm3": {"min": 1.1, "max": 1.25}},
    {"topDepth_m": 1800, "bottomDepth_m": 3300, "porePressure_gcm3": 1.2, "pressureWindow_gcm3": {"min": 1.25, "max": 1.4}}
  ],
  "deviationData": {
    "kickoffPoint_m": 1800, "deviationAngle_deg": 35, "targetPointA_m": 2400, "targetPointB_m": 3200,
    "targetPointA_verticalDepth_m": 2363.4, "REAL_kickoffPoint_m": 1800, "DistanceAB_m": 800
  },
  "wellboreStructure": {
    "holeSections": [
      {"topDepth_m": 0, "bottomDepth_m": 500, "diameter_mm": 444.5, "note_in": "一开"},
      {"topDepth_m": 500, "bottomDepth_m": 3200, "diameter_mm": 215.9, "note_in": "二开"}
    ],
    "casingSections": [
      {"topDepth_m": 0, "bottomDepth_m": 498, "od_mm": 339.7, "note_in": "表层套管"},
      {"topDepth_m": 0, "bottomDepth_m": 3198, "od_mm": 139.7, "note_in": "生产套管"}
    ]
  },
  "legendConfig": {"Key": ""}
}
)";

std::vector<std::string> file_names(std::span<const TableRecord* const> records) {
  std::vector<std::string> files;
  for (const TableRecord* record : records) files.push_back(record->file);
  return files;
}

const std::vector<std::string> kRawTables = file_names(tables::kRawTables);
const std::vector<std::string> kMappedTables = file_names(tables::kMappedTables);
const std::string kReport = kReportFile;
const std::string kImage = kDiagramFile;
const std::string kDocument = kDefaultDocumentFile;

// The ten tables and the report, less the files named.
std::vector<std::string> all_but(const std::vector<std::string>& left_out) {
  // The image and the document are not in this list; a row's diagram flag covers the image.
  // all_but({}) asks for all eleven files, all_but({"hole_sections.csv"}) for ten. A name that
  // matches nothing is passed over silently, so a misspelt exclusion leaves the real file
  // required.
  std::vector<std::string> files = kRawTables;
  files.insert(files.end(), kMappedTables.begin(), kMappedTables.end());
  files.push_back(kReport);
  std::erase_if(files, [&](const std::string& file) {
    return std::find(left_out.begin(), left_out.end(), file) != left_out.end();
  });
  return files;
}

// kWell with one value replaced (JSON text) or one member removed.
std::string well_with(const std::string& pointer, const std::string& json_value) {
  Json document = Json::parse(kWell);
  // Indexing by pointer creates a member that is not there yet, which is how rows add
  // /wellboreStructure/pilotHoleGuideLine and /legendConfig/casingLegend. The value is parsed as
  // JSON, so a text needs its own quotes: R"("abc")" sets the text abc, while a bare abc would
  // throw while the rows are being built.
  document[Json::json_pointer(pointer)] = Json::parse(json_value);
  return document.dump(2);
}
std::string well_without(const std::string& pointer) {
  Json document = Json::parse(kWell);
  // The pointer is split into the object that holds the member and the member's name. For
  // /wellboreStructure/holeSections/1/topDepth_m the parent is the second hole section and back()
  // is topDepth_m. Erasing by name works on objects only, so a pointer that ends in an array index
  // throws.
  const Json::json_pointer at(pointer);
  document[at.parent_pointer()].erase(at.back());
  return document.dump(2);
}
// Works on the text and not on parsed JSON, so it can make documents that well_with cannot, such
// as one with NaN. When nothing matches, the text comes back unchanged and the row would run on
// the intact well.
std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty: it would match at every position
  // and the loop would not end.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// ---- The main command on bad documents ----

struct DocumentRow {
  std::string label;
  std::optional<std::string> document;  // bytes of well_data.json; none: no file
  // 1 goes with a run that stopped, failed a step or could not write an output; 3 goes with a
  // diagram that was drawn although the document check found an error, so rows with 3 also expect
  // the image.
  int exit_status;
  std::string line;
  std::vector<std::string> kept;  // files of earlier steps that must be there, whole
  bool diagram;                   // the image is written
  // Called after the document is written and before the command starts, so it can put a directory
  // where the command expects a file.
  std::function<void(const ScratchDir&)> arrange = {};
  std::vector<std::string> args = {};
};

// Each row runs in a scratch folder of its own, so no row can pass on files another one left. The
// kept files are a lower bound, as further files do not fail a row, but the image is checked both
// ways.
void run_document_rows(const std::vector<DocumentRow>& rows) {
  for (const auto& row : rows) {
    ScratchDir dir;
    if (row.document) dir.write(kDocument, *row.document);
    if (row.arrange) row.arrange(dir);
    const CommandResult result = testing::run_command(testing::kPipelineExe, row.args, dir.path(), {}, kTimeLimit);
    expect_handled(result, row.exit_status, row.line, row.label);
    for (const auto& file : row.kept) EXPECT_TRUE(fs::is_regular_file(dir / file)) << row.label << ": lost " << file;
    // A directory does not count as a regular file, so the row that blocks the image's name with
    // one still expects false here.
    EXPECT_EQ(fs::is_regular_file(dir / kImage), row.diagram) << row.label << ": image";
    expect_whole_files(dir, row.label);
  }
}

auto directory_named(const std::string& name) {
  return [name](const ScratchDir& dir) { fs::create_directory(dir / name); };
}

TEST(BadInputEndToEnd, DocumentsBrokenAsAWhole) {
  const std::string well = kWell;
  const std::string cr_only = replaced_all(well, "\n", "\r");
  // The lengths are given because the text holds NUL bytes; built from the bare literal, the
  // second string would end after its first character. The two mark bytes and the brace take
  // columns 1 to 3, so the first NUL is at column 4.
  const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("{\0\"\0", 4);
  // Two more positions can be traced by hand. The GBK bytes C6 BD and D4 AD happen to form valid
  // two-byte UTF-8 characters at columns 15 and 16, and only D7, followed by E9, breaks the
  // encoding at column 17. In the nested document the outer object is level 1 and the first
  // bracket stands at column 14, so the 512th bracket, at column 525, opens level 513. NaN and
  // 1e999 go in as text because Json::parse would reject them; the NaN pattern includes the
  // following key so that it matches totalDepth_m and not another 3200.
  run_document_rows({
      {"empty file", "", 1, "❌ 井数据加载失败: JSON格式错误: 文件为空或只含空白，没有JSON内容", {}, false},
      {"cut off inside the layer list", well.substr(0, well.find("\"馆陶组\"") + 4), 1,
       "❌ 井数据加载失败: JSON格式错误: 第 7 行第 16 列: 文件在文本中途结束，缺少右引号", {}, false},
      {"cut off inside a Chinese character", well.substr(0, well.find("馆陶组") + 1), 1,
       "❌ 井数据加载失败: JSON格式错误: 第 7 行第 15 列: 不是有效的UTF-8编码", {}, false},
      {"lone CR line ends", cr_only, 0, "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"lone CR line ends and a syntax error on line 3", replaced_all(cr_only, "\"wellType\"", "wellType"), 1,
       "❌ 井数据加载失败: JSON格式错误: 第 3 行第 3 列: JSON语法错误", {}, false},
      {"saved as GBK", replaced_all(well, "平原组", "\xC6\xBD\xD4\xAD\xD7\xE9"), 1,
       "❌ 井数据加载失败: JSON格式错误: 第 6 行第 17 列: 不是有效的UTF-8编码", {}, false},
      {"saved as UTF-16", utf16, 1, "❌ 井数据加载失败: JSON格式错误: 第 1 行第 4 列: 含有空字符（NUL）", {}, false},
      {"NaN literal", replaced_all(well, "3200,\n  \"strat", "NaN,\n  \"strat"), 1,
       "❌ 井数据加载失败: JSON格式错误: 第 4 行第 19 列: JSON语法错误", {}, false},
      {"number beyond a double", replaced_all(well, "\"totalDepth_m\": 3200", "\"totalDepth_m\": 1e999"), 1,
       "❌ 井数据加载失败: JSON格式错误: 第 4 行第 19 列: 数字 1e999 超出范围，不是有限的数", {}, false},
      {"nested far too deep", "{\"wellName\": " + std::string(100000, '[') + std::string(100000, ']') + "}", 1,
       "❌ 井数据加载失败: JSON格式错误: 第 1 行第 525 列: JSON嵌套超过 512 层", {}, false},
      {"top level null", "null", 1, "❌ 井数据加载失败: 井数据文件的顶层不是JSON对象", {}, false},
      {"document path is a directory", std::nullopt, 1, "❌ 井数据加载失败: 无法读取文件 well_data.json: 这是一个目录", {},
       false, directory_named(kDocument)},
      {"document argument is a directory", std::nullopt, 1, "❌ 井数据加载失败: 无法读取文件 wells: 这是一个目录", {},
       false, directory_named("wells"), {"wells"}},
  });
}

// The kept list shows how far a data set came. A failed extraction leaves out its raw and mapped
// tables, a failed mapping leaves out the mapped table only, and a failure while drawing leaves
// out none. Stratigraphy differs: when its extraction fails, the rows ask for no files at all, and
// when its mapping fails, for the raw tables only.
TEST(BadInputEndToEnd, WrongTypesAndNullsFailTheirDataSetOnly) {
  // Pointers count from 0 and the messages from 1, so /stratigraphy/1 is reported as item 2. A
  // layer bottom of the wrong type is no sort key, so it passes the extraction and fails only when
  // the raw table is read back for mapping. That is why "2050" is accepted and "abc" is not: the
  // table holds characters either way.
  run_document_rows({
      // Top level
      {"wellName an array", well_with("/wellName", "[1, 2]"), 0, "✓ 井数据加载成功: [1, 2]", all_but({}), true},
      {"wellName null", well_with("/wellName", "null"), 0, "✓ 井数据加载成功: null", all_but({}), true},
      {"wellType a number", well_with("/wellType", "5"), 1, "❌ 绘图失败: wellType 应为文本，实际为数字", all_but({}),
       false},
      {"wellType null", well_with("/wellType", "null"), 1, "❌ 绘图失败: wellType 应为文本，实际为null",
       all_but({}), false},
      {"totalDepth_m a text", well_with("/totalDepth_m", R"("3200")"), 1,
       "❌ 绘图失败: totalDepth_m 应为数字，实际为文本", all_but({}), false},
      {"stratigraphy null", well_with("/stratigraphy", "null"), 1, "❌ 地层原始数据提取: stratigraphy字段应该是一个列表", {},
       false},
      {"stratigraphy an object: no report either", well_with("/stratigraphy", R"({"name": "A"})"), 1,
       "❌ 保存报告失败: stratigraphy字段应该是一个列表，无法生成地层信息", {}, false},
      {"drillingFluidAndPressure an object", well_with("/drillingFluidAndPressure", "{}"), 1,
       "❌ 钻井液原始数据提取: drillingFluidAndPressure字段应该是一个列表",
       all_but({"drilling_fluid_pressure_raw.csv", "drilling_fluid_pressure.csv"}), false},
      {"deviationData an array", well_with("/deviationData", "[]"), 1,
       "❌ 井眼轨迹原始数据提取: deviationData字段应该是一个字典",
       all_but({"deviationData_raw.csv", "deviationData.csv", kReport}), false},
      {"wellboreStructure a text", well_with("/wellboreStructure", R"("x")"), 1,
       "❌ 套管段原始数据提取: wellboreStructure字段应该是一个对象",
       all_but({"hole_sections_raw.csv", "hole_sections.csv", "casing_sections_raw.csv", "casing_sections.csv"}),
       false},
      {"holeSections null", well_with("/wellboreStructure/holeSections", "null"), 3,
       "❌ 井筒段原始数据提取: holeSections字段应该是一个列表", all_but({"hole_sections_raw.csv", "hole_sections.csv"}),
       true},
      {"legendConfig an array", well_with("/legendConfig", "[]"), 1, "❌ 流水线执行失败: legendConfig字段应该是一个字典",
       {}, false},
      {"legendConfig Key an empty object", well_with("/legendConfig/Key", "{}"), 0,
       "✓ 检测到简洁报告生成条件，将生成简洁Markdown报告 (Key: 缺失)", all_but({}), true},
      // Items
      {"a layer that is a number", well_with("/stratigraphy/1", "5"), 1,
       "❌ 地层原始数据提取: 第 2 项不是对象，无法按 'topDepth_m' 排序", {}, false},
      {"a layer that is null", well_with("/stratigraphy/0", "null"), 1,
       "❌ 地层原始数据提取: 第 1 项不是对象，无法按 'topDepth_m' 排序", {}, false},
      {"a fluid section that is a text", well_with("/drillingFluidAndPressure/1", R"("x")"), 1,
       "❌ 钻井液原始数据提取: 第 2 项不是对象，无法按 'topDepth_m' 排序",
       all_but({"drilling_fluid_pressure_raw.csv", "drilling_fluid_pressure.csv"}), false},
      {"a casing string that is null", well_with("/wellboreStructure/casingSections/0", "null"), 1,
       "❌ 套管段原始数据提取: 第 1 项不是对象，无法按 'bottomDepth_m' 排序",
       all_but({"casing_sections_raw.csv", "casing_sections.csv"}), false},
      // Members
      {"a layer without a name is left out", well_with("/stratigraphy/1/name", "null"), 3, "✓ 读取到 2 个地层",
       all_but({}), true},
      {"a layer top null among numbers", well_with("/stratigraphy/1/topDepth_m", "null"), 1,
       "❌ 地层原始数据提取: 第 2 项的 'topDepth_m' 不是数字，无法排序: null", {}, false},
      {"a layer bottom given as text", well_with("/stratigraphy/1/bottomDepth_m", R"("abc")"), 1,
       "❌ 地层数据映射: 读取原始CSV文件失败: 第 2 行的 '底部深度_m' 不是数字: 'abc'", kRawTables, false},
      {"a layer bottom that is an empty text", well_with("/stratigraphy/2/bottomDepth_m", R"("")"), 1,
       "❌ 地层数据映射: 读取原始CSV文件失败: 第 3 行的 '底部深度_m' 为空，需要一个数字", kRawTables, false},
      {"a layer bottom true", well_with("/stratigraphy/0/bottomDepth_m", "true"), 1,
       "❌ 地层数据映射: 读取原始CSV文件失败: 第 1 行的 '底部深度_m' 不是数字: 'True'", kRawTables, false},
      {"a layer bottom as numeric text is read as the number", well_with("/stratigraphy/1/bottomDepth_m", R"("2050")"),
       0, "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a fluid window null leaves the section out", well_with("/drillingFluidAndPressure/1/pressureWindow_gcm3", "null"),
       3, "✅ 钻井液数据映射: 文件生成成功", all_but({}), true},
      {"a fluid window that is an array: no fluid table is written, not even its first section, and the "
       "diagram, which would lack the fluid data the document gives, is not drawn",
       well_with("/drillingFluidAndPressure/1/pressureWindow_gcm3", "[1, 2]"), 1,
       "❌ 钻井液原始数据提取: 导出原始CSV文件失败: 第 2 段的泥浆密度窗口 'pressureWindow_gcm3' 应该是一个对象，实际为: [1, 2]",
       all_but({"drilling_fluid_pressure_raw.csv", "drilling_fluid_pressure.csv"}),false},
      {"a fluid window min null", well_with("/drillingFluidAndPressure/0/pressureWindow_gcm3/min", "null"), 1,
       "❌ 钻井液数据映射: 读取原始CSV文件失败: 第 1 行的 '泥浆密度窗口最小值_gcm3' 为空，需要一个数字",
       all_but({"drilling_fluid_pressure.csv"}), false},
      {"a pore pressure given as text", well_with("/drillingFluidAndPressure/1/porePressure_gcm3", R"("high")"), 1,
       "❌ 钻井液数据映射: 读取原始CSV文件失败: 第 2 行的 '孔隙压力_gcm3' 不是数字: 'high'",
       all_but({"drilling_fluid_pressure.csv"}), false},
      {"a kickoff depth given as text", well_with("/deviationData/kickoffPoint_m", R"("abc")"), 1,
       "❌ 井眼轨迹数据映射: 读取原始CSV文件失败: 造斜点深度的数值不是数字: 'abc'",
       all_but({"deviationData.csv"}), false},
      {"a deviation angle null takes the default", well_with("/deviationData/deviationAngle_deg", "null"), 0,
       "✅ 井眼轨迹数据映射: 文件生成成功", all_but({}), true},
      {"target B at the surface", well_with("/deviationData/targetPointB_m", "0"), 1,
       "❌ 井眼轨迹数据映射: 目标点B深度为0，无法计算AB点距离的映射比例（除数为零）",
       all_but({"deviationData.csv"}), false},
      {"a hole diameter given as text", well_with("/wellboreStructure/holeSections/1/diameter_mm", R"("x")"), 1,
       "❌ 井筒段数据映射: 读取原始CSV文件失败: 第 2 行的 '直径_mm' 不是数字: 'x'", all_but({"hole_sections.csv"}),
       false},
      {"a hole section without a top", well_without("/wellboreStructure/holeSections/1/topDepth_m"), 1,
       "❌ 井筒段原始数据提取: 第 2 项缺少 'topDepth_m' 字段，无法排序",
       all_but({"hole_sections_raw.csv", "hole_sections.csv"}), false},
      {"a casing string without a shoe depth", well_without("/wellboreStructure/casingSections/1/bottomDepth_m"), 1,
       "❌ 套管段原始数据提取: 第 2 项缺少 'bottomDepth_m' 字段，无法排序",
       all_but({"casing_sections_raw.csv", "casing_sections.csv"}), false},
      {"a casing diameter given as text", well_with("/wellboreStructure/casingSections/1/od_mm", R"("wide")"), 1,
       "❌ 套管段数据映射: 读取原始CSV文件失败: 第 2 行的 '外径_mm' 不是数字: 'wide'",
       all_but({"casing_sections.csv"}), false},
      // Drawn, but a note must be a text: it would show as JSON.
      {"a note that is an object", well_with("/wellboreStructure/holeSections/0/note_in", R"({"x": [1]})"), 3,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a pilot hole guide line that is a text", well_with("/wellboreStructure/pilotHoleGuideLine", R"("x")"), 1,
       "❌ 绘图失败: pilotHoleGuideLine 应为对象", all_but({}), false},
      {"a pilot hole guide line depth given as text",
       well_with("/wellboreStructure/pilotHoleGuideLine",
                 R"({"display": true, "topDepth_m": "abc", "bottomDepth_m": 3000, "diameter_mm": 215.9})"),
       1, "❌ 绘图失败: 导眼辅助线 topDepth_m 不是数字: abc", all_but({}), false},
      {"a legend switch given as text", well_with("/legendConfig/casingLegend", R"("no")"), 0,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
  });
}

TEST(BadInputEndToEnd, OddNumbersAndIntervals) {
  const std::string largest = "，超出可绘制的上限（每边不超过 5000cm，面积不超过 150000cm²），请检查深度、距离和直径数据";
  // The layers that cancel out have thicknesses 1150, 900 and -2050, which add up to 0, the
  // divisor of the thickness mapping. 5e-324 is the smallest positive double, and a depth in the
  // thousands divided by it overflows to infinity. The 30-digit integer goes in as text because
  // well_with would parse it to a double and write it back in another spelling. Its pattern ends
  // in a brace, which makes it match the last layer and not the fluid section that also ends at
  // 3300.
  run_document_rows({
      {"the deepest layer ends at 1e308", well_with("/stratigraphy/2/bottomDepth_m", "1e308"), 0,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"an integer beyond 64 bits",
       replaced_all(kWell, "\"bottomDepth_m\": 3300}", "\"bottomDepth_m\": 123456789012345678901234567890}"), 0,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a column 5e-324 m thick maps the other depths to infinity",
       well_with("/stratigraphy", R"([{"name": "A", "topDepth_m": 0, "bottomDepth_m": 5e-324}])"), 1,
       "❌ 绘图失败: 表格 drilling_fluid_pressure.csv 第 2 行的 '映射顶部_cm' 不是数字: 'inf'", all_but({}), false},
      {"negative depths end at 0: depths below cannot be scaled",
       well_with("/stratigraphy", R"([{"name": "A", "topDepth_m": -100, "bottomDepth_m": -50},
                                       {"name": "B", "topDepth_m": -50, "bottomDepth_m": 0}])"),
       1, "❌ 钻井液数据映射: 最后一个地层的底部深度为0，无法按比例映射深度（除数为零）",
       {"stratigraphy_raw.csv", "stratigraphy.csv", "drilling_fluid_pressure_raw.csv", kReport}, false},
      {"a reversed layer", well_with("/stratigraphy", R"([{"name": "A", "topDepth_m": 1000, "bottomDepth_m": 0}])"), 1,
       "❌ 井筒段数据映射: 最后一个地层的底部深度为0，无法按比例映射深度（除数为零）",
       {"stratigraphy_raw.csv", "stratigraphy.csv", "hole_sections_raw.csv", kReport}, false},
      {"layers that cancel out", well_with("/stratigraphy/2", R"({"name": "C", "topDepth_m": 2050, "bottomDepth_m": 0})"),
       1, "❌ 地层数据映射: 地层总实际厚度为0，无法按比例分配映射厚度（除数为零）", kRawTables, false},
      {"overlapping layers", well_with("/stratigraphy/1/bottomDepth_m", "3000"), 0, "✅ 井身结构图生成: 图形生成成功",
       all_but({}), true},
      {"overlapping fluid sections", well_with("/drillingFluidAndPressure/0/bottomDepth_m", "2500"), 0,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a reversed hole section", well_with("/wellboreStructure/holeSections/1/bottomDepth_m", "100"), 3,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a negative casing diameter", well_with("/wellboreStructure/casingSections/1/od_mm", "-139.7"), 0,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a density window 5e-324 to 1e-300",
       well_with("/drillingFluidAndPressure/1/pressureWindow_gcm3", R"({"min": 5e-324, "max": 1e-300})"), 3,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"an angle of 1e308 degrees", well_with("/deviationData/deviationAngle_deg", "1e308"), 0,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a huge pore pressure", well_with("/drillingFluidAndPressure/0/porePressure_gcm3", "1e308"), 3,
       "✅ 井身结构图生成: 图形生成成功", all_but({}), true},
      {"a negative total depth", well_with("/totalDepth_m", "-3200"), 0, "✅ 井身结构图生成: 图形生成成功", all_but({}),
       true},
      // The largest diagram: a depth or distance far off asks for an image
      // past 5,000 cm a side or 150,000 cm², which is refused.
      {"target B at 1e308 m", well_with("/deviationData/targetPointB_m", "1e308"), 1,
       "❌ 绘图失败: 表格 deviationData.csv 第 4 行的 '映射值_cm' 不是数字: 'inf'", all_but({}), false},
      {"a distance AB of 1e308 m", well_with("/deviationData/DistanceAB_m", "1e308"), 1,
       "❌ 绘图失败: 图形尺寸过大: 1.94e+305cm × 2.52e+305cm" + largest, all_but({}), false},
  });
}

// Each row blocks one output before the run starts and lists what must still appear. The blocked
// raw fluid table takes its mapped table with it, the blocked mapped hole table is missing alone,
// and the blocked report costs neither the tables nor the image, though the status is still 1.
TEST(BadInputEndToEnd, OutputsThatCannotBeWritten) {
  // A directory where a file goes fails that file's step for any user, root included.
  run_document_rows({
      {"raw stratigraphy table", kWell, 1,
       "❌ 地层原始数据提取: 导出原始CSV文件失败: 无法写入文件 stratigraphy_raw.csv: 这是一个目录", {}, false,
       directory_named("stratigraphy_raw.csv")},
      {"mapped stratigraphy table", kWell, 1,
       "❌ 地层数据映射: 导出映射CSV文件失败: 无法写入文件 stratigraphy.csv: 这是一个目录", kRawTables, false,
       directory_named("stratigraphy.csv")},
      // Its stage 1 failed, so its stage 2 has no raw table to map, and the
      // diagram, which would lack the fluid data the document gives, is not drawn.
      {"raw fluid table", kWell, 1, "⚠️ 原始文件 drilling_fluid_pressure_raw.csv 不存在，跳过钻井液数据映射",
       all_but({"drilling_fluid_pressure_raw.csv", "drilling_fluid_pressure.csv"}), false,
       directory_named("drilling_fluid_pressure_raw.csv")},
      // Its stage 2 failed, so the diagram, which would lack the hole sections, is not drawn.
      {"mapped hole table", kWell, 1,
       "❌ 井筒段数据映射: 导出映射CSV文件失败: 无法写入文件 hole_sections.csv: 这是一个目录",
       all_but({"hole_sections.csv"}), false, directory_named("hole_sections.csv")},
      {"image", kWell, 1, "❌ 绘图失败: 无法写入文件 well_structure_plot.png: 这是一个目录", all_but({}), false,
       directory_named(kImage)},
      {"report", kWell, 1, "❌ 保存报告失败: 无法写入文件 well_structure_report.md: 这是一个目录", all_but({kReport}),
       true, directory_named(kReport)},
  });
}

// Runs as the unprivileged user when the tests run as root, for whom a
// folder's missing write permission stops nothing.
class ReadOnlyFolderRunner {
 public:
  // An ordinary user keeps the defaults: the command is started directly and the runner is usable.
  // Root needs setpriv to step down, so there the runner is usable only if that program can be
  // executed.
  ReadOnlyFolderRunner() {
    if (geteuid() != 0) return;
    as_nobody_ = true;
    usable_ = access(kSetpriv, X_OK) == 0;
  }
  // To be asked before run(): as root without setpriv, run() would try to start a program that is
  // not there.
  bool usable() const { return usable_; }
  CommandResult run(const std::string& executable, const ScratchDir& dir) const {
    // Creating, renaming and deleting files needs write permission on the folder, not on the
    // files. Only the write bits go, so reading and entering the folder stay as they were. The
    // bits are not put back here, so a test has to finish its own writing first.
    fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (!as_nobody_) return testing::run_command(executable, {}, dir.path(), {}, kTimeLimit);
    // --clear-groups drops the supplementary groups, which could otherwise still give access.
    // setpriv then becomes the given program, so the status returned is that program's own once it
    // has started.
    return testing::run_command(kSetpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", executable},
                                dir.path(), {}, kTimeLimit);
  }

 private:
  static constexpr const char* kSetpriv = "/usr/bin/setpriv";
  bool as_nobody_ = false;
  bool usable_ = true;
};

TEST(BadInputEndToEnd, ReadOnlyFolderFailsTheFirstWriteAndKeepsWhatIsThere) {
  const ReadOnlyFolderRunner runner;
  if (!runner.usable()) GTEST_SKIP() << "running as root without setpriv: a read-only folder does not stop root";

  ScratchDir empty;
  empty.write(kDocument, kWell);
  const CommandResult pipeline = runner.run(testing::kPipelineExe, empty);
  // setpriv could not start the program as nobody (a build folder closed to other users).
  if (pipeline.exit_status == 126 || pipeline.exit_status == 127) GTEST_SKIP() << pipeline.err;
  expect_handled(pipeline, 1, "❌ 地层原始数据提取: 导出原始CSV文件失败: 无法写入文件 stratigraphy_raw.csv: 权限不足",
                 "pipeline");
  EXPECT_NE(pipeline.out.find("❌ 保存报告失败: 无法写入文件 well_structure_report.md: 权限不足\n"), std::string::npos);
  EXPECT_EQ(regular_files(empty), (std::map<std::string, std::string>{{kDocument, kWell}}));

  // Tables of an earlier run, with and without its image.
  for (const bool with_image : {false, true}) {
    ScratchDir dir;
    dir.write(kDocument, kWell);
    ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kTimeLimit).exit_status, 0);
    // With an image present the plot has to delete it first and fails at that; without one it
    // fails at creating the new file. The two cases therefore expect different messages.
    if (!with_image) fs::remove(dir / kImage);
    const auto before = regular_files(dir);
    const CommandResult plot = runner.run(testing::kPlotExe, dir);
    expect_handled(plot, 1,
                   with_image ? "❌ 绘图失败: 无法删除旧的图像文件 well_structure_plot.png: 权限不足"
                              : "❌ 绘图失败: 无法写入文件 well_structure_plot.png: 权限不足",
                   with_image ? "plot over an earlier image" : "plot");
    EXPECT_TRUE(regular_files(dir) == before) << "a file changed";
  }
}

// A file size limit (a quota, a full small disk) stops the image part way:
// the error reaches the console, and no half-written image stays behind.
TEST(BadInputEndToEnd, ImageCutShortByAFileSizeLimitIsRemoved) {
  ScratchDir dir;
  dir.write(kDocument, kWell);
  ASSERT_EQ(testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kTimeLimit).exit_status, 0);
  // ulimit -f in bash counts blocks of 1,024 bytes, so 16 allows 16,384 bytes. An image no larger
  // than that would be written whole and the test would show nothing.
  ASSERT_GT(fs::file_size(dir / kImage), 16 * 1024u);
  fs::remove(dir / kImage);
  const auto before = regular_files(dir);
  // The command ignores SIGXFSZ itself, so the limit is a failed write (EFBIG).
  const CommandResult plot = testing::run_command(
      "/bin/bash", {"-c", "ulimit -f 16; exec \"$0\"", testing::kPlotExe}, dir.path(), {}, kTimeLimit);
  // bash -c takes the first argument after the script as $0, here the plot command, and exec puts
  // that command in the shell's place with the limit still set. The status checked is therefore
  // the command's own.
  expect_handled(plot, 1, "❌ 绘图失败: 无法写入文件 well_structure_plot.png: 文件超过允许的大小", "plot");
  EXPECT_TRUE(regular_files(dir) == before) << "an image or another file was left changed";
}

// ---- The second command on hand-edited tables ----

// How a row changes one file of a completed run.
struct Tamper {
  enum class Kind { edit, remove, directory } kind = Kind::edit;
  // Gets the whole file and returns the whole new file. It must be set for Kind::edit, since
  // calling an empty std::function throws.
  std::function<std::string(const std::string&)> edit = {};
};

// Changes the first match only, unlike replaced_all. A pattern that does not occur in the table is
// reported as a test failure, because the row would otherwise run on an unedited table. Many
// patterns are mapped values, so they depend on the depths and diameters in kWell.
Tamper replaced(const std::string& from, const std::string& to) {
  return {Tamper::Kind::edit, [from, to](const std::string& bytes) {
            const auto at = bytes.find(from);
            if (at == std::string::npos) {
              ADD_FAILURE() << "the table holds no " << from;
              return bytes;
            }
            return std::string(bytes).replace(at, from.size(), to);
          }};
}
Tamper rewritten(std::function<std::string(const std::string&)> edit) { return {Tamper::Kind::edit, std::move(edit)}; }
Tamper removed() { return {Tamper::Kind::remove}; }
Tamper made_a_directory() { return {Tamper::Kind::directory}; }

struct TableRow {
  std::string label;
  std::string file;
  Tamper tamper;
  // 0 or 1: run_table_rows expects an image after 0 and none after 1, so no separate flag is
  // needed.
  int exit_status;
  std::string line;
};

// The + 2 keeps the CRLF, so the result is a table with a header line and no records. The file has
// to contain a CRLF: without one, npos + 2 wraps round to 1 and a single byte is left.
std::string header_only(const std::string& bytes) { return bytes.substr(0, bytes.find("\r\n") + 2); }

// Tables, report and image of kWell run by the main command.
std::map<std::string, std::string> completed_run() {
  ScratchDir dir;
  dir.write(kDocument, kWell);
  const CommandResult result = testing::run_command(testing::kPipelineExe, {}, dir.path(), {}, kTimeLimit);
  // EXPECT and not ASSERT, because gtest's fatal checks return without a value and cannot stand in
  // a function that returns one. The caller's count of the files catches an incomplete run.
  EXPECT_EQ(result.exit_status, 0) << result.out;
  auto files = regular_files(dir);
  // Taken out so that an image found after a row's plot can only come from that plot.
  files.erase(kImage);
  return files;
}

void run_table_rows(const std::vector<TableRow>& rows) {
  const auto completed = completed_run();
  // Five raw and five mapped tables, the report and the document make 12; the image is already
  // taken out.
  ASSERT_EQ(completed.size(), 12u);
  for (const auto& row : rows) {
    ScratchDir dir;
    for (const auto& [name, bytes] : completed) dir.write(name, bytes);
    switch (row.tamper.kind) {
      case Tamper::Kind::edit: dir.write(row.file, row.tamper.edit(completed.at(row.file))); break;
      case Tamper::Kind::remove: fs::remove(dir / row.file); break;
      case Tamper::Kind::directory:
        // remove() does nothing when there is no such file. The row for the image's name relies on
        // that, since completed holds no image.
        fs::remove(dir / row.file);
        fs::create_directory(dir / row.file);
        break;
    }
    // Taken after the tampering, so the plot is measured against the edited files. A directory is
    // not in this map.
    const auto before = regular_files(dir);
    const CommandResult result = testing::run_command(testing::kPlotExe, {}, dir.path(), {}, kTimeLimit);
    expect_handled(result, row.exit_status, row.line, row.label);
    auto after = regular_files(dir);
    // extract() takes the image out of the map if it is there and gives an empty, false handle if
    // not. What is left in the map must then equal the files from before the plot.
    if (auto image = after.extract(kImage)) {
      EXPECT_EQ(row.exit_status, 0) << row.label << ": a failed plot left an image";
      EXPECT_TRUE(is_whole_png(image.mapped())) << row.label << ": the image stops half-way";
    } else {
      EXPECT_EQ(row.exit_status, 1) << row.label << ": no image";
    }
    EXPECT_TRUE(after == before) << row.label << ": the plot changed or lost a table";
  }
}

// Damaged tables must end with status 1 and no image, while differences an editor may bring in,
// such as other line ends or no byte-order mark, are accepted.
TEST(BadInputEndToEnd, HandEditedStratigraphyTable) {
  const std::string table = "stratigraphy.csv";
  // The numbers searched for come from mapping the 3300 m column of kWell to 10 cm: 10 × 1150 /
  // 3300 = 3.4848 and 10 × 2050 / 3300 = 6.2121. The cut in the second record keeps 20 bytes from
  // the layer name on: 9 for 馆陶组, 8 for ",1150.0," and 3 of the next cell, so the mapped top is
  // never reached. The other cut keeps 馆 and one byte of 陶, and there the missing cell is what
  // gets reported, not the encoding.
  run_table_rows({
      {"missing", table, removed(), 1, "❌ 绘图失败: 读取地层数据失败: 无法打开文件 stratigraphy.csv: 文件或目录不存在"},
      {"a directory", table, made_a_directory(), 1,
       "❌ 绘图失败: 读取地层数据失败: 无法打开文件 stratigraphy.csv: 这是一个目录"},
      {"empty file", table, rewritten([](const std::string&) { return std::string(); }), 1,
       "❌ 绘图失败: 读取地层数据失败: 文件 stratigraphy.csv 为空，没有表头行"},
      {"header only", table, rewritten(header_only), 1, "❌ 绘图失败: 地层数据为空，无法确定图形高度"},
      {"cut off in the second record", table,
       rewritten([](const std::string& bytes) { return bytes.substr(0, bytes.find("馆陶组,1150.0,") + 20); }), 1,
       "❌ 绘图失败: 读取地层数据失败: 表格 stratigraphy.csv 第 2 行的 '映射顶部_cm' 没有数值"},
      {"cut off inside a Chinese character", table,
       rewritten([](const std::string& bytes) { return bytes.substr(0, bytes.find("馆陶组") + 4); }), 1,
       "❌ 绘图失败: 读取地层数据失败: 表格 stratigraphy.csv 第 2 行的 '映射顶部_cm' 没有数值"},
      {"column renamed", table, replaced("映射底部_cm", "映射底部"), 1,
       "❌ 绘图失败: 读取地层数据失败: 表格 stratigraphy.csv 缺少列 '映射底部_cm'"},
      {"unterminated quote", table, replaced(",馆陶组,", ",\"馆陶组,"), 1,
       "❌ 绘图失败: 读取地层数据失败: CSV格式错误 (stratigraphy.csv): 引号未闭合"},
      {"lone CR line ends", table, rewritten([](const std::string& bytes) { return replaced_all(bytes, "\r\n", "\r"); }),
       0, "✓ 组合图已保存到 well_structure_plot.png"},
      {"LF line ends", table, rewritten([](const std::string& bytes) { return replaced_all(bytes, "\r\n", "\n"); }), 0,
       "✓ 组合图已保存到 well_structure_plot.png"},
      {"no byte-order mark", table, rewritten([](const std::string& bytes) { return bytes.substr(3); }), 0,
       "✓ 组合图已保存到 well_structure_plot.png"},
      {"text where a depth belongs", table, replaced(",3.4848,映射", ",abc,映射"), 1,
       "❌ 绘图失败: 读取地层数据失败: 表格 stratigraphy.csv 第 1 行的 '映射底部_cm' 不是数字: 'abc'"},
      {"a layer name saved as GBK", table, replaced("平原组", "\xC6\xBD\xD4\xAD\xD7\xE9"), 1,
       "❌ 绘图失败: 读取地层数据失败: 表格 stratigraphy.csv 不是 UTF-8 编码，请另存为 \"CSV UTF-8\""},
      {"a negative top", table, replaced(",0.0,3.4848,", ",-2.0,3.4848,"), 0,
       "✓ 组合图已保存到 well_structure_plot.png"},
      // The total depth maps into the last layer, so the path is drawn on to it, far off to the right.
      {"the deepest bottom a million centimetres down", table, replaced(",6.2121,10.0,", ",6.2121,1e6,"), 1,
       "❌ 绘图失败: 图形尺寸过大: {…}cm × 1016666.7cm，超出可绘制的上限（每边不超过 5000cm，面积不超过 "
       "150000cm²），请检查深度、距离和直径数据"},
      {"the deepest bottom infinite", table, replaced(",6.2121,10.0,", ",6.2121,inf,"), 1,
       "❌ 绘图失败: 读取地层数据失败: 表格 stratigraphy.csv 第 3 行的 '映射底部_cm' 不是数字: 'inf'"},
  });
}

// The redraw's refusal of a deviated well whose document it cannot read.
std::string no_document_for_the_path(const std::string& reason) {
  return std::string("❌ 绘图失败: 井眼轨迹表 deviationData.csv 表明这是一口定向井，但井数据 well_data.json 读取失败（")
      .append(reason)
      .append("），没有它只能画成直井；请把该井的 JSON 文档作为第六个参数给出，或放在输出目录中并命名为 well_data.json");
}

// Fluid, hole and casing tables may be missing or hold only a header, and the plot goes on without
// them. The deviation table may not, and neither may the document be unreadable, because this
// table describes a deviated well.
TEST(BadInputEndToEnd, HandEditedFluidDeviationHoleAndCasingTables) {
  const std::string fluid = "drilling_fluid_pressure.csv";
  const std::string deviation = "deviationData.csv";
  const std::string hole = "hole_sections.csv";
  const std::string casing = "casing_sections.csv";
  const std::string largest = "，超出可绘制的上限（每边不超过 5000cm，面积不超过 150000cm²），请检查深度、距离和直径数据";
  // More patterns taken from the mapping: the hole's bottom is 10 × 3200 / 3300 = 9.697, and
  // diameters in millimetres are divided by 200, so 215.9 gives 1.0795 and 139.7 gives 0.6985. A
  // bottom or distance changed to a million centimetres is a valid number, so reading accepts it
  // and the size limit of the drawing refuses it. A negative hole width or a window with min above
  // max is drawn.
  run_table_rows({
      // A design without drilling fluid, hole or casing data yet is drawn without them.
      {"fluid table missing", fluid, removed(), 0, "⚠️ 未找到钻井液数据 drilling_fluid_pressure.csv，按空表绘制"},
      {"fluid table header only", fluid, rewritten(header_only), 0, "✓ 组合图已保存到 well_structure_plot.png"},
      {"a density given as text", fluid, replaced(",1.2,1.25,1.4,", ",dense,1.25,1.4,"), 1,
       "❌ 绘图失败: 读取钻井液数据失败: 表格 drilling_fluid_pressure.csv 第 2 行的 '孔隙压力_gcm3' 不是数字: 'dense'"},
      {"a window with min above max", fluid, replaced(",1.25,1.4,", ",1.4,1.25,"), 0,
       "✓ 组合图已保存到 well_structure_plot.png"},
      {"a density of 1e308", fluid, replaced(",1.2,1.25,1.4,", ",1e308,1.25,1.4,"), 0,
       "✓ 组合图已保存到 well_structure_plot.png"},
      {"fluid column renamed", fluid, replaced("孔隙压力_gcm3", "孔隙压力"), 1,
       "❌ 绘图失败: 读取钻井液数据失败: 表格 drilling_fluid_pressure.csv 缺少列 '孔隙压力_gcm3'"},
      {"a fluid section ten million centimetres down", fluid, replaced(",10.0,由地层", ",1e7,由地层"), 1,
       "❌ 绘图失败: 图形尺寸过大: {…}" + largest},
      {"deviation table missing", deviation, removed(), 1,
       "❌ 绘图失败: 读取井眼轨迹数据失败: 无法打开文件 deviationData.csv: 文件或目录不存在"},
      {"deviation table header only", deviation, rewritten(header_only), 1, "❌ 绘图失败: 井眼轨迹数据不完整"},
      {"an angle given as text", deviation, replaced("35.0,35.0,deg", "35.0,steep,deg"), 1,
       "❌ 绘图失败: 读取井眼轨迹数据失败: 表格 deviationData.csv 第 2 行的 '映射值_cm' 不是数字: 'steep'"},
      {"an angle null", deviation, replaced("35.0,35.0,deg", "35.0,null,deg"), 1, "❌ 绘图失败: 井眼轨迹数据不完整"},
      {"an angle nan", deviation, replaced("35.0,35.0,deg", "35.0,nan,deg"), 1,
       "❌ 绘图失败: 读取井眼轨迹数据失败: 表格 deviationData.csv 第 2 行的 '映射值_cm' 不是数字: 'nan'"},
      {"a distance AB of a million centimetres", deviation, rewritten([](const std::string& bytes) {
         // Finds the mapped value by its place and not by its digits: it is the cell before the
         // unit m in the row of this parameter.
         const auto row = bytes.find("AB点距离,");
         const auto cells = bytes.find(",m,", row);
         // The search starts one character before the comma at `cells`; starting on it would find
         // that same comma.
         const auto value = bytes.rfind(',', cells - 1);
         // With the commas at offsets 40 and 46, the five characters from 41 are replaced.
         return std::string(bytes).replace(value + 1, cells - value - 1, "1e6");
       }),
       1, "❌ 绘图失败: 图形尺寸过大: 641460.2cm × 832812.9cm" + largest},
      {"parameter column renamed", deviation, replaced("参数名称", "参数"), 1,
       "❌ 绘图失败: 读取井眼轨迹数据失败: 表格 deviationData.csv 缺少列 '参数名称'"},
      {"hole table missing", hole, removed(), 0, "⚠️ 未找到井筒段数据 hole_sections.csv，按空表绘制"},
      {"hole table header only", hole, rewritten(header_only), 0, "✓ 组合图已保存到 well_structure_plot.png"},
      {"a hole width given as text", hole, replaced(",1.0795,", ",wide,"), 1,
       "❌ 绘图失败: 读取井筒段数据失败: 表格 hole_sections.csv 第 2 行的 '映射直径_cm' 不是数字: 'wide'"},
      {"a negative hole width", hole, replaced(",1.0795,", ",-1.0795,"), 0, "✓ 组合图已保存到 well_structure_plot.png"},
      // The path is drawn on to the hole's bottom: far too large to draw.
      {"a hole bottom a million centimetres down", hole, replaced(",9.697,1.0795,", ",1e6,1.0795,"), 1,
       "❌ 绘图失败: 图形尺寸过大: {…}" + largest},
      {"a hole note of 100,000 characters", hole, replaced(",二开,", "," + std::string(100000, 'x') + ","), 1,
       "❌ 绘图失败: 图形尺寸过大: {…}" + largest},
      {"hole column renamed", hole, replaced("映射直径_cm", "映射直径"), 1,
       "❌ 绘图失败: 读取井筒段数据失败: 表格 hole_sections.csv 缺少列 '映射直径_cm'"},
      {"casing table missing", casing, removed(), 0, "⚠️ 未找到套管段数据 casing_sections.csv，按空表绘制"},
      {"casing table header only", casing, rewritten(header_only), 0, "✓ 组合图已保存到 well_structure_plot.png"},
      {"a casing width given as text", casing, replaced(",0.6985,", ",wide,"), 1,
       "❌ 绘图失败: 读取套管段数据失败: 表格 casing_sections.csv 第 2 行的 '映射外径_cm' 不是数字: 'wide'"},
      {"a casing top nan", casing, replaced(",生产套管,0.0,", ",生产套管,nan,"), 1,
       "❌ 绘图失败: 读取套管段数据失败: 表格 casing_sections.csv 第 2 行的 '映射顶部_cm' 不是数字: 'nan'"},
      // The tables show a deviated well, which without its document could only be drawn straight.
      {"document is a directory: the deviated well is not drawn straight", kDocument, made_a_directory(), 1,
       no_document_for_the_path("无法读取文件 well_data.json: 这是一个目录")},
      {"document cut off", kDocument, rewritten([](const std::string&) { return std::string("{\"wellType\": "); }), 1,
       no_document_for_the_path("第 1 行第 14 列: 文件在中途结束，缺少右括号 } 或 ]")},
      {"image name taken by a directory", kImage, made_a_directory(), 1,
       "❌ 绘图失败: 无法写入文件 well_structure_plot.png: 这是一个目录"},
  });
}

// Calls the size check directly, without running a command. The synthetic well covers 33 × 2411 =
// 79,563 cm², about half of the area limit of 150,000 cm².
TEST(BadInputEndToEnd, LargestDiagramHoldsATenThousandLayerWell) {
  // The benchmark's synthetic well of 10,000 layers lays out 33 cm wide and
  // 2,411 cm tall (0.24 cm a layer).
  EXPECT_NO_THROW(require_drawable_extent(33.0, 2411.0));
  // 5,000 cm by 30 cm reaches the side limit and the area limit at once, so both limits are
  // themselves still allowed.
  EXPECT_NO_THROW(require_drawable_extent(kMaximumImageSideCm, kMaximumImageAreaCm2 / kMaximumImageSideCm));
  // Breaks the side limit alone; the area is only about 5,000 cm².
  EXPECT_THROW(require_drawable_extent(kMaximumImageSideCm + 0.1, 1.0), WellError);
  // Breaks the area limit alone: 400 × 400 = 160,000 cm², with both sides far below 5,000 cm.
  EXPECT_THROW(require_drawable_extent(400.0, 400.0), WellError);
  EXPECT_THROW(require_drawable_extent(10.0, std::numeric_limits<double>::infinity()), WellError);
}

}  // namespace
}  // namespace well
