#include "common/json_document.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "common/csv.h"
#include "common/input_file.h"
#include "common/number_format.h"
#include "common/text.h"

namespace well {
namespace {

// Line and column (both from 1, the column in characters) of a byte offset.
// LF, CR LF and a lone CR (files saved by old Mac editors) each end a line.
std::string position_text(const std::string& bytes, std::size_t offset) {
  offset = std::min(offset, bytes.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\n' && i > 0 && bytes[i - 1] == '\r') continue;
    if (c == '\n' || c == '\r') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "第 " + std::to_string(line) + " 行第 " + std::to_string(column) + " 列";
}

// The document holds a few levels; far deeper nesting is no well data, and
// every walk over a value (copy, text form) recurses once per level.
constexpr std::size_t kMaxNestingDepth = 512;

// A document's values cost memory once read, a list or an object several
// times what a number does: a well has a few thousand values, so a document
// of millions (empty lists packed by the million) is refused before it is
// read, and what is read costs a few times the document's size at most.
constexpr std::size_t kMaxValues = 2'000'000;
constexpr std::size_t kMinContainerLimit = 10'000;
constexpr std::size_t kDocumentBytesPerContainer = 16;

// What a document holds, counted outside its texts: where it first nests
// one level more than allowed, its lists and objects, and its values.
struct DocumentShape {
  std::optional<std::size_t> excessive_nesting;
  std::size_t containers = 0;
  std::size_t values = 1;
};

DocumentShape shape_of(const std::string& bytes) {
  DocumentShape shape;
  std::size_t depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      ++shape.containers;
      if (++depth > kMaxNestingDepth && !shape.excessive_nesting) shape.excessive_nesting = i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    } else if (c == ',') {
      ++shape.values;
    }
  }
  return shape;
}

// Integers beyond 64 bits are held as reals by the JSON reader; their digits
// as a document wrote them are kept here, by the real they became, so that
// they are shown as written. A real that a document also reached otherwise
// (a wider integer with other digits, or a number written as a real) is
// ambiguous and shown in the shortest form. Shared by every document the
// process reads; the entries are few and never change meaning.
class WideIntegerTexts {
 public:
  static WideIntegerTexts& instance() {
    static WideIntegerTexts texts;
    return texts;
  }

  // Smaller magnitudes are held as integers and never come here.
  static bool may_hold(double value) { return !(std::fabs(value) < 0x1p63); }

  void note(double value, const std::string& token) {
    if (!may_hold(value)) return;
    const bool written_as_integer = token.find_first_of(".eE") == std::string::npos;
    const std::lock_guard lock(mutex_);
    const auto [entry, added] = texts_.try_emplace(key(value));
    if (added) {
      if (written_as_integer) entry->second = token;
    } else if (entry->second != token || !written_as_integer) {
      entry->second.reset();
    }
  }

  std::optional<std::string> text_of(double value) const {
    if (!may_hold(value)) return std::nullopt;
    const std::lock_guard lock(mutex_);
    const auto entry = texts_.find(key(value));
    return entry == texts_.end() ? std::nullopt : entry->second;
  }

 private:
  static std::uint64_t key(double value) { return std::bit_cast<std::uint64_t>(value); }

  mutable std::mutex mutex_;
  std::unordered_map<std::uint64_t, std::optional<std::string>> texts_;  // empty: ambiguous
};

// The reader's own document builder, which also sees each real's token.
class DocumentBuilder {
 public:
  DocumentBuilder(Json& result, const std::string& bytes) : builder_(result), bytes_(bytes) {}

  bool number_float(double value, const std::string& token) {
    WideIntegerTexts::instance().note(value, token);
    return builder_.number_float(value, token);
  }
  bool null() { return builder_.null(); }
  bool boolean(bool value) { return builder_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
  bool string(std::string& value) { return builder_.string(value); }
  bool binary(Json::binary_t& value) { return builder_.binary(value); }
  bool start_object(std::size_t size) { return builder_.start_object(size); }
  bool key(std::string& value) { return builder_.key(value); }
  bool end_object() { return builder_.end_object(); }
  bool start_array(std::size_t size) { return builder_.start_array(size); }
  bool end_array() { return builder_.end_array(); }
  // A number beyond the range of a double (1e999, 400 digits) is refused
  // where it stands, as a syntax fault is; the reader itself gives no place.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    if (error.id == kNumberOverflow) {
      const std::size_t start = position > token.size() ? position - token.size() : 0;
      throw DocumentSyntaxError(position_text(bytes_, start) + ": 数字 " + shortened(token) +
                                " 超出范围，不是有限的数");
    }
    return builder_.parse_error(position, token, error);
  }

 private:
  static constexpr int kNumberOverflow = 406;  // the reader's id for it
  static std::string shortened(const std::string& token) {
    return token.size() <= 24 ? token : token.substr(0, 20) + "…（共 " + std::to_string(token.size()) + " 个字符）";
  }

  nlohmann::detail::json_sax_dom_parser<Json> builder_;
  const std::string& bytes_;
};

// Whether `offset` lies inside a string, read from the start.
bool inside_string(const std::string& bytes, std::size_t offset) {
  bool in_string = false;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (in_string && bytes[i] == '\\') {
      ++i;
    } else if (bytes[i] == '"') {
      in_string = !in_string;
    }
  }
  return in_string;
}

// The last character before `offset` that is no blank; 0 when none.
char previous_mark(const std::string& bytes, std::size_t offset) {
  for (std::size_t i = std::min(offset, bytes.size()); i-- > 0;) {
    if (bytes[i] != ' ' && bytes[i] != '\t' && bytes[i] != '\r' && bytes[i] != '\n') return bytes[i];
  }
  return 0;
}

// Where the token that ends at `last` (the last character the reader took)
// begins: a text back to its opening quote, a number or word back over its
// characters, anything else where it stands.
std::size_t token_start(const std::string& bytes, std::size_t last) {
  if (last >= bytes.size()) return last;
  // A closing quote: the text began at the quote that opened it.
  if (bytes[last] == '"' && inside_string(bytes, last)) {
    for (std::size_t i = last; i-- > 0;) {
      if (bytes[i] == '"' && !inside_string(bytes, i)) return i;
    }
  }
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'; };
  if (!word(bytes[last])) return last;
  std::size_t start = last;
  while (start > 0 && word(bytes[start - 1])) --start;
  return start;
}

// Whether the last thing before `offset` is a key of an object: a text
// that an object's opening brace or a comma stands before.
bool follows_a_key(const std::string& bytes, std::size_t offset) {
  std::vector<char> open;  // the brackets open at `offset`, outside texts
  bool in_string = false;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (in_string) {
      if (c == '\\') ++i;
      if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      open.push_back(c);
    } else if ((c == '}' || c == ']') && !open.empty()) {
      open.pop_back();
    }
  }
  if (open.empty() || open.back() != '{' || previous_mark(bytes, offset) != '"') return false;
  const std::size_t text_end = bytes.rfind('"', offset - 1);
  const std::size_t text_start = token_start(bytes, text_end);
  const char before_text = previous_mark(bytes, text_start);
  return before_text == '{' || before_text == ',';
}

// What a person most likely did at a syntax fault, and how to mend it: a
// comma too many or too few, a comment, a tab or line break pasted into a
// text; else the fault as the reader saw it.
std::string syntax_fault(const std::string& bytes, std::size_t offset) {
  const char at = offset < bytes.size() ? bytes[offset] : 0;
  const char before = previous_mark(bytes, offset);
  if (offset >= bytes.size()) {
    return inside_string(bytes, offset) ? "文件在文本中途结束，缺少右引号" : "文件在中途结束，缺少右括号 } 或 ]";
  }
  if (inside_string(bytes, offset) && static_cast<unsigned char>(at) < 0x20) {
    return "文本中含有制表符或换行（多见于从电子表格粘贴），请删去或写成 \\t、\\n";
  }
  if (at == '/' && offset + 1 < bytes.size() && (bytes[offset + 1] == '/' || bytes[offset + 1] == '*')) {
    return "JSON 不支持注释，请删除";
  }
  if ((at == '}' || at == ']') && before == ',') return std::string("多余的逗号，请删去 ") + at + " 前的逗号";
  const bool value_ended = before == '"' || before == '}' || before == ']' || std::isdigit(static_cast<unsigned char>(before)) ||
                           before == 'e' || before == 'l';
  const bool value_starts = at == '"' || at == '{' || at == '[' || std::isdigit(static_cast<unsigned char>(at)) ||
                            at == '-' || at == 't' || at == 'f' || at == 'n';
  if (!value_ended || !value_starts) return "JSON语法错误";
  return follows_a_key(bytes, offset) ? "缺少冒号，请在键后加上冒号" : "缺少逗号，请在上一项末尾加上逗号";
}

void append_json_text(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::null: out += "null"; break;
    case Json::value_t::boolean: out += format_bool(value.get<bool>()); break;
    case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
    case Json::value_t::number_float: {
      const double real = value.get<double>();
      const auto written = WideIntegerTexts::instance().text_of(real);
      out += written ? *written : format_shortest(real);
      break;
    }
    case Json::value_t::string: out += value.get_ref<const std::string&>(); break;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& element : value) {
        if (!first) out += ", ";
        first = false;
        if (element.is_string()) out += Json(element).dump(); else append_json_text(element, out);
      }
      out += ']';
      break;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (const auto& [key, element] : value.items()) {
        if (!first) out += ", ";
        first = false;
        out += Json(key).dump() + ": ";
        if (element.is_string()) out += element.dump(); else append_json_text(element, out);
      }
      out += '}';
      break;
    }
    default: out += value.dump(); break;
  }
}

}  // namespace

Json parse_json_text(const std::string& bytes) {
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    throw DocumentSyntaxError("文件以字节顺序标记（BOM）开头，不是有效的JSON，请另存为不带 BOM 的 UTF-8");
  }
  if (const auto nul = bytes.find('\0'); nul != std::string::npos) {
    throw DocumentSyntaxError(position_text(bytes, nul) + ": 含有空字符（NUL）");
  }
  if (const auto bad = find_invalid_utf8(bytes)) {
    throw DocumentSyntaxError(position_text(bytes, *bad) + ": 不是有效的UTF-8编码");
  }
  const DocumentShape shape = shape_of(bytes);
  if (shape.excessive_nesting) {
    throw DocumentSyntaxError(position_text(bytes, *shape.excessive_nesting) + ": JSON嵌套超过 " +
                              std::to_string(kMaxNestingDepth) + " 层");
  }
  const std::size_t container_limit = std::max(kMinContainerLimit, bytes.size() / kDocumentBytesPerContainer);
  if (shape.values + shape.containers > kMaxValues || shape.containers > container_limit) {
    throw WellError("文档含有 " + std::to_string(shape.values) + " 个值、" + std::to_string(shape.containers) +
                    " 个列表或对象，远超一口井的井数据，不予读取；请检查文件是否为井数据");
  }
  // Said before parsing: the reader keeps every blank it skips, which made
  // a large blank file cost several times its size to refuse.
  if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
    throw DocumentSyntaxError("文件为空或只含空白，没有JSON内容");
  }
  try {
    Json document;
    DocumentBuilder builder(document, bytes);
    Json::sax_parse(bytes, &builder);
    return document;
  } catch (const nlohmann::json::parse_error& error) {
    const std::size_t last = error.byte > 0 ? error.byte - 1 : 0;
    const std::string fault = syntax_fault(bytes, token_start(bytes, last));
    // A fault of its own names the token it found; the reader's, where it stopped.
    const std::size_t at = fault == "JSON语法错误" ? last : token_start(bytes, last);
    throw DocumentSyntaxError(position_text(bytes, at) + ": " + fault);
  } catch (const nlohmann::json::exception&) {
    throw DocumentSyntaxError("JSON内容无法解析");
  }
}

const Json& WellDocument::json() const {
  if (!loaded_->json && !loaded_->failure) {
    try {
      loaded_->json = load_json_file(path_);
    } catch (...) {
      loaded_->failure = std::current_exception();
    }
  }
  if (loaded_->failure) std::rethrow_exception(loaded_->failure);
  return *loaded_->json;
}

std::shared_ptr<const Json> WellDocument::shared_json() const {
  const Json& document = json();
  return std::shared_ptr<const Json>(loaded_, &document);
}

Json load_json_file(const std::string& path) {
  std::string bytes;
  try {
    bytes = read_input_file(path, kMaximumDocumentBytes);
  } catch (const InputFileError& error) {
    const std::string shown = escape_invalid_utf8(path);
    if (error.missing()) throw DocumentMissingError("文件 " + shown + " 不存在");
    throw WellError("无法读取文件 " + shown + ": " + error.what());
  }
  return parse_json_text(bytes);
}

std::string json_text(const Json& value) {
  std::string out;
  append_json_text(value, out);
  return out;
}

std::string json_cell_text(const Json& value) { return value.is_null() ? std::string() : json_text(value); }

bool json_truthy(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return false;
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return value.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned: return value.get<std::uint64_t>() != 0;
    case Json::value_t::number_float: return value.get<double>() != 0.0;
    case Json::value_t::string: return !value.get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object: return !value.empty();
    default: return false;
  }
}

}  // namespace well

