#pragma once
// The report's wording: the Markdown report's headings, labels and fixed
// values, the errors of a document it cannot render, and the console lines
// of the coordinate summary. Column names it shares with the tables come
// from model/tables.h; the planned path's lines from model/messages.h.
#include <cstddef>
#include <cstdint>
#include <string>

namespace well::report_messages {

// The report's title, its closing line and the headings of its sections.
inline constexpr const char* kTitle = "井身结构图生成报告";
std::string generated_at(const std::string& time);
inline constexpr const char* kClosing = "*报告生成完成*";
inline constexpr const char* kWellDataSummary = "井数据摘要";
inline constexpr const char* kBasicInformation = "基本信息";
inline constexpr const char* kStrataInformation = "地层信息";
inline constexpr const char* kTrajectoryInformation = "井眼轨迹信息";
inline constexpr const char* kExecutionSummary = "执行摘要";
inline constexpr const char* kProcessingSteps = "处理步骤";
inline constexpr const char* kCoordinateCalculations = "关键坐标计算过程";
inline constexpr const char* kPlottingDetails = "绘图细节";
inline constexpr const char* kFilesWritten = "生成文件";

// The headers and row labels of the report's tables.
inline constexpr const char* kProperty = "属性";
inline constexpr const char* kItem = "项目";
inline constexpr const char* kParameter = "参数";
inline constexpr const char* kValue = "值";
inline constexpr const char* kTotalDepth = "总深度";
inline constexpr const char* kWellType = "井型";
inline constexpr const char* kExecutionTime = "执行时间";
inline constexpr const char* kExecutionStatus = "执行状态";
inline constexpr const char* kTopDepthInMetres = "顶部深度(m)";
inline constexpr const char* kBottomDepthInMetres = "底部深度(m)";

// What the report shows in its cells and lines besides the document's values.
inline constexpr const char* kNotAvailable = "N/A";
inline constexpr const char* kUnknown = "未知";
inline constexpr const char* kMetres = " m";
inline constexpr const char* kDegrees = "°";
inline constexpr const char* kSucceeded = "成功";
inline constexpr const char* kPartlyFailed = "部分失败";
inline constexpr const char* kWithErrors = "有错误";
// The points table of a well deeper than the tool takes.
std::string too_deep_to_tabulate(const std::string& limit_m);
inline constexpr const char* kFailed = "失败";
std::string strata_count(std::size_t count);
inline constexpr const char* kCoordinateCalculationsIntro = "以下是井眼轨迹关键坐标的计算过程：";
std::string written_file(const std::string& file, std::uintmax_t bytes);
std::string file_not_written(const std::string& file);

// The labels of the plotting details.
inline constexpr const char* kBPointMapped = "B点映射坐标：";
inline constexpr const char* kAPointMapped = "A点映射坐标：";
inline constexpr const char* kKickoffPointMapped = "造斜点映射坐标：";
inline constexpr const char* kAuxiliaryRadius = "辅助圆半径：";
inline constexpr const char* kAuxiliaryCentre = "辅助圆圆心坐标：";
inline constexpr const char* kVirtualPoint = "虚拟点坐标：";

// The full report's design data: its heading, its tables' headings, headers
// and fixed cells, and the path's named points.
inline constexpr const char* kDesignData = "井身结构设计数据";
inline constexpr const char* kKeyPoints = "关键点";
inline constexpr const char* kCasingProgramme = "套管程序";
inline constexpr const char* kHoleSections = "井筒段";
inline constexpr const char* kDrillingFluid = "钻井液";
inline constexpr const char* kFormations = "地层";
inline constexpr const char* kCheckFindings = "文档检查结果";
inline constexpr const char* kDiagramFiles = "井身结构图文件";
inline constexpr const char* kPoint = "点";
inline constexpr const char* kMeasuredDepth = "斜深(m)";
inline constexpr const char* kInclination = "井斜角(°)";
inline constexpr const char* kVerticalDepth = "垂深(m)";
inline constexpr const char* kDisplacement = "水平位移(m)";
inline constexpr const char* kCasing = "套管";
inline constexpr const char* kOuterDiameter = "外径(mm)";
inline constexpr const char* kTopMeasuredDepth = "顶部斜深(m)";
inline constexpr const char* kCasingWeight = "线重";
inline constexpr const char* kGrade = "钢级";
inline constexpr const char* kInsideDiameter = "内径(mm)";
inline constexpr const char* kDrift = "通径(mm)";
inline constexpr const char* kCementTop = "水泥返深 斜深/垂深(m)";
inline constexpr const char* kShoeMeasuredDepth = "鞋斜深(m)";
inline constexpr const char* kShoeVerticalDepth = "鞋垂深(m)";
inline constexpr const char* kHoleAtShoe = "鞋处井眼直径(mm)";
inline constexpr const char* kRadialClearance = "单边间隙(mm)";
inline constexpr const char* kHoleSection = "井段";
inline constexpr const char* kMeasuredDepthRange = "斜深范围(m)";
inline constexpr const char* kVerticalDepthRange = "垂深范围(m)";
inline constexpr const char* kDiameter = "直径(mm)";
inline constexpr const char* kPorePressure = "孔隙压力(g/cm³)";
inline constexpr const char* kDensityWindow = "密度窗口(g/cm³)";
inline constexpr const char* kFracturePressure = "破裂压力(g/cm³)";
inline constexpr const char* kSeverity = "级别";
inline constexpr const char* kPlace = "位置";
inline constexpr const char* kName = "名称";
inline constexpr const char* kProblem = "问题";
inline constexpr const char* kFix = "改法";
inline constexpr const char* kNone = "无";
// A point of trajectory_points.csv that is a survey station.
inline constexpr const char* kSurveyStation = "测点";
inline constexpr const char* kNoFinding = "文档检查未发现问题";
inline constexpr const char* kKickoffPoint = "造斜点";
inline constexpr const char* kPointA = "A点";
inline constexpr const char* kPointB = "B点";
inline constexpr const char* kWellBottom = "井底";
// "7\"尾管鞋": a casing string's shoe, by the string's name.
std::string shoe_of(const std::string& casing);
// "![井身结构图](well_structure_plot.png)" and "[name](name)".
std::string image_link(const std::string& text, const std::string& file);
std::string file_link(const std::string& file);
// "500–2100": a range of two values; "" when neither is given.
std::string range(const std::string& from, const std::string& to);

// A document whose shape the report cannot render.
inline constexpr const char* kStratigraphyNotAList = "stratigraphy字段应该是一个列表，无法生成地层信息";
std::string layer_not_an_object(std::size_t layer);
inline constexpr const char* kDeviationDataNotADictionary = "deviationData字段应该是一个字典，无法生成井眼轨迹信息";

// The coordinate summary's console lines and its error.
inline constexpr const char* kTrajectoryParametersMissing = "⚠️ 缺少必要的井眼轨迹参数，跳过坐标计算";
inline constexpr const char* kStraightWellSkipsCoordinates = "✓ 直井模式：跳过坐标计算";
inline constexpr const char* kCoordinatesAdded = "✓ 坐标计算完成并添加到报告中";

}  // namespace well::report_messages
