#pragma once
// Every table the system writes and reads, in one place: its file name, what
// it holds (the label the console log and file lists use) and its columns in
// order. Writers take their header row from here, readers their column
// names, file lists their file names; a new table is one more record here
// and its data set.
#include <span>
#include <string>
#include <vector>

namespace well {

// Column names, each written once.
namespace column {
inline constexpr const char* kSerial = "序号";
inline constexpr const char* kLayerName = "地层名称";
inline constexpr const char* kTopDepth_m = "顶部深度_m";
inline constexpr const char* kBottomDepth_m = "底部深度_m";
inline constexpr const char* kTopDepth_cm = "顶部深度_cm";
inline constexpr const char* kBottomDepth_cm = "底部深度_cm";
inline constexpr const char* kThickness_cm = "厚度_cm";
inline constexpr const char* kLength_cm = "长度_cm";
inline constexpr const char* kMappedThickness_cm = "映射厚度_cm";
inline constexpr const char* kMappedTop_cm = "映射顶部_cm";
inline constexpr const char* kMappedBottom_cm = "映射底部_cm";
inline constexpr const char* kRemark = "备注";
inline constexpr const char* kNote_in = "备注_in";
inline constexpr const char* kPorePressure_gcm3 = "孔隙压力_gcm3";
inline constexpr const char* kWindowMin_gcm3 = "泥浆密度窗口最小值_gcm3";
inline constexpr const char* kWindowMax_gcm3 = "泥浆密度窗口最大值_gcm3";
inline constexpr const char* kFracturePressure_gcm3 = "破裂压力_gcm3";
inline constexpr const char* kCementTop_m = "水泥返深_m";
inline constexpr const char* kDiameter_mm = "直径_mm";
inline constexpr const char* kDiameter_cm = "直径_cm";
inline constexpr const char* kMappedDiameter_cm = "映射直径_cm";
inline constexpr const char* kOuterDiameter_mm = "外径_mm";
inline constexpr const char* kOuterDiameter_cm = "外径_cm";
inline constexpr const char* kMappedOuterDiameter_cm = "映射外径_cm";
inline constexpr const char* kParameterName = "参数名称";
inline constexpr const char* kValue = "数值";
inline constexpr const char* kValue_m = "数值_m";
inline constexpr const char* kDirectMapped_cm = "直接映射_cm";
inline constexpr const char* kMappedValue_cm = "映射值_cm";
inline constexpr const char* kUnit = "单位";
inline constexpr const char* kDocumentFile = "井数据文件";
inline constexpr const char* kOutputFolder = "输出文件夹";
inline constexpr const char* kWellName = "井名";
inline constexpr const char* kStatus = "状态";
inline constexpr const char* kExitStatus = "退出状态";
inline constexpr const char* kSeconds = "用时_s";
inline constexpr const char* kImageSize_px = "图像尺寸_px";
inline constexpr const char* kErrorCount = "错误数";
inline constexpr const char* kWarningCount = "警告数";
inline constexpr const char* kReason = "原因";
inline constexpr const char* kMeasuredDepth_m = "MD_m";
inline constexpr const char* kInclination_deg = "井斜角_deg";
inline constexpr const char* kVerticalDepth_m = "垂深_m";
inline constexpr const char* kDisplacement_m = "水平位移_m";
inline constexpr const char* kDogleg_deg_per_30m = "狗腿度_deg_per_30m";
inline constexpr const char* kDescription = "说明";
inline constexpr const char* kAzimuth_deg = "方位角_deg";
inline constexpr const char* kNorth_m = "北坐标_m";
inline constexpr const char* kEast_m = "东坐标_m";
inline constexpr const char* kVerticalSection_m = "视平移_m";
}  // namespace column

struct TableRecord {
  const char* file;        // name in the working directory
  const char* content;     // what it holds, as the log and file lists say it
  std::span<const char* const> columns;  // the header row, in order
  // A last column written only when some row has a value for it (a key
  // the document may give), so a table without it keeps its bytes.
  const char* optional_column = nullptr;

  std::vector<std::string> header(bool with_optional_column = false) const {
    std::vector<std::string> names(columns.begin(), columns.end());
    if (with_optional_column && optional_column) names.emplace_back(optional_column);
    return names;
  }
};

namespace table_columns {
using namespace column;
inline constexpr const char* kStratigraphyRaw[] = {kSerial, kLayerName, kTopDepth_m, kBottomDepth_m};
inline constexpr const char* kStratigraphy[] = {kSerial,        kLayerName,    kTopDepth_m,      kBottomDepth_m,
                                                kThickness_cm,  kMappedThickness_cm, kMappedTop_cm,
                                                kMappedBottom_cm, kRemark};
inline constexpr const char* kDrillingFluidRaw[] = {kSerial,           kTopDepth_m,     kBottomDepth_m,
                                                    kPorePressure_gcm3, kWindowMin_gcm3, kWindowMax_gcm3};
inline constexpr const char* kDrillingFluid[] = {kSerial,           kTopDepth_cm,    kBottomDepth_cm, kThickness_cm,
                                                 kPorePressure_gcm3, kWindowMin_gcm3, kWindowMax_gcm3, kMappedTop_cm,
                                                 kMappedBottom_cm,  kRemark};
inline constexpr const char* kDeviationRaw[] = {kParameterName, kValue, kUnit};
inline constexpr const char* kDeviation[] = {kParameterName, kValue_m, kDirectMapped_cm, kMappedValue_cm, kUnit, kRemark};
inline constexpr const char* kHoleSectionsRaw[] = {kSerial, kTopDepth_m, kBottomDepth_m, kDiameter_mm, kNote_in};
inline constexpr const char* kHoleSections[] = {kSerial,       kTopDepth_cm,  kBottomDepth_cm,  kLength_cm,
                                                kDiameter_cm,  kNote_in,      kMappedTop_cm,    kMappedBottom_cm,
                                                kMappedDiameter_cm, kRemark};
inline constexpr const char* kCasingSectionsRaw[] = {kSerial, kTopDepth_m, kBottomDepth_m, kOuterDiameter_mm,
                                                     kNote_in};
inline constexpr const char* kCasingSections[] = {kSerial,           kTopDepth_cm,  kBottomDepth_cm,  kLength_cm,
                                                  kOuterDiameter_cm, kNote_in,      kMappedTop_cm,    kMappedBottom_cm,
                                                  kMappedOuterDiameter_cm, kRemark};
inline constexpr const char* kBatchSummary[] = {kDocumentFile, kOutputFolder, kWellName,  kStatus,
                                                kExitStatus,   kSeconds,      kImageSize_px, kErrorCount,
                                                kWarningCount, kReason};
inline constexpr const char* kTrajectoryPoints[] = {kMeasuredDepth_m, kInclination_deg,    kVerticalDepth_m,
                                                    kDisplacement_m,  kDogleg_deg_per_30m, kDescription};
// The same points of a path surveyed with azimuths: where each lies, too.
inline constexpr const char* kTrajectoryPointsInSpace[] = {
    kMeasuredDepth_m, kInclination_deg, kAzimuth_deg,       kVerticalDepth_m, kDisplacement_m,
    kNorth_m,         kEast_m,          kVerticalSection_m, kDogleg_deg_per_30m, kDescription};
}  // namespace table_columns

namespace tables {
inline constexpr TableRecord kStratigraphyRaw{"stratigraphy_raw.csv", "地层原始数据", table_columns::kStratigraphyRaw};
inline constexpr TableRecord kStratigraphy{"stratigraphy.csv", "地层数据", table_columns::kStratigraphy};
inline constexpr TableRecord kDrillingFluidRaw{"drilling_fluid_pressure_raw.csv", "钻井液原始数据",
                                               table_columns::kDrillingFluidRaw, column::kFracturePressure_gcm3};
inline constexpr TableRecord kDrillingFluid{"drilling_fluid_pressure.csv", "钻井液数据", table_columns::kDrillingFluid,
                                            column::kFracturePressure_gcm3};
inline constexpr TableRecord kDeviationRaw{"deviationData_raw.csv", "井眼轨迹原始数据", table_columns::kDeviationRaw};
inline constexpr TableRecord kDeviation{"deviationData.csv", "井眼轨迹数据", table_columns::kDeviation};
inline constexpr TableRecord kHoleSectionsRaw{"hole_sections_raw.csv", "井筒段原始数据",
                                              table_columns::kHoleSectionsRaw};
inline constexpr TableRecord kHoleSections{"hole_sections.csv", "井筒段数据", table_columns::kHoleSections};
inline constexpr TableRecord kCasingSectionsRaw{"casing_sections_raw.csv", "套管段原始数据",
                                                table_columns::kCasingSectionsRaw, column::kCementTop_m};
inline constexpr TableRecord kCasingSections{"casing_sections.csv", "套管段数据", table_columns::kCasingSections,
                                             column::kCementTop_m};

// One row per well of a batch run, in the batch's output folder.
inline constexpr TableRecord kBatchSummary{"batch_summary.csv", "批量运行汇总", table_columns::kBatchSummary};

// The planned path in metres, written by a run with the full report.
inline constexpr TableRecord kTrajectoryPoints{"trajectory_points.csv", "井眼轨迹点", table_columns::kTrajectoryPoints};

// The ten tables of a run: the raw tables in stage order, then the mapped ones.
inline constexpr const TableRecord* kRunTables[] = {
    &kStratigraphyRaw, &kDrillingFluidRaw, &kDeviationRaw, &kHoleSectionsRaw, &kCasingSectionsRaw,
    &kStratigraphy,    &kDrillingFluid,    &kDeviation,    &kHoleSections,    &kCasingSections};
// The raw tables, in stage order.
inline constexpr const TableRecord* kRawTables[] = {&kStratigraphyRaw, &kDrillingFluidRaw, &kDeviationRaw,
                                                   &kHoleSectionsRaw, &kCasingSectionsRaw};
// The mapped tables the diagram is drawn from, in stage order.
inline constexpr const TableRecord* kMappedTables[] = {&kStratigraphy, &kDrillingFluid, &kDeviation, &kHoleSections,
                                                       &kCasingSections};
}  // namespace tables

// The run's other outputs.
inline constexpr const char* kReportFile = "well_structure_report.md";
inline constexpr const char* kDiagramFile = "well_structure_plot.png";
inline constexpr const char* kDiagramSvgFile = "well_structure_plot.svg";
inline constexpr const char* kDiagramPdfFile = "well_structure_plot.pdf";
// The diagram's file in each of its formats, in the formats' order (PNG,
// SVG, PDF); a run removes all of them from earlier runs, whatever it writes.
inline constexpr const char* kDiagramFiles[] = {kDiagramFile, kDiagramSvgFile, kDiagramPdfFile};
inline constexpr const char* kDiagramContent = "井身结构图";
// The true-scale section view of the path, in the same formats' order.
inline constexpr const char* kSectionViewFiles[] = {"well_section.png", "well_section.svg", "well_section.pdf"};
inline constexpr const char* kSectionViewContent = "井眼轨迹剖面图";
// A batch run's console log of one well, in the well's folder.
inline constexpr const char* kBatchRunLog = "run.log";
// A batch run's overview page of all its wells, beside the summary.
inline constexpr const char* kBatchOverviewPage = "index.html";
// The document read when no path is given.
inline constexpr const char* kDefaultDocumentFile = "well_data.json";

// One trajectory parameter: its key in the document's deviationData, its
// name in the deviation tables (the 参数名称 of its row) and the unit of its
// raw value.
struct DeviationParameter {
  const char* key;
  const char* name;
  const char* unit;
};

namespace deviation {
inline constexpr DeviationParameter kKickoff{"kickoffPoint_m", "造斜点深度", "m"};
inline constexpr DeviationParameter kAngle{"deviationAngle_deg", "井斜角度", "deg"};
inline constexpr DeviationParameter kTargetA{"targetPointA_m", "目标点A深度", "m"};
inline constexpr DeviationParameter kTargetB{"targetPointB_m", "目标点B深度", "m"};
inline constexpr DeviationParameter kVerticalDepthA{"targetPointA_verticalDepth_m", "A点垂深", "m"};
inline constexpr DeviationParameter kRealKickoff{"REAL_kickoffPoint_m", "真实造斜点深度", "m"};
inline constexpr DeviationParameter kDistanceAB{"DistanceAB_m", "AB点距离", "m"};
// The seven in the order every deviation table lists them.
inline constexpr DeviationParameter kAll[] = {kKickoff,        kAngle,       kTargetA,   kTargetB,
                                              kVerticalDepthA, kRealKickoff, kDistanceAB};
}  // namespace deviation

}  // namespace well
