#include "model/survey_file.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "common/csv.h"
#include "common/errors.h"
#include "common/input_file.h"
#include "common/text.h"
#include "model/messages.h"

namespace well {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Column names as contractors' exports write them, compared in lower case
// once a unit in brackets is dropped.
constexpr std::array<std::string_view, 7> kDepthNames = {"md", "md_m", "measured depth", "depth", "测深", "斜深", "井深"};
constexpr std::array<std::string_view, 6> kInclinationNames = {"inc",     "incl", "inclination", "inclination_deg",
                                                               "井斜角", "井斜"};
constexpr std::array<std::string_view, 7> kAzimuthNames = {"azi",    "az",   "azimuth", "azimuth_deg",
                                                           "方位角", "方位", "网格方位角"};

// What the header line tells about the lines under it.
struct SurveyLayout {
  std::size_t header_index = 0;  // 0-based, into the file's lines
  char delimiter = ',';
  CsvRow names;  // as written, blanks trimmed
  std::size_t depth_column = 0;
  std::size_t inclination_column = 0;
  std::optional<std::size_t> azimuth_column;
};

// GBK, read as GB18030 (its superset), in UTF-8; nothing when the bytes are
// not GB18030 either.
std::optional<std::string> gbk_to_utf8(const std::string& bytes) {
  const iconv_t converter = ::iconv_open("UTF-8", "GB18030");
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // A character of n bytes takes at most 3n/2 in UTF-8: two bytes are a
  // character of the BMP (3 bytes), four at most 4. So one call converts all.
  std::string text(bytes.size() + bytes.size() / 2, '\0');
  char* in = const_cast<char*>(bytes.data());  // iconv never writes its input
  std::size_t in_left = bytes.size();
  char* out = text.data();
  std::size_t out_left = text.size();
  const std::size_t converted = ::iconv(converter, &in, &in_left, &out, &out_left);
  ::iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return std::nullopt;
  text.resize(text.size() - out_left);
  return text;
}

// Excel on a Chinese Windows saves CSV in GBK; anything else is UTF-8.
std::string as_utf8(const std::string& bytes, const std::string& shown_path) {
  if (!find_invalid_utf8(bytes)) return bytes.starts_with(kUtf8Bom) ? bytes.substr(kUtf8Bom.size()) : bytes;
  if (auto text = gbk_to_utf8(bytes)) return *std::move(text);
  throw WellError(model_messages::survey_encoding_unknown(shown_path));
}

// The lines without their ends (LF, CR LF or a lone CR), so that the n-th
// is the line an editor shows as n + 1.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(text.substr(start, end - start));
    const bool crlf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
    start = end + (crlf ? 2 : 1);
  }
  return lines;
}

// The delimiter of a header line: the most frequent of comma, tab and
// semicolon, comma on a tie.
char sniff_delimiter(std::string_view line) {
  char best = ',';
  for (const char candidate : {'\t', ';'}) {
    if (std::ranges::count(line, candidate) > std::ranges::count(line, best)) best = candidate;
  }
  return best;
}

// A line's cells; a quoted cell may hold the delimiter, and "" for a quote.
CsvRow split_cells(std::string_view line, char delimiter) {
  CsvRow cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (c == '"' && (quoted || cells.back().empty())) {
      quoted = !quoted;
    } else if (c == delimiter && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// "Azi [deg]", "测深（m）", "Inc (°)": the name without its unit, whichever
// bracket shape (Chinese input often mixes them) encloses it.
std::string without_unit(const std::string& name) {
  constexpr std::array<std::string_view, 3> kClosings = {")", "）", "]"};
  constexpr std::array<std::string_view, 3> kOpenings = {"(", "（", "["};
  if (std::ranges::none_of(kClosings, [&](std::string_view c) { return name.ends_with(c); })) return name;
  std::optional<std::size_t> opening_at;
  for (const std::string_view opening : kOpenings) {
    const std::size_t at = name.rfind(opening);
    if (at != std::string::npos && (!opening_at || at > *opening_at)) opening_at = at;
  }
  return opening_at ? trim_blanks(name.substr(0, *opening_at)) : name;
}

std::optional<std::size_t> column_named(const std::vector<std::string>& keys, std::span<const std::string_view> names) {
  for (std::size_t column = 0; column < keys.size(); ++column) {
    if (std::ranges::find(names, keys[column]) != names.end()) return column;
  }
  return std::nullopt;
}

// The layout a line gives when it is the header: one naming both the
// measured depth and the inclination.
std::optional<SurveyLayout> layout_of(std::string_view line, std::size_t index) {
  SurveyLayout layout;
  layout.header_index = index;
  layout.delimiter = sniff_delimiter(line);
  std::vector<std::string> keys;
  for (const std::string& cell : split_cells(line, layout.delimiter)) {
    layout.names.push_back(trim_blanks(cell));
    keys.push_back(lower_ascii(without_unit(layout.names.back())));
  }
  const auto depth = column_named(keys, kDepthNames);
  const auto inclination = column_named(keys, kInclinationNames);
  if (!depth || !inclination) return std::nullopt;
  layout.depth_column = *depth;
  layout.inclination_column = *inclination;
  layout.azimuth_column = column_named(keys, kAzimuthNames);
  return layout;
}

// The header is the first line that names both columns: title lines
// ("井名: …", "Survey Report") come before it.
std::optional<SurveyLayout> find_layout(const std::vector<std::string_view>& lines) {
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (auto layout = layout_of(lines[index], index)) return layout;
  }
  return std::nullopt;
}

const std::string& cell_at(const CsvRow& cells, std::size_t column) {
  static const std::string empty;
  return column < cells.size() ? cells[column] : empty;
}

// Excel leaves rows of bare delimiters where cells were cleared.
bool is_blank(const CsvRow& cells) {
  return std::ranges::all_of(cells, [](const std::string& cell) { return trim_blanks(cell).empty(); });
}

// "m,°,°" under the header: neither measured depth nor inclination a number.
bool is_units_line(const CsvRow& cells, const SurveyLayout& layout) {
  return !parse_number(cell_at(cells, layout.depth_column)) && !parse_number(cell_at(cells, layout.inclination_column));
}

SurveyStation station_on(const CsvRow& cells, std::size_t line, const SurveyLayout& layout,
                         const std::string& shown_path) {
  const auto number_at = [&](std::size_t column) {
    const std::string& cell = cell_at(cells, column);
    if (const auto value = parse_number(cell)) return *value;
    throw WellError(model_messages::survey_cell_not_a_number(shown_path, line, layout.names[column], cell));
  };
  SurveyStation station;
  station.md_m = number_at(layout.depth_column);
  station.inclination_deg = number_at(layout.inclination_column);
  station.row = line;
  if (layout.azimuth_column && !trim_blanks(cell_at(cells, *layout.azimuth_column)).empty()) {
    station.azimuth_deg = number_at(*layout.azimuth_column);
  }
  return station;
}

}  // namespace

std::vector<SurveyStation> parse_survey_text(const std::string& bytes, const std::string& path_for_messages) {
  const std::string shown_path = escape_invalid_utf8(path_for_messages);
  const std::string text = as_utf8(bytes, shown_path);
  const std::vector<std::string_view> lines = split_lines(text);
  const std::optional<SurveyLayout> layout = find_layout(lines);
  if (!layout) throw WellError(model_messages::survey_columns_missing(shown_path));

  std::vector<SurveyStation> stations;
  bool units_line_possible = true;
  for (std::size_t index = layout->header_index + 1; index < lines.size(); ++index) {
    const CsvRow cells = split_cells(lines[index], layout->delimiter);
    if (is_blank(cells)) continue;
    if (std::exchange(units_line_possible, false) && is_units_line(cells, *layout)) continue;
    stations.push_back(station_on(cells, index + 1, *layout, shown_path));
  }
  if (stations.empty()) throw WellError(model_messages::survey_without_stations(shown_path));
  return stations;
}

std::vector<SurveyStation> read_survey_file(const std::string& path) {
  std::string bytes;
  try {
    bytes = read_input_file(path, kMaximumTableBytes);
  } catch (const InputFileError& error) {
    throw WellError(model_messages::survey_file_unreadable(escape_invalid_utf8(path), error.what()));
  }
  return parse_survey_text(bytes, path);
}

}  // namespace well
