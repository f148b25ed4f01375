// The second command's loader: the mapped tables read into the values the
// diagram draws, by column name; and a run's own values, which the diagram
// takes without the tables, held to what those tables read back to.
#include "well_structure_plot/plot_input.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "commands/redraw_input.h"
#include "common/number_format.h"
#include "extractors/data_sets.h"
#include "extractors/stratigraphy_data.h"
#include "model/drawing_scale.h"
#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::csv_line;
using plot_testing::error_of;
using plot_testing::header_of;
using plot_testing::table_of;
using testing::csv_bytes;
using testing::ScratchDir;

// A double that no cell can give: the readers refuse 'inf' as text, and require_finite_numbers
// refuses the value itself when a run hands it over.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The six inputs under their default names in `dir`.
PlotInput load_from(const ScratchDir& dir) {
  // The paths keep the order of kDefaultInputs: stratigraphy, drilling fluid, deviation, hole
  // sections, casing sections, then the document. Existence is not checked here, so a test decides
  // what the loader finds by what it writes into the directory beforehand.
  std::vector<std::string> paths;
  for (const std::string& name : plot_testing::kDefaultInputs) paths.push_back((dir / name).string());
  return load_redraw_input(paths);
}

// Each table ends in one of three states: rows are set, possibly to an empty list; absent() holds
// because nothing lies at the path; or failure carries the message of a table that is there but
// cannot be read. The five tables are set up so that one load shows the first and last of these,
// and an empty directory shows the second.
TEST(PlotInput, EachTableIsItsRowsAbsentOrTheReadersWords) {
  ScratchDir dir;
  const auto at = [&](const char* name) { return (dir / name).string(); };
  // Just the columns the reader needs, without a serial number. The note is quoted because it
  // holds a comma; a split at that comma would cut it in two.
  dir.write(tables::kHoleSections.file,
            csv_bytes({csv_line({column::kMappedTop_cm, column::kMappedBottom_cm, column::kMappedDiameter_cm,
                                 column::kNote_in}),
                       "0.0,2.0,1.0795,\"8 1/2, open\""}));
  dir.write(tables::kCasingSections.file, csv_bytes({column::kSerial}));  // no rows: no columns needed
  // A file of zero bytes lacks even a header row, so it is a failure, unlike the header-only
  // casing table above, which reads as zero rows.
  dir.write(tables::kDrillingFluid.file, "");
  std::filesystem::create_directory(dir / tables::kDeviation.file);
  // A link that leads nowhere is something at the path, not an absent table.
  std::filesystem::create_symlink(dir / "nowhere.csv", dir / tables::kStratigraphy.file);

  // No document is written to this directory, yet the load returns, and a table that fails does
  // not stop the others from being read.
  const MappedWell well = load_from(dir).well;
  // The optional is asserted before it is dereferenced below; a fatal failure ends the test here.
  ASSERT_TRUE(well.hole_sections.rows);
  ASSERT_EQ(well.hole_sections.rows->size(), 1u);
  EXPECT_EQ(well.hole_sections.rows->front().note_in, "8 1/2, open");
  EXPECT_EQ(well.hole_sections.rows->front().mapped_width_cm(), 1.0795);
  ASSERT_TRUE(well.casing_sections.rows);
  EXPECT_TRUE(well.casing_sections.rows->empty());
  EXPECT_EQ(well.drilling_fluid.failure, "文件 " + at(tables::kDrillingFluid.file) + " 为空，没有表头行");
  EXPECT_EQ(well.deviation.failure, "无法打开文件 " + at(tables::kDeviation.file) + ": 这是一个目录");
  EXPECT_EQ(well.layers.failure, "无法打开文件 " + at(tables::kStratigraphy.file) + ": 文件或目录不存在");
  // Neither a failure nor an empty list counts as absent, so a caller can tell a broken table from
  // one that was not given.
  for (const bool absent : {well.layers.absent(), well.drilling_fluid.absent(), well.deviation.absent(),
                            well.hole_sections.absent(), well.casing_sections.absent()}) {
    EXPECT_FALSE(absent);
  }
  EXPECT_TRUE(well.depth_scale.empty()) << "no layers, no scale";

  // With nothing in the directory the load still succeeds. The paths are filled in all the same,
  // both for an absent table and for the document.
  ScratchDir empty;
  const PlotInput nothing = load_from(empty);
  EXPECT_TRUE(nothing.well.layers.absent());
  EXPECT_TRUE(nothing.well.casing_sections.absent());
  EXPECT_EQ(nothing.well.casing_sections.path, (empty / tables::kCasingSections.file).string());
  EXPECT_EQ(nothing.design.document_path, (empty / kDefaultDocumentFile).string());
}

// The depth scale is taken from the stratigraphy rows without sorting them, so index 0 is the
// first row written, not the shallowest layer.
TEST(PlotInput, TheStratigraphyTableIsTheDepthScaleInItsOwnOrder) {
  ScratchDir dir;
  // The deeper layer is written first on purpose: with the rows in depth order, a loader that
  // sorted them would pass as well.
  dir.write(tables::kStratigraphy.file,
            csv_bytes({header_of(tables::kStratigraphy), "2,下层,1000.0,3000.0,200000.0,6.0,4.0,10.0,x",
                       "1,上层,0.0,1000.0,100000.0,4.0,0.0,4.0,x"}));
  const MappedWell well = load_from(dir).well;
  ASSERT_EQ(well.depth_scale.size(), 2u);
  EXPECT_EQ(well.depth_scale[0].topDepth_m, 1000.0);
  EXPECT_EQ(well.depth_scale[1].mapped_bottom_cm, 4.0);
  // 1500 m lies a quarter of the way through the layer from 1000 to 3000 m, which is drawn from 4
  // to 10 cm: 4 + 500 / 2000 * 6 = 5.5. The lookup thus works with the deeper layer listed first.
  EXPECT_EQ(calculate_mapped_depth(1500.0, well.depth_scale), 5.5);
  ASSERT_TRUE(well.layers.rows);
  EXPECT_EQ(well.layers.rows->front().name, "下层");
  EXPECT_EQ(well.layers.rows->front().mapped_thickness_cm, 6.0);
}

// Each case holds a read that must fail and the exact message expected. Rows are counted from 1
// without the header, and the table goes by the path it was parsed with; a table parsed without a
// path leaves the name out of the message.
TEST(PlotInput, ReadersNameTheTableRowAndColumnTheyCannotRead) {
  const std::string hole_header = csv_line(
      {column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm, column::kMappedDiameter_cm, column::kNote_in});
  const std::string casing_header = csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm,
                                              column::kMappedOuterDiameter_cm, column::kNote_in});
  // The read is wrapped rather than run, because it has to throw inside error_of. The lines are
  // captured by copy: the vectors in the case list are temporaries that are gone by the time the
  // wrapped read runs.
  const auto holes = [](const std::vector<std::string>& lines) { return [=] { plot_testing::holes_of(lines); }; };
  const auto casings = [](const std::vector<std::string>& lines) { return [=] { plot_testing::casings_of(lines); }; };
  // Lacks the width column of both kinds of bore, so the same header makes the hole reader and the
  // casing reader each name its own missing column.
  const std::string without_width =
      csv_line({column::kSerial, column::kMappedTop_cm, column::kMappedBottom_cm, column::kNote_in});
  const std::string hole_table = std::string("表格 ") + tables::kHoleSections.file;
  const std::string casing_table = std::string("表格 ") + tables::kCasingSections.file;
  // Several rows have more than one thing that could be reported, so these cases also fix the
  // order of the checks. An empty cell or 'null' in any letter case is reported as having no
  // value, while 'inf' and 'nan' are reported as not being numbers.
  const std::pair<std::function<void()>, std::string> failures[] = {
      {holes({without_width, "1,0,3,"}),
       hole_table + fmt::format(" 缺少列 '{}'", column::kMappedDiameter_cm)},
      {holes({csv_line({column::kMappedTop_cm, column::kMappedBottom_cm, column::kMappedDiameter_cm}), "0,3,1.0"}),
       hole_table + fmt::format(" 缺少列 '{}'", column::kNote_in)},
      {holes({csv_line({column::kMappedTop_cm, column::kNote_in, column::kMappedDiameter_cm}), "0.0,20,1.0"}),
       hole_table + fmt::format(" 缺少列 '{}'", column::kMappedBottom_cm)},
      {holes({hole_header, "1,0,abc,1.0,"}),
       hole_table + fmt::format(" 第 1 行的 '{}' 不是数字: 'abc'", column::kMappedBottom_cm)},
      {holes({hole_header, "1,0,3,inf,"}),
       hole_table + fmt::format(" 第 1 行的 '{}' 不是数字: 'inf'", column::kMappedDiameter_cm)},
      {casings({without_width, "1,0,3,"}),
       casing_table + fmt::format(" 缺少列 '{}'", column::kMappedOuterDiameter_cm)},
      {casings({casing_header, "1,zero,3,1.0,"}),
       casing_table + fmt::format(" 第 1 行的 '{}' 不是数字: 'zero'", column::kMappedTop_cm)},
      {casings({casing_header, "1,0,,1.0,"}),
       casing_table + fmt::format(" 第 1 行的 '{}' 没有数值", column::kMappedBottom_cm)},
      {casings({casing_header, "1,0,3,1.0,", "2,nan,3,1.0,"}),
       casing_table + fmt::format(" 第 2 行的 '{}' 不是数字: 'nan'", column::kMappedTop_cm)},
      // The mapped tops are read first, down all rows.
      {casings({casing_header, "1,0,deep,1.0,", "2, Null ,3,1.0,"}),
       casing_table + fmt::format(" 第 2 行的 '{}' 没有数值", column::kMappedTop_cm)},
      {[] {
         // The pore pressure and the lower window limit are present, so the upper limit is the one
         // column left to name.
         plot_testing::fluid_of({csv_line({column::kMappedTop_cm, column::kMappedBottom_cm, column::kPorePressure_gcm3,
                                           column::kWindowMin_gcm3}),
                                 "0,1,1.1,1.2"});
       },
       fmt::format("表格 drilling_fluid_pressure.csv 缺少列 '{}'", column::kWindowMax_gcm3)},
      {[] { plot_testing::fluid_of({header_of(tables::kDrillingFluid), "1,0,1,1,1.1,1.2,1.3,0.0,,x"}); },
       fmt::format("表格 drilling_fluid_pressure.csv 第 1 行的 '{}' 没有数值", column::kMappedBottom_cm)},
      {[] { plot_testing::fluid_of({header_of(tables::kDrillingFluid), "1,0,1,1,dense,1.1,1.2,0.0,4.0,x"}); },
       fmt::format("表格 drilling_fluid_pressure.csv 第 1 行的 '{}' 不是数字: 'dense'", column::kPorePressure_gcm3)},
      {[] {
         // A layer needs its depths in metres as well as its mapped ones. The path differs from
         // the default file name to show that the message uses the path given.
         const std::string header = csv_line({column::kLayerName, column::kMappedTop_cm, column::kMappedBottom_cm});
         read_layers(table_of({header, "甲,0,10"}, "strata.csv"));
       },
       fmt::format("表格 strata.csv 缺少列 '{}'", column::kTopDepth_m)},
      {[] { plot_testing::layers_of({header_of(tables::kStratigraphy), "1,甲,0,1000,1,thick,0.0,4.0,x"}); },
       fmt::format("表格 stratigraphy.csv 第 1 行的 '{}' 不是数字: 'thick'", column::kMappedThickness_cm)},
      {[] { plot_testing::layers_of({header_of(tables::kStratigraphy), "1,甲,0,inf,1,4.0,0.0,4.0,x"}); },
       fmt::format("表格 stratigraphy.csv 第 1 行的 '{}' 不是数字: 'inf'", column::kBottomDepth_m)},
      {[] { read_layers(table_of({csv_line({column::kLayerName, column::kMappedBottom_cm}), "甲,4.0"})); },
       fmt::format("表格 缺少列 '{}'", column::kMappedTop_cm)},
      {[] { plot_testing::deviation_table("5.0", "thirty", "9.0", "11.0", "8.0", "null", "2.0"); },
       fmt::format("表格 deviationData.csv 第 2 行的 '{}' 不是数字: 'thirty'", column::kMappedValue_cm)},
      {[] {
         // The parameter name and the value in metres are not enough; the mapped value column is
         // required too.
         read_deviation_table(table_of({csv_line({column::kParameterName, column::kValue_m}), "造斜点深度,800.0"},
                                       tables::kDeviation.file));
       },
       fmt::format("表格 deviationData.csv 缺少列 '{}'", column::kMappedValue_cm)},
      {[] { read_deviation_table(table_of({csv_line({column::kValue_m, column::kMappedValue_cm}), "800.0,5.0"})); },
       fmt::format("表格 缺少列 '{}'", column::kParameterName)},
      {[] {
         // The reverse of the case above: the column of values in metres is required even where
         // the mapped value is there.
         read_deviation_table(table_of({csv_line({column::kParameterName, column::kMappedValue_cm}), "目标点B深度,9.0"},
                                       tables::kDeviation.file));
       },
       fmt::format("表格 deviationData.csv 缺少列 '{}'", column::kValue_m)},
  };
  for (const auto& [body, message] : failures) EXPECT_EQ(error_of(body), message);

  // Without rows nothing is read, whatever the columns.
  EXPECT_TRUE(read_fluid_intervals(table_of({csv_line({column::kMappedTop_cm})})).empty());
  // The header holds none of the columns the reader asks for, and that goes unreported because
  // there is no row to read.
  EXPECT_TRUE(read_deviation_table(table_of({column::kSerial})).rows.empty());
  EXPECT_TRUE(read_layers(table_of({column::kSerial})).empty());
}

TEST(PlotInput, DeviationRowsAreFoundByParameterAndACellMayHoldNoValue) {
  // The first row's parameter is unknown, and its cells 'abc' raise no error, since the row is
  // dropped before its numbers matter. The known rows follow in an order of their own, with target
  // A given twice.
  const DeviationTable table = read_deviation_table(
      table_of({csv_line({column::kParameterName, column::kValue_m, column::kMappedValue_cm}),
                csv_line({"某个别的参数", "abc", "abc"}), csv_line({deviation::kTargetB.name, "2500.0", "null"}),
                csv_line({deviation::kTargetA.name, "NULL", "7.5"}),
                csv_line({deviation::kVerticalDepthA.name, "", " Null "}),
                csv_line({deviation::kTargetA.name, "1.0", "1.0"})},
               tables::kDeviation.file));
  // Five rows less the unknown one: the second row of target A stays in the table, though lookups
  // stop at the first.
  ASSERT_EQ(table.rows.size(), 4u) << "a parameter the table does not know is left out";
  // An empty cell and 'null' in any letter case, with or without spaces around it, become an empty
  // optional rather than an error or a zero.
  EXPECT_EQ(table.mapped_value(deviation::kTargetB), std::nullopt);
  EXPECT_EQ(table.row_of(deviation::kTargetB)->value_m, 2500.0);
  EXPECT_EQ(table.mapped_value(deviation::kTargetA), 7.5) << "the first row of a parameter counts";
  EXPECT_EQ(table.row_of(deviation::kTargetA)->value_m, std::nullopt);
  EXPECT_EQ(table.row_of(deviation::kVerticalDepthA)->value_m, std::nullopt);
  EXPECT_EQ(table.mapped_value(deviation::kVerticalDepthA), std::nullopt);
  // A parameter without a row gives a null pointer, which sets it apart from a row that is there
  // without a value. The result of row_of needs a check before use wherever the row is not
  // certain.
  EXPECT_EQ(table.row_of(deviation::kRealKickoff), nullptr);
}

// A bore keeps its size in millimetres and works out the drawn width from it, while the table
// holds the width. Going from width to size and back must therefore give the identical double, or
// a redraw would differ from its run.
TEST(PlotInput, ADrawnWidthReadsBackAsTheSizeItStandsFor) {
  // Every width of four decimals up to 20 cm (400 mm at 1:20) draws as written.
  int differing = 0;
  for (int k = 0; k < 200'000; ++k) {
    // Written and parsed as a four-decimal cell would be: k = 16985 becomes the text 1.6985 and
    // then the double that a reader gets for it.
    const double width_cm = *parse_number(format_fixed(k / 1e4, 4));
    BoreInterval bore;
    bore.size_mm = diameter_drawn_as_mm(width_cm);
    // Mismatches are counted and checked once after the loop, so a broken conversion gives one
    // failure instead of up to 200,000. The comparison is exact, without a tolerance.
    if (bore.mapped_width_cm() != width_cm) ++differing;
  }
  EXPECT_EQ(differing, 0);
  // The size comes from the mapped width, the cell 1.6985: at 1:20 that is 33.97 cm, or 339.7 mm.
  const std::vector<BoreInterval> read = plot_testing::casings_of(
      {header_of(tables::kCasingSections), "1,0.0,50000.0,50000.0,33.97,表层套管,0.0,1.6666,1.6985,x"});
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].size_mm, 339.7);
  EXPECT_EQ(read[0].mapped_top_cm, 0.0);
  EXPECT_EQ(read[0].mapped_bottom_cm, 1.6666);
}

// Both stages of every data set on the well in `dir`, as a run makes them;
// a data set the document does not give is left without rows.
MappedWell run_both_stages(const ScratchDir& dir) {
  StringConsole console;
  const std::string path = (dir / kDefaultDocumentFile).string();
  const WellDesign document = read_well_design(WellDocument(path), path).design;
  // Both stages are given the test's own directory as output folder; the tables that load_from
  // reads back later are the ones written there.
  const OutputFolder folder{dir.path().string()};
  MappedWell mapped;
  // Stratigraphy goes first and outside the try block: the other data sets are mapped on its
  // layers, so an error here is left to end the test.
  mapped.layers.rows = map_stratigraphy(extract_stratigraphy(document, folder, console), folder, console);
  mapped.depth_scale = depth_scale_of(*mapped.layers.rows);
  // The depth scale has to be filled before the context is built from it.
  const MappingContext context{document, mapped.depth_scale, folder, console};
  for (const DataSet& set : data_sets()) {
    // Each data set has its own try block, so one that throws WellError is passed over and the
    // loop goes on to the next. A throw from extract also skips map.
    try {
      set.map(set.extract(document, folder, console), context, mapped);
    } catch (const WellError&) {
    }
  }
  return mapped;
}

// The same rows read back from a table as a run made them, or both without rows.
template <class Rows>
void expect_read_back(const MappedRows<Rows>& made, const MappedRows<Rows>& read,
                      void (*expect_same)(const Rows&, const Rows&)) {
  // Reading must succeed exactly where the run made rows. A fatal failure in this helper returns
  // from the helper alone, so the caller goes on to compare its other tables; the path and the
  // failure text show why a read gave nothing.
  ASSERT_EQ(made.rows.has_value(), read.rows.has_value()) << read.path << ": " << read.failure;
  // Checking one side is enough, because the assertion above has already returned if the two
  // differ.
  if (made.rows) expect_same(*made.rows, *read.rows);
}

// Rows are matched by index, so their order counts too. The doubles are compared exactly, here and
// in the helpers below, because a value that is off in its last digit would already make the
// redraw a different one.
void expect_same_layers(const std::vector<MappedLayer>& made, const std::vector<MappedLayer>& read) {
  ASSERT_EQ(made.size(), read.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].name, read[i].name);
    EXPECT_EQ(made[i].topDepth_m, read[i].topDepth_m);
    EXPECT_EQ(made[i].bottomDepth_m, read[i].bottomDepth_m);
    EXPECT_EQ(made[i].mapped_thickness_cm, read[i].mapped_thickness_cm);
    EXPECT_EQ(made[i].mapped_top_cm, read[i].mapped_top_cm);
    EXPECT_EQ(made[i].mapped_bottom_cm, read[i].mapped_bottom_cm);
  }
}

void expect_same_fluid(const std::vector<FluidInterval>& made, const std::vector<FluidInterval>& read) {
  ASSERT_EQ(made.size(), read.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].porePressure_gcm3, read[i].porePressure_gcm3);
    EXPECT_EQ(made[i].window_min_gcm3, read[i].window_min_gcm3);
    EXPECT_EQ(made[i].window_max_gcm3, read[i].window_max_gcm3);
    EXPECT_EQ(made[i].mapped_top_cm, read[i].mapped_top_cm);
    EXPECT_EQ(made[i].mapped_bottom_cm, read[i].mapped_bottom_cm);
  }
}

// Serves holes and casings alike. The drawn width is compared and not size_mm, since the reader
// only works the size back from the width cell.
void expect_same_bores(const std::vector<BoreInterval>& made, const std::vector<BoreInterval>& read) {
  ASSERT_EQ(made.size(), read.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i].note_in, read[i].note_in);
    EXPECT_EQ(made[i].mapped_top_cm, read[i].mapped_top_cm);
    EXPECT_EQ(made[i].mapped_bottom_cm, read[i].mapped_bottom_cm);
    EXPECT_EQ(made[i].mapped_width_cm(), read[i].mapped_width_cm());
  }
}

// Values are optionals: two empty ones are equal, while an empty one against a number is a
// failure. The names are compared as text, not as pointers.
void expect_same_deviation(const DeviationTable& made, const DeviationTable& read) {
  ASSERT_EQ(made.rows.size(), read.rows.size());
  for (std::size_t i = 0; i < made.rows.size(); ++i) {
    EXPECT_STREQ(made.rows[i].parameter->name, read.rows[i].parameter->name);
    EXPECT_EQ(made.rows[i].value_m, read.rows[i].value_m);
    EXPECT_EQ(made.rows[i].mapped_cm, read.rows[i].mapped_cm);
  }
}

// The diagram of a run and of a redraw from its tables are the same only if
// every value the run hands the diagram is the one its table reads back to.
TEST(PlotInput, ARunHandsTheDiagramTheValuesItsTablesReadBackTo) {
  const std::string documents[] = {std::string(EXAMPLES_DIR) + "/deviated_well.json",
                                   std::string(EXAMPLES_DIR) + "/horizontal_well.json",
                                   std::string(EXAMPLES_DIR) + "/straight_well.json",
                                   testing::fixture_path("data_sets_well.json").string(),
                                   testing::fixture_path("diagram_deviated_well.json").string()};
  for (const std::string& document : documents) {
    // Adds the document's path to every failure below, including those raised inside the helpers,
    // which could not otherwise tell the documents apart.
    SCOPED_TRACE(document);
    // A new directory for each document, so that a table left by the previous well cannot be read
    // where this one makes none.
    ScratchDir dir;
    dir.copy_fixture(document, kDefaultDocumentFile);
    // The run has to come before the load, which reads the tables the run has just written.
    const MappedWell made = run_both_stages(dir);
    const MappedWell read = load_from(dir).well;
    expect_read_back(made.layers, read.layers, expect_same_layers);
    expect_read_back(made.drilling_fluid, read.drilling_fluid, expect_same_fluid);
    expect_read_back(made.deviation, read.deviation, expect_same_deviation);
    expect_read_back(made.hole_sections, read.hole_sections, expect_same_bores);
    expect_read_back(made.casing_sections, read.casing_sections, expect_same_bores);
    // The layers already cover the depths in metres; what remains is that the scale built by the
    // run and the one built by the loader map to the same centimetres.
    ASSERT_EQ(made.depth_scale.size(), read.depth_scale.size());
    for (std::size_t i = 0; i < made.depth_scale.size(); ++i) {
      EXPECT_EQ(made.depth_scale[i].mapped_top_cm, read.depth_scale[i].mapped_top_cm);
      EXPECT_EQ(made.depth_scale[i].mapped_bottom_cm, read.depth_scale[i].mapped_bottom_cm);
    }
  }
}

// A run hands over its values without writing and reading cells, so require_finite_numbers has to
// refuse what the readers would refuse, in the same words and the same order.
TEST(PlotInput, ARunsValueNoTableCouldHoldAsANumberIsNamedAsItsTableWouldBe) {
  LoadedWell well = plot_testing::two_layer_well();
  MappedWell source;
  // Captures by reference, so each call checks the well and the source as they stand at that
  // moment. The faults below add up from one check to the next.
  const auto error = [&] { return error_of([&] { require_finite_numbers(well, source); }); };
  EXPECT_EQ(error(), "(no error)");

  // The mapped tops first, down all rows: row 2's top before row 1's bottom.
  well.drilling_fluid = {{.mapped_top_cm = 0.0, .mapped_bottom_cm = kInfinity},
                         {.mapped_top_cm = kInfinity, .mapped_bottom_cm = kInfinity}};
  EXPECT_EQ(error(), fmt::format("表格 drilling_fluid_pressure.csv 第 2 行的 '{}' 不是数字: 'inf'", column::kMappedTop_cm));
  // Data sets in table order: the layers before the drilling fluid.
  well.layers[1].mapped_bottom_cm = std::nan("");
  // The table is named by the path in the source when there is one. The drilling fluid's path was
  // left unset above, and its message used the default file name.
  source.layers.path = "strata.csv";
  EXPECT_EQ(error(), fmt::format("表格 strata.csv 第 2 行的 '{}' 不是数字: 'nan'", column::kMappedBottom_cm));

  // A new well, because the layer and fluid faults in the first one would be reported before any
  // casing.
  LoadedWell bores = plot_testing::two_layer_well();
  BoreInterval endless;
  // The infinite size makes the width infinite as well, and the message names the width column,
  // sign included, although the field set here is the size.
  endless.size_mm = -kInfinity;
  bores.casing_sections.push_back(endless);
  EXPECT_EQ(error_of([&] { require_finite_numbers(bores, source); }),
            fmt::format("表格 casing_sections.csv 第 1 行的 '{}' 不是数字: '-inf'", column::kMappedOuterDiameter_cm));
  // A deviation value that is not there is no fault; one that is no number is.
  LoadedWell deviated = plot_testing::two_layer_well();
  deviated.deviation = plot_testing::deviation_table("5.0", "30.0", "9.0", "11.0", "null", "null", "2.0");
  EXPECT_EQ(error_of([&] { require_finite_numbers(deviated, source); }), "(no error)");
  // Index 3 is the fourth argument of deviation_table, 11.0 until now, and is reported as row 4.
  // The two 'null' values after it still raise nothing.
  deviated.deviation.rows[3].mapped_cm = kInfinity;
  EXPECT_EQ(error_of([&] { require_finite_numbers(deviated, source); }),
            fmt::format("表格 deviationData.csv 第 4 行的 '{}' 不是数字: 'inf'", column::kMappedValue_cm));
}

}  // namespace
}  // namespace well
