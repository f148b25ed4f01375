/*
 * Checks the casing strings of a decided design for cement tops that do not fit the well and for
 * diameters that are not standard or contradict each other. Both public functions walk
 * design.casings once and append to the caller's findings, each tied to the document path of the
 * value at fault. Strings whose size is written in inches are passed over in both, since their
 * numbers cannot be compared with millimetres.
 */
#include "model/casing_programme_check.h"

#include <algorithm>

#include "common/number_format.h"

namespace well {
namespace {

std::string metres(double depth_m) { return format_shortest(depth_m) + "m"; }

// These three accessors dereference without testing, so a string in design.casings must have its
// top, bottom and size as numbers.
double shoe_of(const CasingDesign& casing) { return *casing.item->bottom.number; }
double top_of(const CasingDesign& casing) { return *casing.item->top.number; }
double od_of(const CasingDesign& casing) { return *casing.item->size.number; }

// The string a string is set inside: of the wider ones with a shallower
// shoe, the deepest (a tie-back is run later, inside both). None while any
// size is written in inches: the widths cannot be compared, and a string
// further out would be taken for the host.
const CasingDesign* outer_string(const WellDesign& design, const CasingDesign& string) {
  const bool any_in_inches = std::ranges::any_of(
      design.casings, [](const CasingDesign& casing) { return written_in_inches(od_of(casing)); });
  if (any_in_inches) return nullptr;
  const CasingDesign* outer = nullptr;
  for (const CasingDesign& other : design.casings) {
    // The string itself is recognised by address, so the argument must be an element of
    // design.casings and not a copy.
    if (&other == &string || other.kind == CasingKind::tie_back) continue;
    // Equal shoes and equal diameters both rule a candidate out. For a 177.8 mm string to 3000 m,
    // with 339.7 mm set at 500 m and 244.5 mm at 2000 m, both qualify and the shoe at 2000 m wins.
    if (shoe_of(other) >= shoe_of(string) || od_of(other) <= od_of(string)) continue;
    if (!outer || shoe_of(other) > shoe_of(*outer)) outer = &other;
  }
  return outer;
}

void check_cement_top(const WellDesign& design, const CasingDesign& string, FindingList& findings) {
  const BoreItem& item = *string.item;
  const double cement = *item.cement_top.number;
  const std::string& path = item.cement_top.path;
  const std::string top = "水泥返深 " + metres(cement);
  // Returns after this error, because a cement top below the string's own shoe would only set off
  // the later comparisons as well.
  if (cement > shoe_of(string) + kCementDepthTolerance_m) {
    findings.error(path, item.name, top + " 在套管鞋 " + metres(shoe_of(string)) + " 之下，水泥不会画出",
                   "请检查 cementTop_m（斜深，0 表示返至地面）");
    return;
  }
  if (string.kind == CasingKind::liner && cement < top_of(string) - kCementDepthTolerance_m) {
    findings.warning(path, item.name, top + " 在尾管顶（悬挂器）" + metres(top_of(string)) + " 之上，水泥返至悬挂器以上",
                     "请检查 cementTop_m 或尾管的 topDepth_m");
  }
  if (string.kind == CasingKind::intermediate || string.kind == CasingKind::liner) {
    if (const CasingDesign* outer = outer_string(design, string)) {
      // Length of uncemented hole between the outer shoe and the cement: an outer shoe at 2000 m
      // and cement at 2150 m leave 150 m. Zero or less means the cement reaches into the outer
      // string.
      const double open = cement - shoe_of(*outer);
      if (open > kCementDepthTolerance_m) {
        findings.warning(path, item.name,
                         top + " 在上层套管（" + outer->item->path + "）鞋 " + metres(shoe_of(*outer)) + " 之下，其间 " +
                             format_rounded(open, 2) + "m 裸眼环空未封固",
                         "请把 cementTop_m 提到 " + metres(shoe_of(*outer)) + " 以上");
      }
    }
  }
  // The limit itself still passes: 10 m gives no finding, 12 m does.
  if ((string.kind == CasingKind::surface || string.kind == CasingKind::conductor) &&
      cement > kCementToSurfaceWithin_m) {
    findings.warning(path, item.name, std::string(casing_kind_name(string.kind)) + "水泥未返至地面（" + top + "）",
                     casing_kind_name(string.kind) + std::string("通常固井至地面，请检查 cementTop_m"));
  }
}

}  // namespace

void check_cement_tops(const WellDesign& design, FindingList& findings) {
  for (const CasingDesign& string : design.casings) {
    // A string without a cement top is skipped, while 0 is a real value meaning cement to the
    // surface.
    const auto& cement = string.item->cement_top.number;
    // A cement top above the surface is named with the value's own rules.
    if (cement && *cement >= 0.0 && !written_in_inches(od_of(string))) {
      check_cement_top(design, string, findings);
    }
  }
}

void check_casing_sizes(const WellDesign& design, FindingList& findings) {
  for (const CasingDesign& string : design.casings) {
    const BoreItem& item = *string.item;
    const double od = od_of(string);
    if (written_in_inches(od)) continue;  // named as inches by the size rules
    // A diameter of zero or less gets no nearest size, as the suggestion would mean nothing.
    if (!string.pipe.size && od > 0.0) {
      const CasingSize nearest = nearest_casing_size(od);
      findings.warning(item.size.path, item.name,
                       "外径 " + format_shortest(od) + "mm 不是 API 标准套管尺寸，最接近的是 " + nearest.inches +
                           "\"（" + format_fixed(nearest.od_mm, 1) + "mm）",
                       "请检查 od_mm");
    }
    // Tested apart from the size rule, so one string can get both findings. Equal diameters count
    // as an error, since they leave no wall.
    if (item.id_mm.number && *item.id_mm.number >= od) {
      findings.error(item.id_mm.path, item.name,
                     "内径 " + format_shortest(*item.id_mm.number) + "mm 不小于外径 " + format_shortest(od) + "mm",
                     "请检查 id_mm 与 od_mm");
    }
  }
}

}  // namespace well
