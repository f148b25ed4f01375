#include "common/json_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "common/number_format.h"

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

// Offset of the first byte that breaks UTF-8, if any.
std::optional<std::size_t> find_invalid_utf8(const std::string& bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    std::size_t length = 0;
    unsigned int code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      code = c & 0x07;
    } else {
      return i;
    }
    if (i + length > n) return i;
    for (std::size_t k = 1; k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return i;
      code = (code << 6) | (s[i + k] & 0x3F);
    }
    if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
      return i;
    }
    i += length;
  }
  return std::nullopt;
}

// The document holds a few levels; far deeper nesting is no well data, and
// every walk over a value (copy, text form) recurses once per level.
constexpr std::size_t kMaxNestingDepth = 512;

// Offset of the bracket that opens one level more than allowed, if any.
std::optional<std::size_t> find_excessive_nesting(const std::string& bytes) {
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
      if (++depth > kMaxNestingDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

void append_json_text(const Json& value, std::string& out) {
  switch (value.type()) {
    case Json::value_t::null: out += "null"; break;
    case Json::value_t::boolean: out += format_bool(value.get<bool>()); break;
    case Json::value_t::number_integer: out += std::to_string(value.get<std::int64_t>()); break;
    case Json::value_t::number_unsigned: out += std::to_string(value.get<std::uint64_t>()); break;
    case Json::value_t::number_float: out += format_shortest(value.get<double>()); break;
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
    throw DocumentSyntaxError("文件以字节顺序标记（BOM）开头，不是有效的JSON");
  }
  if (const auto nul = bytes.find('\0'); nul != std::string::npos) {
    throw DocumentSyntaxError(position_text(bytes, nul) + ": 含有空字符（NUL）");
  }
  if (const auto bad = find_invalid_utf8(bytes)) {
    throw DocumentSyntaxError(position_text(bytes, *bad) + ": 不是有效的UTF-8编码");
  }
  if (const auto deep = find_excessive_nesting(bytes)) {
    throw DocumentSyntaxError(position_text(bytes, *deep) + ": JSON嵌套超过 " + std::to_string(kMaxNestingDepth) +
                              " 层");
  }
  try {
    return Json::parse(bytes);
  } catch (const nlohmann::json::parse_error& error) {
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
      throw DocumentSyntaxError("文件为空或只含空白，没有JSON内容");
    }
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    throw DocumentSyntaxError(position_text(bytes, offset) + ": JSON语法错误");
  } catch (const nlohmann::json::exception&) {
    throw DocumentSyntaxError("JSON内容无法解析");
  }
}

Json load_json_file(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw DocumentMissingError("文件 " + path + " 不存在");
  if (std::filesystem::is_directory(path, ec)) {
    throw WellError("无法读取文件 " + path + ": 这是一个目录");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WellError("无法读取文件 " + path + ": " + describe_errno(errno));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw WellError("无法读取文件 " + path + ": 读取出错");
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

bool has_value(const Json& object, const std::string& key) {
  if (!object.is_object()) return false;
  const auto it = object.find(key);
  return it != object.end() && !it->is_null();
}

std::vector<Json> sorted_by_key(const Json& array, const std::string& key) {
  std::vector<Json> items(array.begin(), array.end());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].is_object()) {
      throw WellError("第 " + std::to_string(i + 1) + " 项不是对象，无法按 '" + key + "' 排序");
    }
    if (!items[i].contains(key)) {
      throw WellError("第 " + std::to_string(i + 1) + " 项缺少 '" + key + "' 字段，无法排序");
    }
  }
  if (items.size() < 2) return items;

  const auto is_number = [](const Json& v) { return v.is_number() || v.is_boolean(); };
  const bool all_numbers = std::all_of(items.begin(), items.end(), [&](const Json& item) { return is_number(item[key]); });
  const bool all_texts = std::all_of(items.begin(), items.end(), [&](const Json& item) { return item[key].is_string(); });
  if (!all_numbers && !all_texts) {
    throw WellError("'" + key + "' 的值无法相互比较（须全部为数字或全部为文本）");
  }
  if (all_numbers) {
    const auto number = [&](const Json& item) {
      const Json& v = item[key];
      return v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>();
    };
    std::stable_sort(items.begin(), items.end(), [&](const Json& a, const Json& b) { return number(a) < number(b); });
  } else {
    std::stable_sort(items.begin(), items.end(), [&](const Json& a, const Json& b) {
      return a[key].get_ref<const std::string&>() < b[key].get_ref<const std::string&>();
    });
  }
  return items;
}

}  // namespace well

