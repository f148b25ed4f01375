#include "model/document_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include <fmt/format.h>

#include "common/csv.h"
#include "common/number_format.h"
#include "common/text.h"
#include "model/tables.h"
#include "model/casing_catalogue.h"
#include "model/casing_programme_check.h"
#include "model/survey_check.h"
#include "model/drawing_scale.h"
#include "model/pressure_check.h"
#include "model/trajectory_geometry.h"
#include "model/well_design.h"
#include "model/well_type.h"

namespace well {
namespace {

// ---- Words of the findings.

std::string quoted(const Json& value) { return value.is_string() ? "\"" + value.get<std::string>() + "\"" : json_text(value); }

// The unit a key is written in, from its suffix.
std::string unit_of(const std::string& key) {
  if (key.ends_with("_mm")) return "mm";
  if (key.ends_with("_gcm3") || key == "min" || key == "max") return "g/cm³";
  if (key.ends_with("_deg")) return "°";
  return "m";
}

// The number a person meant by a text, when it reads as one once full-width
// digits, points and signs are made plain and thousands separators and
// blanks between digits are dropped: "2,198", "2 198", "２１９８".
std::optional<std::string> meant_number(const std::string& text) {
  static const std::pair<std::string, std::string> kFullWidth[] = {
      {"\xEF\xBC\x8E", "."}, {"\xEF\xBC\x8C", ","}, {"\xEF\xBC\x8D", "-"}, {"\xEF\xBC\x8B", "+"}};
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Full-width digits: EF BC 90 to EF BC 99.
    if (text.compare(i, 2, "\xEF\xBC") == 0 && i + 2 < text.size()) {
      const unsigned char last = static_cast<unsigned char>(text[i + 2]);
      if (last >= 0x90 && last <= 0x99) {
        plain += static_cast<char>('0' + (last - 0x90));
        i += 2;
        continue;
      }
      bool mapped = false;
      for (const auto& [wide, narrow] : kFullWidth) {
        if (text.compare(i, 3, wide) == 0) {
          plain += narrow;
          i += 2;
          mapped = true;
          break;
        }
      }
      if (mapped) continue;
    }
    plain += text[i];
  }
  std::string joined;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const bool between_digits = i > 0 && i + 1 < plain.size() && std::isdigit(static_cast<unsigned char>(plain[i - 1])) &&
                                std::isdigit(static_cast<unsigned char>(plain[i + 1]));
    if ((plain[i] == ',' || plain[i] == ' ') && between_digits) continue;
    joined += plain[i];
  }
  const std::string trimmed = trim_blanks(joined);
  if (trimmed == text || !parse_number(trimmed)) return std::nullopt;
  return trimmed;
}

// "请写成数字 2808（单位 m）": the number a text meant, or the number at its start.
std::string write_as_number(const DocumentValue& value) {
  const std::string unit = "（单位 " + unit_of(value.key()) + "）";
  if (value.json->is_string()) {
    if (const auto meant = meant_number(value.json->get<std::string>())) return "请写成数字 " + *meant + unit;
    static const std::regex leading(R"(^\s*([-+]?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?))");
    std::smatch match;
    const std::string text = value.json->get<std::string>();
    if (std::regex_search(text, match, leading) && parse_number(match[1].str())) {
      return "请写成数字 " + match[1].str() + unit;
    }
  }
  return "请写成数字" + unit;
}


std::string key_list(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += (text.empty() ? "" : "、") + key;
  return text;
}

// A text a spreadsheet would run as a formula.
bool reads_as_formula(const std::string& text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t');
}

class Checker {
 public:
  explicit Checker(const WellDesign& design) : design_(design), model_(design.model) {}

  DocumentCheck run() {
    check_document_keys();
    check_well_type();
    check_total_depth();
    check_depth_limits();
    check_layers();
    check_fluid_sections();
    check_deviation();
    check_hole_sections();
    check_casing_strings();
    check_guide_line();
    FindingList findings(result_.findings);
    check_pressures(design_, column_bottom_m(), findings);
    check_cement_tops(design_, findings);
    check_casing_sizes(design_, findings);
    check_survey(design_, findings);
    return std::move(result_);
  }

 private:
  void error(const std::string& path, const std::string& name, const std::string& problem,
             const std::string& fix = "") {
    result_.findings.push_back({Severity::error, path, name, problem, fix});
  }
  void warning(const std::string& path, const std::string& name, const std::string& problem,
               const std::string& fix = "") {
    result_.findings.push_back({Severity::warning, path, name, problem, fix});
  }

  // ---- Keys

  // Inside the document's parts every key the tool does not read is an
  // error: the value meant for the tool is not read. At the top a document
  // may carry keys of its own; the reader names only a likely misspelling.
  void check_document_keys() {
    for (const UnknownKey& unknown : model_.unknown_keys) {
      const std::string fix = unknown.meant ? "是否应为 " + *unknown.meant : "可用的键: " + key_list(unknown.known);
      error(unknown.path, unknown.name, unknown.key + ": 未知的键", fix);
      if (unknown.meant) misspelt_.insert(unknown.path + "." + *unknown.meant);
    }
  }

  // ---- The well as a whole

  void check_well_type() {
    const DocumentValue& type = model_.type_value;
    if (type.absent()) return;
    if (type.json->is_null()) {
      error("wellType", "", "井型为 null，无法绘制井身结构图",
            "请写上可用的井型: " + std::string(kAcceptedWellTypes) + "；删去该键则按直井绘制");
      return;
    }
    if (!type.json->is_string()) {
      error("wellType", "", "井型应为文本，实际为 " + type.written(), "可用的井型: " + std::string(kAcceptedWellTypes));
      return;
    }
    if (design_.type.fallback != TypeFallback::unrecognised) return;
    error("wellType", "", "\"" + model_.well_type_text + "\" 不是可识别的井型，将按直井绘制",
          "可用的井型: " + std::string(kAcceptedWellTypes));
  }

  void check_total_depth() {
    const DocumentValue& depth = model_.total_depth;
    if (depth.absent()) return;
    if (depth.missing()) {
      error(depth.path, "", "总井深为 null，无法绘制井身结构图", "请写成不加引号的数字（单位 m）或删去该键");
      return;
    }
    // The diagram reads the total depth as a JSON number only.
    if (!depth.json->is_number()) {
      error(depth.path, "", "总井深 " + quoted(*depth.json) + " 不是数字，图中的总井深无法使用",
            depth.number ? "请写成不加引号的数字 " + json_text(*depth.json) + "（单位 m）" : write_as_number(depth));
    }
  }

  // A depth beyond any well ever drilled is most likely written in feet;
  // one far beyond it is no well the tool can tabulate.
  void check_depth_limits() {
    const double deepest = design_.deepest_m;
    if (deepest <= kDeepestWellDrilled_m) return;
    const std::string written = format_whole_or_shortest(deepest);
    const std::string in_metres = format_fixed(deepest * kMetresPerFoot, 1);
    if (deepest > kDeepestDepthHandled_m) {
      error("(文档)", "", "最深处 " + written + "m 超过可处理的上限 " + format_whole_or_shortest(kDeepestDepthHandled_m) +
                             "m，井眼轨迹点表不会生成",
            "若按英尺填写，请换算为米（" + written + " ft = " + in_metres + " m）");
      return;
    }
    warning("(文档)", "", "最深处 " + written + "m 超过已钻成的最深井（约 " + format_whole_or_shortest(kDeepestWellDrilled_m) +
                             "m），看起来按英尺填写",
            "若为英尺，请换算为米（" + written + " ft = " + in_metres + " m）");
  }

  // Whether a list can be put in order by its sort key. When it cannot, its
  // whole data set fails, and the item that stops it is named once.
  template <class Item>
  bool check_order(const std::vector<Item>& items, DocumentValue Item::*depth, const std::string& what) {
    try {
      sorted_items(items, depth);
      return true;
    } catch (const WellError&) {
    }
    const std::string lost = "，整个" + what + "表无法排序，" + what + "将全部缺失";
    for (const Item& item : items) {
      const DocumentValue& value = item.*depth;
      const std::string key = value.key();
      if (!item.is_object()) {
        error(item.path, "", "该项不是对象" + lost, "每一项都须是 {\"" + key + "\": …} 形式的对象");
        return false;
      }
      if (value.missing()) {
        error(item.path, item.name, (value.absent() ? "缺少 " + key : key + " 为 null") + lost,
              "请写上 " + key + "（单位 m）");
        return false;
      }
      if (!value.number) {
        error(value.path, item.name, "值 " + quoted(*value.json) + " 不是数字" + lost, write_as_number(value));
        return false;
      }
    }
    return false;
  }

  // A value a step reads as a number.
  void check_number(const DocumentValue& value, const std::string& name, const std::string& consequence) {
    if (!value.unreadable()) return;
    error(value.path, name, "值 " + quoted(*value.json) + " 不是数字，" + consequence, write_as_number(value));
  }

  // An item left out for a missing or null value.
  void check_present(const DocumentValue& value, const std::string& item_path, const std::string& name,
                     const std::string& what) {
    // A key written misspelt has been named with the key it meant.
    if (!value.missing() || (value.absent() && misspelt_.count(value.path))) return;
    const std::string key = value.key();
    error(item_path, name, (value.absent() ? "缺少 " + key : key + " 为 null") + "，该" + what + "将被略去",
          "请写上 " + key + "（单位 " + unit_of(key) + "）");
  }

  void check_depth_order(const DocumentValue& top, const DocumentValue& bottom, const std::string& item_path,
                         const std::string& name) {
    if (top.number && bottom.number && *bottom.number < *top.number) {
      error(item_path, name,
            "底深 " + json_text(*bottom.json) + "m 在顶深 " + json_text(*top.json) + "m 之上",
            "请检查 topDepth_m 与 bottomDepth_m 是否写反");
    }
  }

  // A name or a note is drawn as text: true, a list or an object would be drawn as "True" or JSON.
  void check_text(const DocumentValue& value, const std::string& what) {
    if (value.missing() || value.json->is_string() || value.json->is_number()) return;
    error(value.path, "", what + "应为文本，实际为 " + value.written(), "请写成带引号的文本");
  }

  void check_formula(const std::string& path, const std::string& text) {
    if (!reads_as_formula(text)) return;
    warning(path, text, "以 " + std::string(text[0] == '\t' ? "制表符" : text.substr(0, 1)) +
                            " 开头，电子表格打开表格时可能当作公式执行",
            "如非有意，请去掉开头的字符");
  }

  // Consecutive items sorted by top that do not meet.
  template <class Item>
  void check_continuity(std::vector<const Item*> items, const std::string& what) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item* a, const Item* b) { return *a->top.number < *b->top.number; });
    for (std::size_t i = 1; i < items.size(); ++i) {
      const Item& above = *items[i - 1];
      const Item& below = *items[i];
      const double gap = *below.top.number - *above.bottom.number;
      if (std::fabs(gap) <= kComparisonTolerance) continue;
      const std::string amount = format_rounded(std::fabs(gap), 2) + "m";
      warning(below.path, below.name,
              gap > 0 ? "与上一" + what + "（" + above.path + "）之间有 " + amount + " 的空档"
                      : "与上一" + what + "（" + above.path + "）重叠 " + amount,
              "请检查两段的深度是否衔接");
    }
  }

  // ---- Layers

  double column_bottom_m() const {
    double bottom = 0.0;
    for (const LayerItem& layer : model_.layers) {
      if (layer.bottom.number) bottom = std::max(bottom, *layer.bottom.number);
    }
    return bottom;
  }

  void check_layers() {
    if (!model_.is_object) return;
    // Without layers there is no depth scale: nothing can be drawn.
    if (model_.stratigraphy.absent()) {
      error("stratigraphy", "", "缺少 stratigraphy（地层），运行将中止",
            "请写上 stratigraphy: [{\"name\": …, \"topDepth_m\": …, \"bottomDepth_m\": …}]");
      return;
    }
    if (model_.stratigraphy.is_list() && model_.layers.empty()) {
      error("stratigraphy", "", "stratigraphy 为空，没有地层就无法绘制井身结构图", "请至少写上一个地层");
      return;
    }
    if (!model_.stratigraphy.is_list()) {
      error("stratigraphy", "", "stratigraphy 应为列表，运行将中止", "请写成 [{\"name\": …, \"topDepth_m\": …}] 的形式");
      return;
    }
    const bool ordered = check_order(model_.layers, &LayerItem::top, "地层");
    std::vector<const LayerItem*> complete;
    bool all_complete = ordered;
    for (const LayerItem& layer : model_.layers) {
      if (!layer.is_object()) continue;  // the order check names it
      if (layer.name_value.absent() || !json_truthy(*layer.name_value.json)) {
        error(layer.path, "", "缺少地层名称 name，该地层将被略去", "请写上 name");
      }
      check_text(layer.name_value, "地层名称");
      if (ordered) check_present(layer.top, layer.path, layer.name, "地层");
      check_present(layer.bottom, layer.path, layer.name, "地层");
      if (ordered) check_number(layer.top, layer.name, "地层数据无法映射");
      check_number(layer.bottom, layer.name, "地层数据无法映射");
      check_depth_order(layer.top, layer.bottom, layer.path, layer.name);
      if (layer.top.number && layer.bottom.number && std::fabs(*layer.bottom.number - *layer.top.number) <= kComparisonTolerance) {
        warning(layer.path, layer.name,
                "地层厚度为 0（顶深与底深均为 " + format_shortest(*layer.top.number) + "m），图中按最小厚度 " +
                    format_shortest(kMinimumLayerThickness_cm) + "cm 画出",
                "请检查 topDepth_m 与 bottomDepth_m");
      }
      check_formula(layer.path + ".name", layer.name);
      if (layer.top.number && layer.bottom.number && *layer.bottom.number >= *layer.top.number) {
        complete.push_back(&layer);
      } else {
        all_complete = false;
      }
    }
    // Gaps and overlaps, and depths below the column, only once every layer
    // stands where the document puts it.
    layers_whole_ = all_complete;
    if (all_complete) check_continuity(complete, "地层");
  }

  // ---- Drilling fluid

  void check_fluid_sections() {
    if (model_.fluid.absent()) return;
    if (!model_.fluid.is_list()) {
      error("drillingFluidAndPressure", "", "drillingFluidAndPressure 应为列表，钻井液数据将全部缺失");
      return;
    }
    const bool ordered = check_order(model_.fluid_sections, &FluidItem::top, "钻井液数据");
    for (const FluidItem& section : model_.fluid_sections) {
      if (!section.is_object()) continue;
      const std::string what = "钻井液段";
      if (ordered) check_present(section.top, section.path, "", what);
      check_present(section.bottom, section.path, "", what);
      check_present(section.pore_pressure, section.path, "", what);
      const DocumentPart& window = section.window;
      if (!window.given()) {
        error(section.path, "",
              std::string(window.absent() ? "缺少 pressureWindow_gcm3" : "pressureWindow_gcm3 为 null") +
                  "，该钻井液段将被略去",
              "请写上 pressureWindow_gcm3: {\"min\": …, \"max\": …}（单位 g/cm³）");
        continue;
      }
      if (!window.is_object() || section.window_min.absent() || section.window_max.absent()) {
        error(section.path + ".pressureWindow_gcm3", "", "泥浆密度窗口应为含 min 与 max 的对象，钻井液数据将全部缺失",
              "请写成 {\"min\": 1.05, \"max\": 1.15} 的形式（单位 g/cm³）");
        continue;
      }
      const std::string consequence = "钻井液数据将全部缺失";
      for (const DocumentValue* bound : {&section.window_min, &section.window_max}) {
        if (bound->missing()) {
          error(bound->path, "", bound->key() + " 为 null，钻井液数据将全部缺失",
                "请写上数字（单位 g/cm³）");
        }
      }
      if (ordered) check_number(section.top, "", consequence);
      for (const DocumentValue* value : {&section.bottom, &section.pore_pressure, &section.window_min,
                                         &section.window_max}) {
        check_number(*value, "", consequence);
      }
      check_number(section.fracture_pressure, "", "破裂压力不会画出");
      check_depth_order(section.top, section.bottom, section.path, "");
      const auto& min = section.window_min.number;
      const auto& max = section.window_max.number;
      if (min && max && *min > *max) {
        error(section.path + ".pressureWindow_gcm3", "",
              "密度窗口下限 " + format_shortest(*min) + " 高于上限 " + format_shortest(*max),
              "请检查 min 与 max 是否写反");
      }
      // A pressure no formation can have is named as such, not as underbalance.
      const auto& pore = section.pore_pressure.number;
      if (min && pore && is_possible_density(*pore) && *min < *pore) {
        warning(section.path + ".pressureWindow_gcm3", "",
                "密度窗口下限 " + format_shortest(*min) + " 低于孔隙压力 " +
                    format_shortest(*section.pore_pressure.number) + "，欠平衡",
                "如非欠平衡设计，请提高 min");
      }
    }
  }

  // ---- Trajectory

  bool deviated() const { return model_.well_type == kDeviatedWell || model_.well_type == kHorizontalWell; }

  void check_deviation() {
    if (!model_.is_object) return;
    const DocumentPart& part = model_.deviation_part;
    if (!part.absent() && !part.is_object()) {
      error(part.path, "", "deviationData 应为对象，井眼轨迹数据将缺失", "请写成 {\"kickoffPoint_m\": …} 的形式");
      return;
    }
    const DeviationValues& d = model_.deviation;
    for (const DeviationParameter& parameter : deviation::kAll) {
      const DocumentValue& value = d.of(parameter);
      if (value.unreadable() && !value.left_out()) check_number(value, "", "井眼轨迹数据无法映射");
    }
    if (!deviated()) return;
    const TypeDecision& type = design_.type;
    if (type.fallback == TypeFallback::no_deviation_data) {
      error(part.path, "", "定向井或水平井缺少 deviationData，将按直井绘制",
            "请写上 deviationData（造斜点、井斜角、目标点A和B）");
      return;
    }
    if (type.fallback == TypeFallback::missing_keys) {
      error(part.path, "", "缺少 " + key_list(type.missing_keys) + "，井眼轨迹无法绘制，将按直井绘制",
            "请写上 " + key_list(type.missing_keys) + "（可写 null 由程序补全）");
      return;
    }
    check_trajectory();
  }

  // The diagram draws a deviated well at 1° or less at 30°: an angle written
  // in radians (0.61) would otherwise pass unseen.
  void check_small_angle() {
    if (!design_.angle.small_angle_drawn_at_30) return;
    const DocumentValue& angle = model_.deviation.angle;
    error(angle.path, "",
          "井斜角 " + angle.written() + "° ≤ " + fmt::format("{:g}", kSmallAngleLimit_deg) + "°，图中按 " +
              fmt::format("{:g}", kSmallAngleDrawn_deg) + "° 绘制；若为弧度请换算为度");
  }

  // The path bends at kickoffPoint_m; the legend names REAL_kickoffPoint_m.
  void check_kickoffs() {
    if (!design_.kickoff.differ()) return;
    const std::string drawn = model_.deviation.kickoff.written();
    const std::string named = model_.deviation.real_kickoff.written();
    std::string problem = "真实造斜点 " + named + "m 与造斜点 " + drawn + "m 不同，图中在 " + drawn + "m 处造斜";
    if (design_.legend.switches.kickoff) problem += "，图例标注 " + named + "m";
    warning(model_.deviation.real_kickoff.path, "", problem, "请核对 REAL_kickoffPoint_m 与 kickoffPoint_m");
  }

  void check_trajectory() {
    check_small_angle();
    check_kickoffs();
    const std::optional<TruePath>& path = design_.true_path;
    const DeviationValues& d = model_.deviation;
    const bool has_b = d.target_b.number.has_value();
    if (!path || !has_b) {
      std::vector<std::string> keys;
      if (!path) keys.push_back("kickoffPoint_m、targetPointA_m、targetPointA_verticalDepth_m 中的两个");
      if (!has_b) keys.push_back(deviation::kTargetB.key);
      error("deviationData", "", "井眼轨迹数据不完整，无法绘制井身结构图", "请写上 " + key_list(keys));
      return;
    }
    const double b = *d.target_b.number;
    if (std::fabs(path->kickoff_m - path->a_m) <= kComparisonTolerance && path->a_m <= b) {
      error("deviationData", "",
            "造斜点与目标点A同为 " + format_shortest(path->a_m) + "m，没有造斜段：图中在该点直接折向 " +
                format_shortest(path->angle_deg) + "°，按所给深度绘制",
            "请把 targetPointA_m 写成造斜段的终点（深于造斜点）");
      return;
    }
    if (!(path->kickoff_m < path->a_m && path->a_m <= b)) {
      error("deviationData", "",
            "深度顺序错误: 造斜点 " + format_shortest(path->kickoff_m) + "m、目标点A " + format_shortest(path->a_m) +
                "m、目标点B " + format_shortest(b) + "m",
            "应为 造斜点 < 目标点A ≤ 目标点B（斜深）");
      return;
    }
    if (const auto depth = total_depth(); depth && b > *depth + kComparisonTolerance) {
      error(d.target_b.path, "",
            "目标点B " + format_shortest(b) + "m 在总井深 " + model_.total_depth.written() + "m 之下",
            "请检查 targetPointB_m 或 totalDepth_m");
    }
    const double rate = path->build_rate_deg_per_30m();
    if (rate > kMaximumBuildRate_deg_per_30m) {
      warning("deviationData", "",
              "造斜率 " + format_fixed(rate, 2) + "°/30m 超过 " + format_shortest(kMaximumBuildRate_deg_per_30m) +
                  "°/30m",
              "请检查造斜点、目标点A与井斜角");
    }
    check_a_vertical_depth();
    below_column(d.target_b.absent() ? "deviationData" : d.target_b.path, "", "目标点B", b);
  }

  // A's vertical depth against the arc through the kickoff point, the angle
  // and A's measured depth, when the document gives all four: the drawing
  // and the legend use the given value.
  void check_a_vertical_depth() {
    const VerticalDepthDecision& decision = design_.a_vertical;
    if (!decision.disagrees) return;
    const std::string given = format_shortest(*decision.given_m);
    warning(model_.deviation.a_vertical.path, "",
            "A点垂深 " + given + "m 与造斜点、井斜角和A点斜深给出的 " + format_fixed(*decision.arc_m, 1) +
                "m 相差超过 " + format_shortest(kVerticalDepthTolerance_m) + "m，图中与图例按 " + given + "m 绘制",
            "请核对，或写 null 由程序计算");
  }

  // The true vertical depth of a measured depth: along the path for a
  // deviated or horizontal well, the depth itself otherwise.
  double tvd_of(double md_m) const { return true_vertical_depth_m(design_, md_m); }

  // A depth whose vertical depth lies below the stratigraphic column is drawn
  // on a column extrapolated beyond its last layer.
  void below_column(const std::string& path, const std::string& name, const std::string& what, double md_m) {
    const double column = column_bottom_m();
    // Vertical depths of a well drawn straight against its type are not the document's: no finding on them.
    if (column <= 0.0 || !layers_whole_ || design_.type.fallback != TypeFallback::none) return;
    const double tvd = tvd_of(md_m);
    if (tvd > column) {
      warning(path, name,
              what + "垂深 " + format_fixed(tvd, 1) + "m 在地层柱底（" + format_shortest(column) + "m）之下，该处地层按比例外推",
              "请补全更深的地层");
    }
  }

  // ---- Open hole and casing

  std::optional<double> total_depth() const {
    if (model_.total_depth.json && model_.total_depth.json->is_number() && *model_.total_depth.number > 0.0) {
      return model_.total_depth.number;
    }
    return std::nullopt;
  }

  std::vector<const BoreItem*> complete(const std::vector<BoreItem>& items) const {
    std::vector<const BoreItem*> result;
    for (const BoreItem& item : items) {
      if (item.top.number && item.bottom.number && item.size.number) result.push_back(&item);
    }
    return result;
  }

  std::optional<double> deepest_hole_m() const {
    std::optional<double> deepest;
    for (const BoreItem* hole : complete(model_.hole_sections)) {
      deepest = std::max(deepest.value_or(*hole->bottom.number), *hole->bottom.number);
    }
    return deepest;
  }

  // Returns whether every item is whole: ordered, every value a number, no
  // bottom above its top.
  bool check_bore_items(const std::vector<BoreItem>& items, const DocumentPart& list, const BoreKind& kind,
                        const std::string& what) {
    const DocumentPart& structure = model_.structure;
    if (!structure.absent() && !structure.is_object()) {
      if (&kind == &kHoleKind) error(structure.path, "", "wellboreStructure 应为对象，井筒段和套管段将全部缺失");
      return false;
    }
    if (list.absent()) return true;
    if (!list.is_list()) {
      error(list.path, "", list.key() + " 应为列表，" + what + "将全部缺失");
      return false;
    }
    const bool ordered = check_order(items, &kind == &kHoleKind ? &BoreItem::top : &BoreItem::bottom, what);
    bool whole = ordered;
    for (const BoreItem& item : items) {
      if (!item.is_object()) continue;
      for (const DocumentValue* value : {&item.top, &item.bottom, &item.size}) {
        // The order check has named what stops the sort key.
        if (!ordered && value->key() == kind.sort_key) continue;
        check_present(*value, item.path, item.name, what);
        check_number(*value, item.name, what + "数据将全部缺失");
      }
      check_depth_order(item.top, item.bottom, item.path, item.name);
      check_formula(item.path + ".note_in", item.name);
      check_text(item.note, "备注");
      if (&kind == &kCasingKind) check_casing_design_values(item);
      const bool numbers = item.top.number && item.bottom.number && item.size.number;
      whole = whole && numbers && *item.bottom.number >= *item.top.number;
    }
    return whole;
  }

  // A casing string's optional values: each a number, the cement top not above the surface.
  void check_casing_design_values(const BoreItem& item) {
    check_number(item.cement_top, item.name, "水泥返深不会画出");
    check_number(item.weight_kgm, item.name, "线重不会使用");
    check_number(item.weight_lbft, item.name, "线重不会使用");
    check_number(item.id_mm, item.name, "内径不会使用");
    check_text(item.grade, "钢级");
    if (item.cement_top.number && *item.cement_top.number < 0.0) {
      error(item.cement_top.path, item.name, "水泥返深 " + format_shortest(*item.cement_top.number) + "m 在地面之上",
            "请写成斜深（单位 m），0 表示返至地面");
    }
  }

  void check_hole_sections() {
    if (!model_.is_object) return;
    holes_whole_ = check_bore_items(model_.hole_sections, model_.holes, kHoleKind, "井筒段");
    std::vector<const BoreItem*> holes = complete(model_.hole_sections);
    // Gaps and overlaps only once every section stands where the document puts it.
    if (holes_whole_) check_continuity(holes, "井段");
    std::stable_sort(holes.begin(), holes.end(),
                     [](const BoreItem* a, const BoreItem* b) { return *a->top.number < *b->top.number; });
    for (std::size_t i = 1; i < holes.size(); ++i) {
      if (*holes[i]->size.number > *holes[i - 1]->size.number) {
        warning(holes[i]->path, holes[i]->name,
                "井眼直径 " + format_shortest(*holes[i]->size.number) + "mm 大于上一井段（" + holes[i - 1]->path +
                    "）的 " + format_shortest(*holes[i - 1]->size.number) + "mm",
                "请检查井段的直径");
      }
    }
    const auto depth = total_depth();
    for (const BoreItem* hole : holes) {
      const double bottom = *hole->bottom.number;
      if (depth && bottom > *depth) {
        error(hole->bottom.path, hole->name,
              "井段底深 " + format_shortest(bottom) + "m 在总井深 " + json_text(*model_.total_depth.json) + "m 之下",
              "请检查 bottomDepth_m 或 totalDepth_m");
      }
      below_column(hole->bottom.path, hole->name, "井段底", bottom);
    }
    const auto deepest = deepest_hole_m();
    if (depth && deepest && *deepest != *depth && *deepest <= *depth) {
      warning("totalDepth_m", "",
              "总井深 " + json_text(*model_.total_depth.json) + "m 与最深井段底深 " + format_shortest(*deepest) +
                  "m 不一致",
              "请检查 totalDepth_m 或最深井段的 bottomDepth_m");
    }
  }

  CasingKind kind_of(const BoreItem& string) const {
    const CasingDesign* casing = casing_design_of(design_, string);
    return casing ? casing->kind : CasingKind::intermediate;
  }

  // The open-hole section a shoe stands in: the one whose depth range holds
  // it, the upper one where two meet.
  const BoreItem* hole_at(double shoe_m, const std::vector<const BoreItem*>& holes) const {
    for (const BoreItem* hole : holes) {
      if (*hole->top.number <= shoe_m && shoe_m <= *hole->bottom.number) return hole;
    }
    return nullptr;
  }

  // What a bit must pass inside a string: its drift where the catalogue or
  // the document gives one (a bit as wide as the drift passes), else its
  // outer diameter (a bit as wide does not).
  struct Passage {
    const BoreItem* string = nullptr;
    double limit_mm = 0.0;
    bool is_drift = false;
    const CasingPipe* pipe = nullptr;

    bool blocks(double bit_mm) const {
      return is_drift ? bit_mm > limit_mm + kComparisonTolerance : bit_mm >= limit_mm;
    }
  };

  Passage passage_of(const BoreItem& string) const {
    const CasingDesign* casing = casing_design_of(design_, string);
    if (casing && casing->pipe.drift_mm) return {&string, *casing->pipe.drift_mm, true, &casing->pipe};
    return {&string, *string.size.number, false, nullptr};
  }

  // For each string, the holes drilled below its shoe whose bit it does not
  // pass while it is the narrowest string set above them: each such hole is
  // named once, against the string that stops its bit first.
  static std::map<const BoreItem*, std::vector<const BoreItem*>> holes_bits_cannot_pass(
      const std::vector<Passage>& strings, const std::vector<const BoreItem*>& holes_by_top) {
    std::vector<std::size_t> by_shoe(strings.size());
    for (std::size_t i = 0; i < by_shoe.size(); ++i) by_shoe[i] = i;
    const auto shoe = [&](std::size_t i) { return *strings[i].string->bottom.number; };
    std::stable_sort(by_shoe.begin(), by_shoe.end(), [&](std::size_t a, std::size_t b) { return shoe(a) < shoe(b); });
    std::map<const BoreItem*, std::vector<const BoreItem*>> blocked;
    std::optional<std::size_t> narrowest;  // in document order among equals
    std::size_t next = 0;
    for (const BoreItem* hole : holes_by_top) {
      for (; next < by_shoe.size() && shoe(by_shoe[next]) <= *hole->top.number; ++next) {
        const std::size_t i = by_shoe[next];
        const double limit = strings[i].limit_mm;
        if (!narrowest || limit < strings[*narrowest].limit_mm ||
            (limit == strings[*narrowest].limit_mm && i < *narrowest)) {
          narrowest = i;
        }
      }
      if (narrowest && strings[*narrowest].blocks(*hole->size.number)) {
        blocked[strings[*narrowest].string].push_back(hole);
      }
    }
    return blocked;
  }

  // "通径 224.7mm（9-5/8" 各标准线重中最大）": where a drift comes from.
  static std::string drift_words(const Passage& passage) {
    const CasingPipe& pipe = *passage.pipe;
    std::string source;
    switch (pipe.drift_source) {
      case DriftSource::inside_diameter:
        source = "内径 " + format_fixed(*pipe.id_mm, 1) + "mm 减 API 通径余量";
        break;
      case DriftSource::weight:
        source = std::string(pipe.size->inches) + "\" " + format_shortest(pipe.standard_weight->lb_per_ft) + " lb/ft";
        break;
      case DriftSource::largest_of_size:
      case DriftSource::none:
        source = std::string(pipe.size->inches) + "\" 各标准线重中最大";
        break;
    }
    return "通径 " + format_fixed(passage.limit_mm, 1) + "mm（" + source + "）";
  }

  void check_casing_strings() {
    if (!model_.is_object) return;
    const bool strings_whole = check_bore_items(model_.casing_strings, model_.casings, kCasingKind, "套管段");
    std::vector<const BoreItem*> holes = complete(model_.hole_sections);
    std::stable_sort(holes.begin(), holes.end(),
                     [](const BoreItem* a, const BoreItem* b) { return *a->top.number < *b->top.number; });
    const std::vector<const BoreItem*> strings = complete(model_.casing_strings);
    const auto depth = total_depth();
    const auto deepest = deepest_hole_m();
    // A tie-back is run after the holes below it are drilled: no bit passes
    // it; a size written in inches is named as such, not as a narrow string.
    std::vector<Passage> passed_by_bits;
    for (const BoreItem* string : strings) {
      if (kind_of(*string) != CasingKind::tie_back && !written_in_inches(*string)) {
        passed_by_bits.push_back(passage_of(*string));
      }
    }
    const auto blocked = holes_bits_cannot_pass(passed_by_bits, holes);
    check_same_sizes_overlapping(strings);
    for (const BoreItem* string : strings) {
      const double shoe = *string->bottom.number;
      const double od = *string->size.number;
      if (written_in_inches(*string)) {
        const CasingSize size = *casing_size_in_inches(od);
        const std::string mm = format_fixed(size.od_mm, 1);
        error(string->size.path, string->name,
              "外径 " + string->size.written() + " 看起来是英寸，" + size.inches + "\" = " + mm + " mm",
              "请写成 " + mm + "（单位 mm）");
        continue;
      }
      if (depth && shoe > *depth) {
        error(string->bottom.path, string->name,
              "套管鞋 " + format_shortest(shoe) + "m 在总井深 " + json_text(*model_.total_depth.json) + "m 之下",
              "请检查 bottomDepth_m 或 totalDepth_m");
      } else if (deepest && shoe > *deepest) {
        error(string->bottom.path, string->name,
              "套管鞋 " + format_shortest(shoe) + "m 在最深井段底（" + format_shortest(*deepest) + "m）之下",
              "请检查 bottomDepth_m 或井段深度");
      }
      if (const BoreItem* hole = hole_at(shoe, holes)) {
        const double diameter = *hole->size.number;
        const double clearance = (diameter - od) / 2.0;
        if (od >= diameter) {
          // A liner wider than its host string is named below, by its size.
          if (!strings_whole || !narrower_host(*string, strings)) check_shoe_in_narrow_hole(*string, *hole, holes);
        } else if (clearance < kMinimumRadialClearance_mm - kComparisonTolerance) {
          warning(string->path, string->name,
                  "与井眼（" + hole->path + "）的单边间隙 " + format_rounded(clearance, 2) + "mm 小于 " +
                      format_shortest(kMinimumRadialClearance_mm) + "mm（3/8\"）",
                  "请检查套管与井眼尺寸");
        }
      }
      if (const auto found = blocked.find(string); found != blocked.end()) {
        const Passage passage = passage_of(*string);
        for (const BoreItem* hole : found->second) {
          const std::string bit = "钻头直径 " + format_shortest(*hole->size.number) + "mm ";
          error(hole->path, hole->name,
                passage.is_drift ? bit + "大于上层套管（" + string->path + "）" + drift_words(passage) + "，钻头无法通过"
                                 : bit + "不小于上层套管（" + string->path + "）外径 " + format_shortest(od) +
                                       "mm，钻头无法通过",
                "请检查该井段的 diameter_mm 或套管的 od_mm");
        }
      }
      // Which string a liner hangs in is known only when every string is.
      if (strings_whole) check_liner(*string, strings);
      below_column(string->bottom.path, string->name, "套管鞋", shoe);
    }
  }

  bool written_in_inches(const BoreItem& string) const {
    return well::written_in_inches(*string.size.number);
  }

  // A string wider than the hole at its shoe: when most of it stands in a
  // wider section that ends above the shoe, the shoe is set too deep, not
  // the string too wide.
  void check_shoe_in_narrow_hole(const BoreItem& string, const BoreItem& hole,
                                 const std::vector<const BoreItem*>& holes) {
    const double od = *string.size.number;
    const BoreItem* fitting = nullptr;
    for (const BoreItem* above : holes) {
      if (*above->bottom.number < *string.bottom.number && *above->size.number > od) fitting = above;
    }
    const bool mostly_in_fitting = fitting && *string.bottom.number - *fitting->bottom.number <
                                                  *fitting->bottom.number - *string.top.number;
    if (mostly_in_fitting) {
      error(string.bottom.path, string.name,
            "套管鞋 " + format_shortest(*string.bottom.number) + "m 在能容纳它的井段（" + fitting->path + "）底深 " +
                format_shortest(*fitting->bottom.number) + "m 之下，落在直径 " + format_shortest(*hole.size.number) +
                "mm 的井眼（" + hole.path + "）中",
            "请检查套管的 bottomDepth_m");
      return;
    }
    error(string.path, string.name,
          "外径 " + format_shortest(od) + "mm 不小于套管鞋处井眼直径 " + format_shortest(*hole.size.number) + "mm（" +
              hole.path + "）",
          "请检查 od_mm 或该井段的 diameter_mm");
  }

  // Two strings of one size from the surface cannot stand one inside the
  // other (a liner in a string of its size is the liner rule's). Sorted by
  // size, then top, each needs comparing only with the one before it.
  void check_same_sizes_overlapping(std::vector<const BoreItem*> strings) {
    std::erase_if(strings, [&](const BoreItem* s) {
      return *s->top.number > 0.0 || kind_of(*s) == CasingKind::tie_back || written_in_inches(*s);
    });
    std::stable_sort(strings.begin(), strings.end(), [](const BoreItem* a, const BoreItem* b) {
      return *a->size.number != *b->size.number ? *a->size.number < *b->size.number : *a->top.number < *b->top.number;
    });
    for (std::size_t i = 1; i < strings.size(); ++i) {
      const BoreItem& first = *strings[i - 1];
      const BoreItem& second = *strings[i];
      if (*first.size.number != *second.size.number) continue;
      const double overlap = std::min(*first.bottom.number, *second.bottom.number) - *second.top.number;
      if (overlap <= kComparisonTolerance) continue;
      error(second.path, second.name,
            "与另一根同尺寸套管（" + first.path + "，外径 " + format_shortest(*first.size.number) + "mm）深度重叠 " +
                format_rounded(overlap, 2) + "m，同一尺寸的套管不能一层套一层",
            "请检查是否重复填写，或改正其中一根的 od_mm 或深度");
    }
  }

  // The strings a liner's top stands in (they start above it and reach past
  // it): the innermost wider one, and the innermost that is not wider.
  struct LinerHosts {
    const BoreItem* host = nullptr;
    const BoreItem* narrower = nullptr;
  };
  LinerHosts hosts_of(const BoreItem& liner, const std::vector<const BoreItem*>& strings) const {
    LinerHosts hosts;
    const double top = *liner.top.number;
    for (const BoreItem* other : strings) {
      // A tie-back stands on the liner's top; the liner hangs in the string outside it.
      if (other == &liner || *other->top.number > top || *other->bottom.number < top || written_in_inches(*other) ||
          kind_of(*other) == CasingKind::tie_back) {
        continue;
      }
      const BoreItem*& slot = *other->size.number <= *liner.size.number ? hosts.narrower : hosts.host;
      if (!slot || *other->size.number < *slot->size.number) slot = other;
    }
    return hosts;
  }

  // The string no wider than the liner that it would have to pass to reach
  // its depth; null when it has none.
  const BoreItem* narrower_host(const BoreItem& liner, const std::vector<const BoreItem*>& strings) const {
    if (*liner.top.number <= 0.0) return nullptr;
    const LinerHosts hosts = hosts_of(liner, strings);
    if (!hosts.narrower || (hosts.host && *hosts.narrower->bottom.number > *hosts.host->bottom.number)) return nullptr;
    return hosts.narrower;
  }

  // A liner hangs in the innermost larger string that reaches down past its
  // top; when none does, it hangs in open hole below the deepest shoe above
  // it, or, when a narrower string is there, cannot be run at all. While a
  // size is written in inches the widths cannot be compared: a string
  // further out would be taken for the host.
  void check_liner(const BoreItem& liner, const std::vector<const BoreItem*>& strings) {
    const double top = *liner.top.number;
    if (top <= 0.0) return;
    if (std::ranges::any_of(strings, [this](const BoreItem* string) { return written_in_inches(*string); })) return;
    const BoreItem* host = hosts_of(liner, strings).host;
    const BoreItem* narrower = narrower_host(liner, strings);
    const BoreItem* above = nullptr;
    for (const BoreItem* other : strings) {
      if (other == &liner || *other->top.number > top || *other->bottom.number >= top || written_in_inches(*other)) {
        continue;
      }
      if (*other->size.number >= *liner.size.number && (!above || *other->bottom.number > *above->bottom.number)) {
        above = other;
      }
    }
    if (narrower) {
      error(liner.path, liner.name,
            "尾管外径 " + format_shortest(*liner.size.number) + "mm 不小于它所悬挂的上层套管（" + narrower->path +
                "）外径 " + format_shortest(*narrower->size.number) + "mm，无法下入",
            "请检查尾管的 od_mm 或 topDepth_m");
    } else if (host) {
      const double lap = *host->bottom.number - top;
      if (lap < kMinimumLinerLap_m - kComparisonTolerance) {
        warning(liner.path, liner.name,
                "与上层套管（" + host->path + "）的重叠段 " + format_rounded(lap, 2) + "m 短于 " +
                    format_shortest(kMinimumLinerLap_m) + "m",
                "请检查尾管的 topDepth_m");
      }
    } else if (above) {
      error(liner.path, liner.name,
            "尾管顶 " + format_shortest(top) + "m 在上层套管（" + above->path + "）鞋 " +
                format_shortest(*above->bottom.number) + "m 之下，悬挂于裸眼中",
            "请检查尾管的 topDepth_m");
    }
  }

  // ---- Pilot hole guide line

  void check_guide_line() {
    const GuideLineValues& guide = model_.guide_line;
    if (!guide.part.is_object()) return;
    const DocumentValue& diameter = guide.diameter;
    if (!guide.display.absent() && json_truthy(*guide.display.json) && diameter.missing()) {
      error(guide.part.path, "",
            std::string(diameter.absent() ? "缺少 diameter_mm" : "diameter_mm 为 null") + "，导眼辅助线将不会绘制",
            "请写上 diameter_mm（单位 mm），或把 display 设为 false");
    }
    // The guide line reads its numbers as JSON numbers only.
    for (const DocumentValue* value : {&guide.top, &guide.bottom, &guide.diameter}) {
      if (value->missing() || value->is_json_number()) continue;
      error(value->path, "", "值 " + quoted(*value->json) + " 不是数字，导眼辅助线无法绘制，井身结构图将无法生成",
            value->number ? "请写成不加引号的数字 " + value->written() + "（单位 " + unit_of(value->key()) + "）"
                          : write_as_number(*value));
    }
  }

  const WellDesign& design_;
  const WellModel& model_;
  DocumentCheck result_;
  bool holes_whole_ = true;
  bool layers_whole_ = true;
  std::set<std::string> misspelt_;  // paths of known keys an unknown key was taken for
};

}  // namespace

int DocumentCheck::errors() const {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(),
                                        [](const Finding& f) { return f.severity == Severity::error; }));
}

int DocumentCheck::warnings() const { return static_cast<int>(findings.size()) - errors(); }

DocumentCheck check_document(const WellDesign& design) {
  // The check only reads; a shape it did not foresee leaves it to the
  // steps, which say what they cannot use.
  try {
    return Checker(design).run();
  } catch (const std::exception&) {
    return {};
  }
}

DocumentCheck check_document(const Json& document) { return check_document(decide_well_design(document)); }

const char* severity_word(Severity severity) { return severity == Severity::error ? "错误" : "警告"; }

std::string finding_line(const Finding& finding) {
  std::string line = finding.severity == Severity::error ? "❌ " : "⚠️ ";
  line += finding.path;
  if (!finding.name.empty()) line += "（" + finding.name + "）";
  line += ": " + finding.problem;
  if (!finding.fix.empty()) line += "，" + finding.fix;
  return line;
}

std::string check_summary_line(const DocumentCheck& check) {
  return "文档检查: " + std::to_string(check.errors()) + " 个错误，" + std::to_string(check.warnings()) + " 个警告";
}

}  // namespace well
