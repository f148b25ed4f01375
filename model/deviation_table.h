#pragma once
// The trajectory parameter table (deviationData.csv) as a value: seven rows,
// one per parameter, in the order every deviation table lists them. Depths
// are held as the table writes them: metres as given, plot centimetres to
// four decimals; the angle in degrees.
#include <optional>
#include <string>
#include <vector>

#include "common/csv.h"
#include "model/tables.h"

namespace well {

struct DeviationRow {
  const DeviationParameter* parameter = nullptr;
  std::optional<double> value_m;    // 数值_m: as read from the raw table (degrees for the angle)
  std::optional<double> direct_cm;  // 直接映射_cm: mapped straight through the depth scale
  std::optional<double> mapped_cm;  // 映射值_cm: what readers use
  std::string note = "null";        // 备注: how 映射值_cm was had
};

struct DeviationTable {
  std::vector<DeviationRow> rows;

  // The first row of a parameter; null when the table has none.
  const DeviationRow* row_of(const DeviationParameter& parameter) const;
  // 映射值_cm of a parameter's row; nothing when the row holds none.
  std::optional<double> mapped_value(const DeviationParameter& parameter) const;
  // The rows as deviationData.csv writes them, "null" for a missing value.
  CsvTable table() const;
};

// The written form of a table value: the shortest form, or "null".
std::string deviation_cell(const std::optional<double>& value);

}  // namespace well
