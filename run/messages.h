#pragma once
// The wording of a well's run as the pipeline and its printer show it: the
// banners, the steps and their outcomes, the document's loading, the
// report's mode and saving, the closing list and the trace of an aborted
// run. A line is given without its line ending; the run lays the lines out.
#include <cstddef>
#include <string>

namespace well::pipeline_messages {

// The marks an outcome's line starts with.
std::string succeeded(const std::string& text);
std::string failed(const std::string& text);
std::string warning(const std::string& text);

// The banners of the run and its stages.
inline constexpr const char* kRunStarted = "井身结构图生成流水线启动（两步处理模式）";
inline constexpr const char* kStageOneStarted = "【第一阶段】原始数据提取";
inline constexpr const char* kStageOneCompleted = "【第一阶段完成】所有原始数据已提取";
inline constexpr const char* kStageTwoStarted = "【第二阶段】数据映射";
inline constexpr const char* kStageTwoCompleted = "【第二阶段完成】所有数据已映射";
inline constexpr const char* kRunCompleted = "流水线执行完成！";

// The steps, as the banners and the trace of an aborted run name them.
inline constexpr const char* kStarting = "启动";
inline constexpr const char* kLoadingWellData = "加载井数据";
inline constexpr const char* kChoosingReportMode = "确定报告模式";
inline constexpr const char* kExtractingStrata = "步骤1.1：提取地层原始数据";
inline constexpr const char* kExtractingOtherData = "步骤1.2：提取其他原始数据";
inline constexpr const char* kMappingStrata = "步骤2.1：映射地层数据";
inline constexpr const char* kMappingOtherData = "步骤2.2：映射其他数据";
inline constexpr const char* kComputingCoordinates = "坐标计算";
inline constexpr const char* kWritingTrajectoryPoints = "写入井眼轨迹点";
inline constexpr const char* kDrawingDiagram = "第3步：生成井身结构图";
inline constexpr const char* kSavingReport = "保存报告";

// A data set's stages as they begin, from what its table holds.
std::string extracting(const std::string& content);
std::string mapping(const std::string& content);
std::string raw_table_missing(const std::string& file, const std::string& content);

// The outcome of a step, "{step}: {message}", as the console and the record keep it.
std::string step_outcome(const std::string& step, const std::string& message);
std::string extraction_step(const std::string& content);
std::string mapping_step(const std::string& content);
// "井眼轨迹点生成": a table the run writes from the document itself.
std::string table_step(const std::string& content);
inline constexpr const char* kTableWritten = "文件生成成功";
inline constexpr const char* kDiagramStep = "井身结构图生成";
inline constexpr const char* kDiagramDrawn = "图形生成成功";
inline constexpr const char* kSectionViewStep = "井眼轨迹剖面图生成";
inline constexpr const char* kSectionViewDrawn = "剖面图生成成功";
inline constexpr const char* kRunStep = "流水线执行";
// A data set the document gives that its stage lost: the diagram would lack it.
std::string data_set_lost(const std::string& content, bool extracted, const std::string& drawn_part);

// The well-data document as it loads.
inline constexpr const char* kDocumentNotAnObject = "井数据文件的顶层不是JSON对象";
std::string well_data_loaded(const std::string& well_name);
inline constexpr const char* kUnknownWellName = "未知井名";
std::string json_syntax_error(const std::string& detail);
std::string well_data_not_loaded(const std::string& reason);
// With -o, the document's copy under the name a redraw of the folder reads.
std::string document_copied(const std::string& copy, const std::string& folder);
std::string document_not_copied(const std::string& copy, const std::string& reason);

// The report: its mode, chosen by the legend's key, and its saving.
inline constexpr const char* kLegendConfigNotADictionary = "legendConfig字段应该是一个字典";
inline constexpr const char* kDetailedReportChosen = "✓ 检测到详细报告生成条件，将生成详细Markdown报告";
std::string brief_report_chosen(const std::string& key);
inline constexpr const char* kKeyMissing = "缺失";
inline constexpr const char* kDetailed = "详细";
inline constexpr const char* kBrief = "简洁";
inline constexpr const char* kFull = "完整";
// The mode the command line's --report gives.
std::string report_mode_chosen(const std::string& mode);
std::string markdown_report_saved(const std::string& mode, const std::string& file);
std::string report_saved_to(const std::string& mode, const std::string& file);
std::string report_not_saved(const std::string& detail);

// The end of the run: the files it wrote, or why it stopped.
inline constexpr const char* kFilesWritten = "生成的文件:";
std::string listed_file(const std::string& file, const std::string& content);
std::string run_failed(const std::string& detail);
// Where the run stopped, for the diagnostic stream.
std::string abort_trace(const std::string& step);

// The closing line of a run that does not end with 0, and its reasons.
std::string exit_line(int exit_status, const std::string& reason);
std::string run_stopped(const std::string& why);
std::string no_diagram(const std::string& why);
std::string diagram_file_missing(const std::string& file);
std::string check_found_errors(int errors);
std::string check_found_warnings(int warnings);

}  // namespace well::pipeline_messages
