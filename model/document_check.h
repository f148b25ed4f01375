#pragma once
// The check of a well-data document before anything is drawn: every value
// that will not show in the output as the document says it (a typo, a value
// that is no number, an item that will be left out, a key the tool does not
// know) and every design error (a string wider than its hole, a liner hung
// in open hole, ...) is a 错误; what is legal but unusual or risky (a tight
// clearance, a short liner lap, an underbalanced mud window, ...) a 警告.
// Each finding names the value's place in the document, the item's own name,
// what is wrong and how to write it.
#include <string>
#include <vector>

#include "common/json_document.h"
#include "model/finding.h"
#include "model/well_design.h"

namespace well {

struct DocumentCheck {
  std::vector<Finding> findings;

  int errors() const;
  int warnings() const;
  bool clean() const { return findings.empty(); }
};

// Thresholds of the rules, each beside the rule that uses it.
// A string closer than 3/8" to its hole's wall leaves too little room for cement.
inline constexpr double kMinimumRadialClearance_mm = 9.5;
// A liner overlapping its host string less than this seals poorly.
inline constexpr double kMinimumLinerLap_m = 30.0;
// Measured values that differ by less than this are equal: a clearance of
// exactly 9.5 mm or a lap of exactly 30 m passes.
inline constexpr double kComparisonTolerance = 1e-6;
// The deepest well drilled reaches about this measured depth (Kola SG-3 and
// the Sakhalin extended-reach wells, about 12.3 km): a deeper one was most
// likely written in feet.
inline constexpr double kDeepestWellDrilled_m = 12300.0;
// Beyond this no well is tabulated: the points table would grow without end.
inline constexpr double kDeepestDepthHandled_m = 15000.0;
inline constexpr double kMetresPerFoot = 0.3048;
// A build-up sharper than this per 30 m is hard to drill and to run casing through.
inline constexpr double kMaximumBuildRate_deg_per_30m = 10.0;
DocumentCheck check_document(const WellDesign& design);
// The same for a document held apart (the design decided here).
DocumentCheck check_document(const Json& document);

// "❌ {path}（{name}）: {problem}，{fix}", or "⚠️ …" for a 警告.
std::string finding_line(const Finding& finding);
// "文档检查: {e} 个错误，{w} 个警告"
std::string check_summary_line(const DocumentCheck& check);
// "错误" or "警告"
const char* severity_word(Severity severity);

}  // namespace well
