#pragma once
// The extractors' wording: every console line, error text and table remark
// the two stages of the data sets produce. A line is given without its line
// ending; the steps lay the lines out. Values come in as the text the step
// formatted them to, counts as numbers.
#include <cstddef>
#include <string>

#include "model/well_type.h"

namespace well::extractor_messages {

// What a data set's lines call its data ("原始{…}数据") and its items ("{n} 个{…}").
inline constexpr const char* kStrata = "地层";
inline constexpr const char* kDrillingFluid = "钻井液";
inline constexpr const char* kDeviation = "井斜";
inline constexpr const char* kHoleSections = "井眼段";
inline constexpr const char* kCasingSections = "套管段";
inline constexpr const char* kFluidAndPressureSections = "钻井液与压力段";
inline constexpr const char* kFluidSections = "钻井液段";
inline constexpr const char* kDepthIntervals = "深度段";
inline constexpr const char* kParameters = "参数";
inline constexpr const char* kDeviationParameters = "井斜参数";

// The well types as the trajectory lines and remarks name them.
inline constexpr const char* kHorizontalWellName = kHorizontalWellChinese;
inline constexpr const char* kDeviatedWellName = kDeviatedWellChinese;
inline constexpr const char* kStraightWellName = kStraightWellChinese;

// The course of a stage, shared by every data set; `step` is 1 or 2.
std::string extraction_started(const std::string& data, const std::string& document);
std::string mapping_started(const std::string& data, const std::string& raw_file, const std::string& mapped_file);
inline constexpr const char* kJsonLoaded = "✓ JSON数据加载成功";
std::string items_found(std::size_t count, const std::string& items);
std::string reading_raw_table(const std::string& file);
std::string items_read(std::size_t count, const std::string& items);
inline constexpr const char* kComputingMappedDepths = "计算映射深度...";
inline constexpr const char* kMappedDepthsComputed = "✓ 映射深度计算完成";
std::string raw_table_exported(const std::string& data, const std::string& file);
std::string mapped_table_exported(const std::string& data, const std::string& file);
std::string items_exported(std::size_t count, const std::string& items);
std::string step_completed(int step);

// The stratigraphy's own lines: the column's height shared out, thin layers raised.
std::string total_true_thickness(const std::string& metres);
std::string total_mapped_thickness(const std::string& centimetres);
inline constexpr const char* kThicknessShared = "初始映射厚度分配完成";
std::string layer_raised(const std::string& layer, const std::string& old_cm);
std::string layers_raised(int count);
inline constexpr const char* kNoLayerRaised = "✓ 所有地层映射厚度均大于最小值";
inline constexpr const char* kComputingMappedTopsAndBottoms = "计算映射顶部和底部深度...";
std::string mapped_thickness_sum(const std::string& centimetres);

// The trajectory's own lines: the parameters found, the angle chosen, the
// depths mapped and completed on the drawing's scale.
inline constexpr const char* kDeviationDataFound = "✓ 井斜数据提取成功";
std::string well_type_unreadable(const std::string& reason);
std::string angle_defaulted(const std::string& well, const std::string& degrees);
inline constexpr const char* kMappingDirectly = "第一步：直接映射原始数据...";
inline constexpr const char* kMappingByGeometry = "第二步：使用直接映射值进行几何关系计算...";
std::string directly_mapped(const std::string& parameter, const std::string& metres, const std::string& mapped_cm);
std::string kickoff_completed(const std::string& kickoff_cm);
std::string kickoff_formula(const std::string& target_a_cm, const std::string& a_vertical_cm, const std::string& angle,
                            const std::string& theta);
std::string target_a_completed(const std::string& target_a_cm);
std::string radius_from_vertical_depth(const std::string& a_vertical_cm, const std::string& kickoff_cm,
                                       const std::string& angle, const std::string& radius);
std::string target_a_formula(const std::string& radius, const std::string& theta, const std::string& kickoff_cm);
std::string a_vertical_completed(const std::string& a_vertical_cm);
std::string radius_from_target_a(const std::string& target_a_cm, const std::string& kickoff_cm,
                                 const std::string& theta, const std::string& radius);
std::string a_vertical_formula(const std::string& radius, const std::string& angle, const std::string& kickoff_cm);
std::string distance_ab_completed(const std::string& distance_cm);
std::string distance_ab_formula(const std::string& target_b_cm, const std::string& target_a_cm);
std::string distance_ab_scaled(const std::string& metres, const std::string& ratio, const std::string& mapped_cm);

// Errors of the document and of the raw tables. The three prefixes lead the
// reason a raw table could not be read, or a table written.
std::string document_syntax_error(const std::string& detail);
std::string missing_key(const std::string& key);
std::string missing_member(const std::string& object, const std::string& key);
std::string not_a_list(const std::string& key);
std::string not_a_dictionary(const std::string& key);
std::string not_an_object(const std::string& key);
std::string window_not_an_object(std::size_t section, const std::string& value);
std::string window_missing_bound(std::size_t section, const std::string& bound);
inline constexpr const char* kDocumentNotAnObject = "井数据文档的顶层不是JSON对象";
std::string well_type_not_text(const std::string& value);
inline constexpr const char* kRawTableUnreadable = "读取原始CSV文件失败: ";
inline constexpr const char* kRawTableUnwritable = "导出原始CSV文件失败: ";
inline constexpr const char* kMappedTableUnwritable = "导出映射CSV文件失败: ";
std::string value_not_a_number(const std::string& parameter, const std::string& text);
std::string raw_value_empty(const std::string& parameter);
inline constexpr const char* kZeroTotalThickness = "地层总实际厚度为0，无法按比例分配映射厚度（除数为零）";
// `point` is "A" or "B".
std::string target_at_depth_zero(const std::string& point);

// The remarks of the mapped tables.
std::string mapped_from_strata(const std::string& top_m, const std::string& bottom_m);
std::string section_remark(const std::string& mapped_from, const std::string& scale);
inline constexpr const char* kDiameterScale = "直径缩放比例1:20";
inline constexpr const char* kOuterDiameterScale = "外径缩放比例1:20";
std::string mapped_thickness_remark(const std::string& thickness_m, const std::string& total_m,
                                    const std::string& column_cm, const std::string& mapped_cm);
std::string raised_layer_remark(const std::string& old_cm);
inline constexpr const char* kMappedFromStrata = "由地层映射";
inline constexpr const char* kAngleMissing = "原始数据缺失，使用默认值";
std::string angle_defaulted_remark(const std::string& well, const std::string& degrees);
std::string small_angle_remark(const std::string& degrees);
inline constexpr const char* kAngleNotConverted = "角度值不作单位转换";
inline constexpr const char* kKickoffByGeometry = "通过几何关系计算（使用直接映射后的A点深度和A点垂深）";
inline constexpr const char* kTargetAByGeometry = "通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点垂深）";
inline constexpr const char* kAVerticalByGeometry = "通过几何关系计算（使用直接映射后的造斜点深度、井斜角度和A点深度）";
inline constexpr const char* kDistanceFromTargets = "由目标点B映射值 - 目标点A映射值计算得到";
inline constexpr const char* kNoScaleRatio = "原始数据存在但无法计算映射比例";
// `point` is "A" or "B".
std::string scale_ratio_source(const std::string& point, const std::string& mapped_cm, const std::string& raw_m);
std::string scaled_by(const std::string& source);

}  // namespace well::extractor_messages
