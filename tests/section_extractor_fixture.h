#pragma once
// What the section extractor tests share: a scratch folder with a small
// depth scale, and running one operation on a console of its own while
// catching its lines and its error.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/errors.h"
#include "extractors/data_sets.h"
#include "model/depth_mapping.h"
#include "model/tables.h"
#include "model/well_design.h"
#include "tests/test_support.h"

namespace well::testing {

// Three layers: A 0–1000 m drawn 0.0–3.3333, B 1000–2990 m drawn
// 3.3333–9.9667, C 2990–3000 m raised to 0.24 and drawn 9.9667–10.2067.
// 500 m maps to 1.6666, 1200 m to 4.0, 1500 m to 5.0, 2500 m to 8.3334,
// 2800 m to 9.3334, 3000 m to 10.2067, and 3500 m (below C) to 11.9078.
inline std::string depth_scale_bytes() {
  return csv_bytes({
      header_line(tables::kStratigraphy),
      "1,A,0.0,1000.0,100000.0,3.3333,0.0,3.3333,映射厚度 = 1000.0m / 3000.0m × 10.0cm = 3.3333cm",
      "2,B,1000.0,2990.0,199000.0,6.6333,3.3333,9.9667,映射厚度 = 1990.0m / 3000.0m × 10.0cm = 6.6333cm",
      "3,C,2990.0,3000.0,1000.0,0.24,9.9667,10.2067,原映射厚度 = 0.0333cm，调整至最小值 0.24cm",
  });
}

// The depth scale of depth_scale_bytes().
inline DepthScale fixture_depth_scale() {
  return depth_scale_of(parse_csv_text(depth_scale_bytes(), tables::kStratigraphy.file));
}

// A raw table as a stage hands it on, from its CSV lines.
inline CsvTable raw_table(const TableRecord& record, const std::vector<std::string>& lines) {
  return parse_csv_text(csv_bytes(lines), record.file);
}

// A scratch folder holding `well_data.json`, where the stages write their
// tables; `at` gives the absolute path of a file in it.
class SectionScratch : public ScratchDir {
 public:
  explicit SectionScratch(const std::string& document = "{}") { write("well_data.json", document); }
  std::string at(const std::string& name) const { return (path() / name).string(); }
  std::string document() const { return at("well_data.json"); }
  OutputFolder folder() const { return OutputFolder{path().string()}; }
  // The design of the folder's document, named by its full path.
  WellDesign design() const { return read_well_design(WellDocument(document()), document()).design; }
};

struct Outcome {
  std::string console;
  bool failed = false;
  std::string error;  // the failure's text, empty on success
};

// Runs one operation with a console that keeps what it prints, catching
// what it throws. A non-WellError escaping is a fault of its own and fails
// the test.
inline Outcome run_captured(const std::function<void(Console&)>& operation) {
  Outcome outcome;
  StringConsole console;
  try {
    operation(console);
  } catch (const WellError& error) {
    outcome.failed = true;
    outcome.error = error.what();
  } catch (const std::exception& error) {
    outcome.failed = true;
    outcome.error = std::string("unexpected exception type: ") + error.what();
    ADD_FAILURE() << outcome.error;
  }
  outcome.console = console.text();
  return outcome;
}

// Stage 1 of a data set on the scratch folder's document; the raw table it
// hands on lands in `raw`.
inline Outcome run_extract(const SectionScratch& dir,
                           CsvTable (*extract)(const WellDesign&, const OutputFolder&, Console&),
                           CsvTable* raw = nullptr) {
  const WellDesign design = dir.design();
  return run_captured([&](Console& console) {
    CsvTable table = extract(design, dir.folder(), console);
    if (raw) *raw = std::move(table);
  });
}

// Stage 2 of a data set on a raw table, with the fixture's depth scale, into
// the scratch folder; what it makes lands in `mapped`.
inline Outcome run_map(const SectionScratch& dir,
                       void (*map)(const CsvTable&, const MappingContext&, MappedWell&), const CsvTable& raw,
                       MappedWell* mapped = nullptr) {
  MappedWell made;
  const DepthScale scale = fixture_depth_scale();
  const WellDesign design = dir.design();
  const OutputFolder folder = dir.folder();
  Outcome outcome = run_captured([&](Console& console) { map(raw, {design, scale, folder, console}, made); });
  if (mapped) *mapped = std::move(made);
  return outcome;
}

// The console text of a list of lines, each ended by a line feed.
inline std::string console_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

}  // namespace well::testing
