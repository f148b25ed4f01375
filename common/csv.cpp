/*
 * Turns rows of text into CSV bytes, and CSV bytes back into a table whose cells are read by
 * header name. Writing sends each field through the quoting rule and ends with a commit. Reading
 * loads the whole file, checks its encoding and splits it in one pass, the first record becoming
 * the header. Cell access then goes in steps, from name to index to text to number, and the
 * numeric readers build on the text ones.
 */
#include "common/csv.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <iterator>

#include <sys/stat.h>

#include "common/input_file.h"
#include "common/text.h"

namespace well {

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside the field is doubled, so a"b is written as "a""b", and the parser's
    // look-ahead turns the pair back into one.
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

CsvWriter::CsvWriter(const std::string& path) : file_(path) { file_.write("\xEF\xBB\xBF"); }

void CsvWriter::write_row(const CsvRow& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) line += ',';
    line += csv_field(fields[i]);
  }
  line += "\r\n";
  file_.write(line);
}

void CsvWriter::commit() { file_.commit(); }

void write_csv_file(const std::string& path, const CsvRow& header, const std::vector<CsvRow>& rows) {
  CsvWriter writer(path);
  writer.write_row(header);
  for (const auto& row : rows) writer.write_row(row);
  writer.commit();
}

bool CsvTable::has_column(const std::string& name) const {
  return std::find(header.begin(), header.end(), name) != header.end();
}

std::size_t CsvTable::column(const std::string& name) const {
  const auto it = std::find(header.begin(), header.end(), name);
  if (it == header.end()) throw WellError("缺少列 '" + name + "'");
  return static_cast<std::size_t>(it - header.begin());
}

// Returns a reference into the table, or to one shared empty string when the row is too short, so
// it holds only while the table is unchanged. A row index past the end throws std::out_of_range
// from at(), not a WellError.
const std::string& CsvTable::cell(std::size_t row, std::size_t column_index) const {
  static const std::string empty;
  const CsvRow& r = rows.at(row);
  return column_index < r.size() ? r[column_index] : empty;
}

const std::string& CsvTable::cell(std::size_t row, const std::string& name) const {
  return cell(row, column(name));
}

double CsvTable::number(std::size_t row, const std::string& name) const {
  const std::string& text = cell(row, name);
  if (auto value = parse_number(text)) return *value;
  // Messages count data rows from 1 without the header, so index 0 is row 1. A cell of blanks
  // alone is not empty here and gets the second message, with its text.
  if (text.empty()) {
    throw WellError("第 " + std::to_string(row + 1) + " 行的 '" + name + "' 为空，需要一个数字");
  }
  throw WellError("第 " + std::to_string(row + 1) + " 行的 '" + name + "' 不是数字: '" + text + "'");
}

// An absent column still throws, since only the cell may be missing: "null" gives no value, while
// "abc" goes on to number() and throws.
std::optional<double> CsvTable::optional_number(std::size_t row, const std::string& name) const {
  if (is_missing_cell(cell(row, name))) return std::nullopt;
  return number(row, name);
}

CsvTable parse_csv_text(const std::string& input, const std::string& path_for_messages) {
  CsvTable table;
  table.path = path_for_messages;
  std::string_view text(input);
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::vector<CsvRow> records;
  CsvRow record;
  std::string field;
  bool in_quotes = false;
  bool field_started = false;  // something (even "") was read into this field
  const std::size_t n = text.size();
  auto end_field = [&] {
    record.push_back(std::move(field));
    field.clear();
    field_started = false;
  };
  auto end_record = [&] {
    end_field();
    records.push_back(std::move(record));
    record.clear();
  };
  std::size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (in_quotes) {
      if (c == '"') {
        if (i + 1 < n && text[i + 1] == '"') {
          field += '"';
          i += 2;
          continue;
        }
        // field_started stays true after the closing quote, so text behind it joins the same field
        // and a later quote is literal: "a"b"c" reads as ab"c".
        in_quotes = false;
        ++i;
        continue;
      }
      field += c;
      ++i;
      continue;
    }
    if (c == '"' && !field_started) {
      in_quotes = true;
      field_started = true;
      ++i;
      continue;
    }
    if (c == ',') {
      end_field();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      // A line holding only "" has started a field and so gives a record with one empty cell; a
      // line holding a single comma gives two.
      if (record.empty() && !field_started) {
        // A blank line holds no record.
      } else {
        end_record();
      }
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    field += c;
    field_started = true;
    ++i;
  }
  if (in_quotes) {
    throw WellError("CSV格式错误" + (path_for_messages.empty() ? std::string() : " (" + path_for_messages + ")") +
                    ": 引号未闭合");
  }
  // Stores a last line that has no line break. The record test matters for input ending in a
  // comma: "a," leaves no field started, yet must give two cells.
  if (field_started || !record.empty()) end_record();

  if (!records.empty()) {
    table.header = std::move(records.front());
    table.rows.assign(std::make_move_iterator(records.begin() + 1), std::make_move_iterator(records.end()));
  }
  return table;
}

bool looks_like_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string guarded_against_formula(const std::string& text) {
  return looks_like_formula(text) ? "'" + text : text;
}

CsvTable read_csv_file(const std::string& path) {
  std::string text;
  try {
    text = read_input_file(path, kMaximumTableBytes);
  } catch (const InputFileError& error) {
    const std::string message = "无法打开文件 " + escape_invalid_utf8(path) + ": " + error.what();
    if (error.missing()) throw TableMissingError(message);
    throw WellError(message);
  }
  // Excel's "CSV (逗号分隔)" on a Chinese Windows saves GBK: its headers would
  // otherwise read as missing columns. A file cut off inside a character is
  // a short file, said as such by the rows it lacks.
  if (find_invalid_utf8(std::string_view(text).substr(0, text.size() - incomplete_utf8_tail(text)))) {
    throw WellError("表格 " + escape_invalid_utf8(path) + " 不是 UTF-8 编码，请另存为 \"CSV UTF-8\"");
  }
  return parse_csv_text(text, path);
}

std::optional<double> parse_number(const std::string& raw) {
  const auto first = raw.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = raw.find_last_not_of(" \t");
  std::string_view text(raw.data() + first, last - first + 1);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // from_chars takes a minus sign but no plus, so the sign is stripped by hand. A second sign must
  // be refused here, or "+-5" would read as -5.
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // Text left over after the number, as in "12m", makes the whole cell no number.
  if (result.ptr != text.data() + text.size()) return std::nullopt;
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to hold reads as zero; too large is no depth at all.
    const auto e = text.find_first_of("eE");
    // Out of range leaves value untouched, so the exponent's sign decides: 1e-999 has a minus
    // after the e and becomes 0, 1e999 has none and is refused.
    if (e == std::string_view::npos || text.substr(e + 1).find('-') == std::string_view::npos) return std::nullopt;
    value = 0.0;
  } else if (result.ec != std::errc() || !std::isfinite(value)) {
    return std::nullopt;  // "nan" and "inf" are no numbers a design can hold
  }
  return negative ? -value : value;
}

bool is_missing_cell(const std::string& text) {
  const std::string core = lower_ascii(trim_blanks(text));
  return core.empty() || core == "null";
}

bool file_exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 || errno != ENOENT;
}

}  // namespace well
