#pragma once
// The one CSV dialect of the system: UTF-8 with BOM, comma, CR LF, minimal quoting.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "common/output_file.h"

namespace well {

using CsvRow = std::vector<std::string>;

// One field in CSV form: quoted only when it holds a comma, a quote, CR or LF.
std::string csv_field(const std::string& text);

// Whether a spreadsheet opening the file would take the text as a formula
// and run it: it starts with '=', '+', '-', '@', a tab or a carriage return.
bool looks_like_formula(std::string_view text);

// A text cell of a table made for people to open, never read back: a text
// that looks like a formula gets a leading apostrophe, which a spreadsheet
// shows as plain text. Tables the tool reads back keep their text as written.
std::string guarded_against_formula(const std::string& text);

// Writes a CSV file record by record. The table appears under its name only
// when commit() has written it whole; a writer dropped before (a record that
// failed) leaves nothing, not even the rows before it.
class CsvWriter {
 public:
  // Starts the file with the BOM. Throws WellError "无法写入文件 {path}: {reason}".
  explicit CsvWriter(const std::string& path);
  void write_row(const CsvRow& fields);
  // Puts the whole table under its name; throws as the constructor does.
  void commit();

 private:
  OutputFile file_;
};

// Whole file in one go (header first).
void write_csv_file(const std::string& path, const CsvRow& header, const std::vector<CsvRow>& rows);

// A CSV file read into memory, cells addressed by header name.
struct CsvTable {
  std::string path;
  CsvRow header;
  std::vector<CsvRow> rows;

  // Index of a column; throws WellError "缺少列 '{name}'".
  std::size_t column(const std::string& name) const;
  bool has_column(const std::string& name) const;
  // The cell of a row; a short row reads as empty cells.
  const std::string& cell(std::size_t row, std::size_t column) const;
  const std::string& cell(std::size_t row, const std::string& name) const;
  // The cell as a number; throws WellError naming row, column and text.
  double number(std::size_t row, const std::string& name) const;
  // A missing cell (is_missing_cell) holds no value; other non-numbers throw.
  std::optional<double> optional_number(std::size_t row, const std::string& name) const;
};

// Parses CSV text (BOM stripped). Throws WellError on an unterminated quote.
CsvTable parse_csv_text(const std::string& text, const std::string& path_for_messages = "");

// The table file does not exist (a dangling link included).
class TableMissingError : public WellError {
 public:
  using WellError::WellError;
};

// Reads a file, which must be a regular file (after links) of at most
// kMaximumTableBytes. Throws TableMissingError "无法打开文件 {path}: 文件或目录不存在",
// WellError "无法打开文件 {path}: {reason}" for anything else that cannot be
// read (a directory, a FIFO, a device, a link loop, an oversize file), and
// the parse errors.
CsvTable read_csv_file(const std::string& path);

// Parses a finite number written in a cell: blanks around it, sign,
// decimals, exponent (one too small to hold reads as 0). Returns nothing for
// anything else, "nan", "inf" and "1e999" included.
std::optional<double> parse_number(const std::string& text);

// A mapped-table cell that holds no value: empty, blank, or "null" in any
// case with blanks around it. Every reader of a mapped table uses this rule.
bool is_missing_cell(const std::string& text);

// Whether the name leads to something. A dangling link does not; a link loop
// or a name in a folder closed to the user does, so that reading it says
// what is wrong instead of "不存在".
bool file_exists(const std::string& path);

}  // namespace well
