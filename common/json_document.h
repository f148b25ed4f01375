#pragma once
// Reading the well-data document and showing its values.
#include <nlohmann/json.hpp>

#include "common/errors.h"
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace well {

using Json = nlohmann::ordered_json;

// The document file does not exist.
class DocumentMissingError : public WellError {
 public:
  using WellError::WellError;
};
// The bytes are not one valid JSON value (BOM, NUL, bad UTF-8, syntax,
// nesting deeper than 512 levels).
class DocumentSyntaxError : public WellError {
 public:
  using WellError::WellError;
};

// Reads and parses the file, which must be a regular file (after links) of
// at most kMaximumDocumentBytes. Throws DocumentMissingError with the message
// "文件 {path} 不存在" when the name does not exist (a dangling link
// included), DocumentSyntaxError whose message is the bare description (line
// and column), or WellError "无法读取文件 {path}: {reason}" for anything else
// (a directory, a FIFO, a device, a link loop, an over-long name, an
// oversize file).
Json load_json_file(const std::string& path);

// A document file read and parsed at most once, when first asked for, and
// shared by every copy: the steps of a run hand copies to each other
// instead of each reading a large document again. Each asker gets the
// value, or meets the same failure (rethrown as load_json_file threw it),
// that reading the file at that point would have given.
class WellDocument {
 public:
  WellDocument(std::string path) : path_(std::move(path)), loaded_(std::make_shared<Loaded>()) {}
  WellDocument(const char* path) : WellDocument(std::string(path)) {}

  const std::string& path() const { return path_; }
  // The parsed document; throws what load_json_file throws.
  const Json& json() const;
  // The same, shared: it lives as long as any holder of it.
  std::shared_ptr<const Json> shared_json() const;

 private:
  struct Loaded {
    std::optional<Json> json;
    std::exception_ptr failure;
  };
  std::string path_;
  std::shared_ptr<Loaded> loaded_;
};

// Parses bytes already read. Throws DocumentSyntaxError, or WellError for a
// document of far more values than any well has (it would cost many times
// its size to hold).
Json parse_json_text(const std::string& bytes);

// Text form of a JSON value: integers in decimal, reals in the shortest form,
// texts unchanged, True/False, "null"; arrays and objects in compact JSON.
// An integer too wide for 64 bits, which the reader holds as a real, keeps
// the digits the document wrote (123456789012345678901234567890).
std::string json_text(const Json& value);

// The same for a CSV cell, where a null is an empty cell.
std::string json_cell_text(const Json& value);

// Truth of a switch: false, null, 0, "", [] and {} are off.
bool json_truthy(const Json& value);

}  // namespace well
