#pragma once
// The diagram's wording: its console lines and error texts, and the texts
// drawn on it (titles, notes, the depth legend). A line is given without its
// line ending; values come in as the text the caller formatted them to.
// Table names and what the tables hold come from model/tables.h, the
// planned path's lines from model/messages.h.
#include <cstddef>
#include <optional>
#include <string>

namespace well::plot_messages {

// The mark a failure's line starts with.
std::string failed(const std::string& text);

// The texts drawn on the diagram.
inline constexpr const char* kStrataTitle = "地层";
inline constexpr const char* kWellStructureTitle = "井身结构";
std::string hole_note(const std::string& note);
// "套管: {note}", with the cement top on a second line when given:
// "水泥返至地面" or "水泥返深 1500m".
std::string casing_note(const std::string& note, std::optional<double> cement_top_m = std::nullopt);
inline constexpr const char* kSideTrackingPoint = "侧钻点";
inline constexpr const char* kKickoffPoint = "造斜点";
// "{point}: {depth}m", a line of the depth legend.
std::string legend_depth(const std::string& point, const std::string& depth);
// The report style's legend line: "{point}: 斜深 {md}m / 垂深 {tvd}m / 位移 {displacement}m",
// or "{point}: 斜深 {md}m" for a well whose path in metres cannot be had.
std::string legend_true_depths(const std::string& point, const std::string& md, const std::string& tvd,
                               const std::string& displacement);
std::string legend_measured_depth(const std::string& point, const std::string& md);

// The report style's title block and the drilling fluid track's caption and key.
inline constexpr const char* kUnknownWellName = "未知井名";
// "井型: {type}    井深: {depth}m    日期: {date}"
std::string title_facts(const std::string& well_type_cn, const std::string& total_depth_m, const std::string& date);
inline constexpr const char* kScaleNote = "深度按地层柱映射，宽度 1:20";
inline constexpr const char* kDrillingFluidCaption = "钻井液密度 (g/cm³)";
inline constexpr const char* kPorePressureKey = "孔隙压力";
inline constexpr const char* kMudWindowKey = "钻井液密度窗口";
inline constexpr const char* kFracturePressureKey = "破裂压力";
inline constexpr const char* kNoDrillingFluidData = "无钻井液数据";

// The inputs, the well type and the track's width, as a plot begins.
inline constexpr const char* kProcessingFiles = "开始处理文件:";
std::string input_file(const std::string& content, const std::string& path);
inline constexpr const char* kWellData = "井数据";
std::string well_data_unreadable(const std::string& reason);
// A redraw whose deviation table shows a deviated or horizontal well
// (`well_type_cn`) but whose document cannot be read.
std::string deviated_well_without_document(const std::string& deviation_table, const std::string& well_type_cn,
                                           const std::string& document, const std::string& reason);
// A redraw given another well's document beside its tables.
std::string another_wells_layer(const std::string& table, const std::string& layer, const std::string& document);
std::string another_wells_trajectory(const std::string& table, const std::string& parameter, const std::string& in_table,
                                     const std::string& document, const std::string& in_document);
std::string well_type_detected(const std::string& well_type);
std::string angle_unreadable(const std::string& reason);
std::string deviated_drawn_as_horizontal(const std::string& degrees);
std::string trajectory_width_set(const std::string& well_type, const std::string& width_cm);

// The tables as they load.
std::string table_unreadable(const std::string& content, const std::string& failure);
std::string rows_loaded(std::size_t count, const std::string& rows);
// What the loaded line counts the fluid table's rows as; the other tables'
// rows are counted as what the table holds.
inline constexpr const char* kFluidSectionData = "钻井液段数据";
std::string table_absent(const std::string& content, const std::string& path);
inline constexpr const char* kStraightWellSkipsTrajectory = "✓ 直井模式：跳过井眼轨迹数据加载";
inline constexpr const char* kTrajectoryLoaded = "✓ 成功加载井眼轨迹数据";

// The drawing and the saving of the diagram.
inline constexpr const char* kDrawing = "生成地层分层图、钻井液设计图、井眼轨迹图、井筒和套管...";
inline constexpr const char* kDrawingCompleted = "绘图完成！";
std::string drawing_failed(const std::string& reason);
inline constexpr const char* kInternalError = "程序内部错误";
std::string old_image_not_removed(const std::string& file, const std::string& reason);
std::string image_not_written(const std::string& file);
std::string diagram_saved(const std::string& file);
std::string figure_size(const std::string& width_cm, const std::string& height_cm);
std::string right_margin(const std::string& margin_cm);

// The figure's extent, fitted to the virtual point.
inline constexpr const char* kNoStrataForHeight = "地层数据为空，无法确定图形高度";
std::string virtual_point_placed_early(const std::string& point);
inline constexpr const char* kDisplayedAreaFitted = "✓ 根据虚拟点调整显示区域:";
std::string virtual_point(const std::string& point);
std::string bottom_frame_at(const std::string& y_cm);
std::string displayed_area(const std::string& x_max_cm, const std::string& y_max_cm);
std::string figure_resized(const std::string& width_in, const std::string& height_in);
// Where the lower frame line lies: the room kept below the virtual point, or
// lower, where the column, the fluid data or the path's walls reach deeper.
std::string bottom_frame_below_virtual_point(const std::string& below_cm);
inline constexpr const char* kFrameAtStrataBottom = "地层柱底部";
inline constexpr const char* kFrameAtFluidBottom = "钻井液数据底部";
inline constexpr const char* kFrameBelowWellPath = "井眼轨迹末端的井筒以下";
inline constexpr const char* kFrameBelowDepthLegend = "深度图例以下";
std::string bottom_frame_lowered(const std::string& to_what, const std::string& below_cm);
// The trajectory track's frame widened to hold the path, its walls and the notes.
std::string trajectory_frame_widened(const std::string& width_cm);

// The trajectory track and the wellbore.
inline constexpr const char* kIncompleteTrajectory = "井眼轨迹数据不完整";
std::string straight_well_kickoff(const std::string& total_depth_m, const std::string& mapped_cm);
std::string auxiliary_radius(const std::string& a_vertical, const std::string& kickoff, const std::string& degrees,
                             const std::string& radius);
std::string radius_without_vertical_depth(const std::string& radius);
std::string auxiliary_centre(const std::string& point);
std::string point_a(const std::string& point);
inline constexpr const char* kStraightWellStopsAtKickoff = "✓ 直井模式：不绘制造斜点以下的井筒内容";

// The pilot hole's guide line.
inline constexpr const char* kNoGuideLine = "✓ 未找到导眼辅助线数据，跳过绘制";
inline constexpr const char* kGuideLineHidden = "✓ 导眼辅助线display为false，跳过绘制";
inline constexpr const char* kNoGuideDiameter = "⚠️ 导眼辅助线diameter_mm缺失，跳过绘制";
std::string guide_top_from_kickoff(const std::string& depth_m);
std::string guide_top_from_mapped_kickoff(const std::string& mapped_cm);
inline constexpr const char* kNoGuideTop = "⚠️ 导眼辅助线topDepth_m缺失且无法从造斜点获取，跳过绘制";
std::string guide_bottom_from_total_depth(const std::string& depth_m);
inline constexpr const char* kNoGuideBottom = "⚠️ 无法获取导眼辅助线bottomDepth_m的默认值，跳过绘制";
std::string guide_bottom_from_deepest_layer(const std::string& depth_m);
inline constexpr const char* kGuideLineMapped = "✓ 导眼辅助线数据已加载并映射:";
std::string guide_start_at_mapped_kickoff(const std::string& mapped_cm);
std::string guide_start(const std::string& depth_m, const std::string& mapped_cm);
std::string guide_end(const std::string& depth_m, const std::string& mapped_cm);
std::string guide_diameter(const std::string& diameter_mm, const std::string& mapped_cm);
std::string guide_highlight(const std::string& value);
std::string guide_line_drawn(bool highlight);

// Errors of the document, the tables and the drawing's range. A table is
// named by its path ("表格 {path}", or "表格" without one); rows count from 1.
inline constexpr const char* kDocumentTopNotAnObject = "井数据顶层应为对象";
std::string should_be_an_object(const std::string& key);
std::string guide_value_not_a_number(const std::string& key, const std::string& value);
std::string file_not_found(const std::string& path);
std::string empty_file(const std::string& path);
std::string missing_column(const std::string& table_path, const std::string& column);
std::string cell_location(const std::string& table_path, std::size_t row, const std::string& column);
std::string not_a_number_at(const std::string& location, const std::string& cell);
std::string no_value_at(const std::string& location);
inline constexpr const char* kPlotRangeInvalid = "井身结构绘图范围无效: 深度或宽度不是有限数值，或范围过大无法绘制";
std::string invalid_layer_bottom(const std::string& depth);

// The section view of the well path (section_view.h).
std::string section_view_title(const std::string& well_name);  // "{well name} 井眼轨迹剖面图"
std::string section_scale(const std::string& denominator);     // "比例尺 1:{denominator}"
inline constexpr const char* kVerticalSectionCaption = "垂直剖面";
// "垂直剖面 (方位 {azimuth}°)", for a path with azimuths.
std::string vertical_section_caption(const std::string& azimuth_deg);
inline constexpr const char* kPlanViewCaption = "水平投影";
inline constexpr const char* kVerticalSectionAxis = "垂直剖面位移 (m)";
inline constexpr const char* kTrueVerticalDepthAxis = "垂深 (m)";
inline constexpr const char* kEastAxis = "东 (m)";
inline constexpr const char* kNorthAxis = "北 (m)";
inline constexpr const char* kNorthArrow = "N";
inline constexpr const char* kSectionWithoutStations = "井眼轨迹没有测点，无法绘制剖面图";
// "井深 {depth} m 超过可处理的上限 {limit} m，无法绘制剖面图"
std::string section_too_deep(const std::string& depth, const std::string& limit);
inline constexpr const char* kSectionOutOfRange = "井眼轨迹的垂深或位移不是有限数值或过大，无法按比例绘制剖面图";

}  // namespace well::plot_messages
