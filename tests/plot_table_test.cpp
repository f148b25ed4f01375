/*
 * Checks how a table is read from a file or from lines, how its cells are asked for, and how it is
 * sorted. A cell can be taken as text, as a number that may be missing, or as a number that must
 * be there, and the tests hold each way to its result or its error message. deviation_parameter is
 * checked on top of this as a lookup by parameter name.
 */
#include "well_structure_plot/plot_table.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

#include "tests/plot_layout_fixture.h"

namespace well {
namespace {

using plot_testing::csv_line;
using plot_testing::error_of;
using plot_testing::table_of;
using testing::csv_bytes;
using testing::ScratchDir;

TEST(PlotTable, ReadsAFileWithAHeaderRowAndNamesItWhenItCannot) {
  ScratchDir dir;
  dir.write("holes.csv", csv_bytes({csv_line({column::kMappedTop_cm, column::kNote_in}), "0.0,\"8 1/2, open\""}));
  dir.write("header_only.csv", csv_bytes({column::kMappedTop_cm}));
  dir.write("empty.csv", "");
  const PlotTable holes = PlotTable::read((dir / "holes.csv").string());
  EXPECT_EQ(holes.row_count(), 1u);
  EXPECT_EQ(holes.text(0, column::kNote_in), "8 1/2, open");

  // A header without rows is a valid table: it is empty, yet its columns are known and can be
  // required.
  const PlotTable header_only = PlotTable::read((dir / "header_only.csv").string());
  EXPECT_TRUE(header_only.empty());
  EXPECT_EQ(error_of([&] { header_only.require_columns({column::kMappedTop_cm}); }), "(no error)");

  EXPECT_EQ(error_of([&] { PlotTable::read((dir / "empty.csv").string()); }),
            "文件 " + (dir / "empty.csv").string() + " 为空，没有表头行");
  EXPECT_EQ(error_of([&] { PlotTable::read((dir / "absent.csv").string()); }),
            "无法打开文件 " + (dir / "absent.csv").string() + ": 文件或目录不存在");
}

TEST(PlotTable, CellsWithoutAValueAndBadCells) {
  // Rows 0 to 2 cover the ways a cell can lack a value; row 3 has a word where a number belongs,
  // which does no harm until that cell is asked for.
  const PlotTable table = table_of({csv_line({column::kParameterName, column::kValue_m, column::kMappedValue_cm}),
                                    csv_line({deviation::kTargetB.name, "2500.0", "null"}),
                                    csv_line({deviation::kTargetA.name, "NULL", "7.5"}),
                                    csv_line({deviation::kVerticalDepthA.name, "", " Null "}),
                                    csv_line({deviation::kAngle.name, "thirty", "30"})},
                                   "deviationData.csv");
  EXPECT_EQ(table.value(0, column::kMappedValue_cm), std::nullopt);
  EXPECT_EQ(table.value(1, column::kValue_m), std::nullopt);
  EXPECT_EQ(table.value(2, column::kValue_m), std::nullopt);
  EXPECT_EQ(table.value(2, column::kMappedValue_cm), std::nullopt);
  EXPECT_EQ(table.value(1, column::kMappedValue_cm), 7.5);
  EXPECT_EQ(table.text(0, column::kValue_m), "2500.0");  // shown as written

  // Without a column argument the lookup takes the mapped value. A parameter without a row, or a
  // table without anything in it, gives an empty optional and no error.
  EXPECT_EQ(deviation_parameter(table, deviation::kTargetA.name), 7.5);
  EXPECT_EQ(deviation_parameter(table, deviation::kRealKickoff.name), std::nullopt);
  EXPECT_EQ(deviation_parameter(table, deviation::kTargetB.name, column::kValue_m), 2500.0);
  EXPECT_EQ(deviation_parameter(PlotTable(), deviation::kAngle.name), std::nullopt);

  // Calls count rows from 0 and messages from 1, so row 3 is reported as the fourth. The same
  // 'null' cell that value() returned as empty above is an error for number().
  const std::pair<std::function<void()>, std::string> failures[] = {
      {[&] { table.value(3, column::kValue_m); },
       fmt::format("表格 deviationData.csv 第 4 行的 '{}' 不是数字: 'thirty'", column::kValue_m)},
      {[&] { table.number(0, column::kMappedValue_cm); },
       fmt::format("表格 deviationData.csv 第 1 行的 '{}' 没有数值", column::kMappedValue_cm)},
      {[&] { table.text(0, column::kRemark); }, fmt::format("表格 deviationData.csv 缺少列 '{}'", column::kRemark)},
      {[&] { table.text(4, column::kValue_m); }, "表格 deviationData.csv 没有第 5 行"},
      {[&] { deviation_parameter(table, deviation::kAngle.name, column::kDirectMapped_cm); },
       fmt::format("表格 deviationData.csv 缺少列 '{}'", column::kDirectMapped_cm)},
  };
  for (const auto& [body, message] : failures) EXPECT_EQ(error_of(body), message);
}

TEST(PlotTable, SortingByAColumnIsStableWithEmptyCellsLastAndRefusesANan) {
  // The two rows at 4.0 and the two without a value stand apart from each other, so a sort that is
  // not stable could swap either pair.
  const PlotTable table =
      table_of({csv_line({column::kMappedTop_cm, column::kNote_in}), "4.0,first at 4", ",no top", "0.0,surface",
                "4.0,second at 4", "null,no top either", "2.0,middle"},
               "holes.csv");
  // The sorted rows come back as a new table; the original keeps its order and is used again
  // below.
  const PlotTable sorted = table.sorted_by(column::kMappedTop_cm);
  std::vector<std::string> notes;
  for (std::size_t row = 0; row < sorted.row_count(); ++row) notes.push_back(sorted.text(row, column::kNote_in));
  EXPECT_EQ(notes, (std::vector<std::string>{"surface", "middle", "first at 4", "second at 4", "no top", "no top either"}));
  // Cells without a value are left out of the extremes: an empty cell read as a number would have
  // no place in either result.
  EXPECT_EQ(table.max_value(column::kMappedTop_cm), 4.0);
  EXPECT_EQ(table.min_value(column::kMappedTop_cm), 0.0);
  // "nan" is no number: sorting by it or taking its extremes names the cell.
  const PlotTable with_nan = table_of({csv_line({column::kMappedTop_cm}), "4.0", "nan"}, "holes.csv");
  const std::string named = fmt::format("表格 holes.csv 第 2 行的 '{}' 不是数字: 'nan'", column::kMappedTop_cm);
  // NaN compares false with every number, so it has no place in a sort order; the error comes
  // instead of an arbitrary arrangement.
  EXPECT_EQ(error_of([&] { with_nan.sorted_by(column::kMappedTop_cm); }), named);
  EXPECT_EQ(error_of([&] { with_nan.max_value(column::kMappedTop_cm); }), named);
  EXPECT_EQ(error_of([&] { table.sorted_by(column::kMappedBottom_cm); }),
            fmt::format("表格 holes.csv 缺少列 '{}'", column::kMappedBottom_cm));
}

}  // namespace
}  // namespace well
