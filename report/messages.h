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

// A document whose shape the report cannot render.
inline constexpr const char* kStratigraphyNotAList = "stratigraphy字段应该是一个列表，无法生成地层信息";
std::string layer_not_an_object(std::size_t layer);
inline constexpr const char* kDeviationDataNotADictionary = "deviationData字段应该是一个字典，无法生成井眼轨迹信息";

// The coordinate summary's console lines and its error.
std::string trajectory_table_missing(const std::string& file);
inline constexpr const char* kTrajectoryParametersMissing = "⚠️ 缺少必要的井眼轨迹参数，跳过坐标计算";
inline constexpr const char* kStraightWellSkipsCoordinates = "✓ 直井模式：跳过坐标计算";
inline constexpr const char* kCoordinatesAdded = "✓ 坐标计算完成并添加到报告中";
std::string coordinates_failed(const std::string& detail);

}  // namespace well::report_messages
