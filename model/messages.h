#pragma once
// The model's wording: the console lines and error texts of the well's
// decisions, its depth scale, the trajectory parameters it fills in and the
// planned path. A line is given without its line ending; values come in as
// the text the caller formatted them to.
#include <cstddef>
#include <string>

namespace well::model_messages {

// The kinds of a document's values, as the errors name what they found.
inline constexpr const char* kNullKind = "null";
inline constexpr const char* kBooleanKind = "布尔值";
inline constexpr const char* kNumberKind = "数字";
inline constexpr const char* kTextKind = "文本";
inline constexpr const char* kArrayKind = "数组";
inline constexpr const char* kObjectKind = "对象";
inline constexpr const char* kUnknownKind = "未知类型";

// The well's decisions: legend switches, side-tracking, total depth and well type.
inline constexpr const char* kDocumentTop = "井数据顶层";
std::string not_an_object(const std::string& key, const std::string& kind);
std::string total_depth_not_a_number(const std::string& kind);
std::string well_type_not_text(const std::string& kind);
std::string legend_config_loaded(const std::string& config);
std::string legend_config_not_loaded(const std::string& reason);
inline constexpr const char* kNoSideTrackingGiven = "✓ pilotHoleGuideLine 缺失或 side_tracking 缺失，默认侧钻状态: 造斜";
std::string side_tracking_detected(bool side_tracking);
std::string side_tracking_not_detected(const std::string& reason);
std::string total_depth(const std::string& metres);
std::string unknown_well_type(const std::string& well_type);
std::string deviation_keys_missing(const std::string& well_type, const std::string& keys);

// The trajectory parameters filled in: a missing kickoff point, a straight well's defaults.
std::string kickoff_from_real_kickoff(const std::string& metres);
std::string kickoff_from_total_depth(const std::string& metres);
inline constexpr const char* kKickoffAtZero = "✓ kickoffPoint_m为空，使用默认值0";
inline constexpr const char* kStraightWellDefaults = "✓ 直井模式：设置deviationData默认值";
std::string parameter_in_metres(const std::string& parameter, const std::string& metres);
std::string parameter_in_degrees(const std::string& parameter, const std::string& degrees);

// The depth scale: taken from the stratigraphy, and what it cannot map.
std::string depth_scale_unreadable(const std::string& detail);
std::string depth_scale_taken(std::size_t layers);
inline constexpr const char* kEmptyDepthScale = "地层映射数据为空，无法映射深度";
inline constexpr const char* kLastLayerBottomAtZero = "最后一个地层的底部深度为0，无法按比例映射深度（除数为零）";

// The small-angle rule of a deviated well, as the trajectory's mapping and
// the report's coordinate summary say it.
std::string small_angle_taken_as_30(const std::string& degrees);

// The path's auxiliary circle and key points, as the report's coordinate
// summary records them and the diagram's trajectory track prints them.
std::string auxiliary_radius_from_vertical_depth(const std::string& a_vertical, const std::string& kickoff,
                                                 const std::string& degrees, const std::string& radius);
std::string auxiliary_radius_from_measured_depth(const std::string& target_a, const std::string& kickoff,
                                                 const std::string& radius);
std::string auxiliary_centre_at(const std::string& point);
std::string point_a_at(const std::string& point);
std::string point_b_at(const std::string& point);
std::string virtual_point_at(const std::string& point);
std::string kickoff_point_at(const std::string& point);

// A survey file: a directional contractor's stations, read by
// read_survey_file. Paths come in as they may be shown.
std::string survey_file_unreadable(const std::string& path, const std::string& reason);
std::string survey_encoding_unknown(const std::string& path);
std::string survey_columns_missing(const std::string& path);
std::string survey_cell_not_a_number(const std::string& path, std::size_t line, const std::string& column,
                                     const std::string& cell);
std::string survey_without_stations(const std::string& path);

}  // namespace well::model_messages
