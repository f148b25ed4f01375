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
#include "model/tables.h"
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

// A scratch folder holding `well_data.json` and `stratigraphy.csv`; `at`
// gives the absolute path of a file in it.
class SectionScratch : public ScratchDir {
 public:
  explicit SectionScratch(const std::string& document = "{}") {
    write("well_data.json", document);
    write(tables::kStratigraphy.file, depth_scale_bytes());
  }
  std::string at(const std::string& name) const { return (path() / name).string(); }
  std::string document() const { return at("well_data.json"); }
  std::string depth_scale() const { return at(tables::kStratigraphy.file); }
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

// The console text of a list of lines, each ended by a line feed.
inline std::string console_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

}  // namespace well::testing
