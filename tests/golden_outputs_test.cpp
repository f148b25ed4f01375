// Every output of a plain run on the bundled wells, byte for byte: the
// console log, the ten tables, the report (its two clock lines aside) and the
// diagram (by its size and a hash of its bytes), then the second command's
// console log and diagram from the same tables. The expected files live in
// tests/golden/<example>/; WELL_UPDATE_GOLDEN=1 rewrites them from this build
// (look at the diagrams before committing them).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <fmt/format.h>

#include "tests/test_support.h"

namespace well {
namespace {

namespace fs = std::filesystem;
using testing::kPipelineExe;
using testing::kPlotExe;
using testing::read_file;
using testing::run_command;
using testing::ScratchDir;

const char* const kTables[] = {
    "stratigraphy_raw.csv", "drilling_fluid_pressure_raw.csv", "deviationData_raw.csv", "hole_sections_raw.csv",
    "casing_sections_raw.csv", "stratigraphy.csv", "drilling_fluid_pressure.csv", "deviationData.csv",
    "hole_sections.csv", "casing_sections.csv"};

fs::path golden_dir(const std::string& example) { return fs::path(TEST_DATA_DIR) / "golden" / example; }

bool updating() {
  const char* flag = std::getenv("WELL_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// 64-bit FNV-1a: enough to tell two images apart, short enough to commit.
std::string image_fingerprint(const std::string& bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return fmt::format("{} bytes, fnv1a64 {:016x}\n", bytes.size(), hash);
}

// The report's generation and execution times are the clock's.
std::string without_clock(const std::string& report) {
  static const std::regex clock(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
  return std::regex_replace(report, clock, "YYYY-MM-DD hh:mm:ss");
}

void expect_golden(const std::string& example, const std::string& name, const std::string& actual) {
  const fs::path expected_file = golden_dir(example) / name;
  if (updating()) {
    fs::create_directories(expected_file.parent_path());
    std::ofstream(expected_file, std::ios::binary | std::ios::trunc) << actual;
    return;
  }
  ASSERT_TRUE(fs::exists(expected_file)) << expected_file << " is missing; run with WELL_UPDATE_GOLDEN=1";
  EXPECT_EQ(actual, read_file(expected_file)) << example << ": " << name << " differs from " << expected_file;
}

class GoldenOutputs : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenOutputs, PlainRunAndSecondCommandWriteExactlyTheRecordedBytes) {
  const std::string example = GetParam();
  ScratchDir dir;
  fs::copy_file(fs::path(EXAMPLES_DIR) / (example + ".json"), dir / "well_data.json");

  const auto run = run_command(kPipelineExe, {}, dir.path());
  ASSERT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  expect_golden(example, "pipeline_console.txt", run.out);
  for (const char* table : kTables) expect_golden(example, table, dir.read(table));
  expect_golden(example, "well_structure_report.md", without_clock(dir.read("well_structure_report.md")));
  const std::string image = dir.read("well_structure_plot.png");
  expect_golden(example, "well_structure_plot.png.fingerprint", image_fingerprint(image));

  const auto redraw = run_command(kPlotExe, {}, dir.path());
  ASSERT_EQ(redraw.exit_status, 0) << redraw.out << redraw.err;
  EXPECT_EQ(redraw.err, "");
  expect_golden(example, "plot_console.txt", redraw.out);
  EXPECT_EQ(dir.read("well_structure_plot.png"), image) << "the second command drew another image";
}

INSTANTIATE_TEST_SUITE_P(BundledWells, GoldenOutputs,
                         ::testing::Values("deviated_well", "horizontal_well", "straight_well"));

}  // namespace
}  // namespace well
