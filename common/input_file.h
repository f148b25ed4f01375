#pragma once
// Reading an input whole: the document, or a table read back. It must be a
// regular file (after following links) of sane size; a FIFO, a device or a
// directory under the name is refused before a byte is read, so a run never
// waits on a pipe or reads a device without end.
#include <cstdint>
#include <string>

#include "common/errors.h"

namespace well {

inline constexpr std::uintmax_t kMaximumDocumentBytes = std::uintmax_t{32} << 20;  // 32 MB: real documents are under 1 MB
inline constexpr std::uintmax_t kMaximumTableBytes = std::uintmax_t{1} << 30;      // 1 GB

// Why an input could not be read; what() is the reason alone ("这是一个目录",
// "不是普通文件（命名管道）", "文件过大（…，上限 32MB）"), for the caller to
// put after its own "无法读取文件 {path}: ". missing() tells a name that
// does not exist (a dangling link included) from every other failure.
class InputFileError : public WellError {
 public:
  InputFileError(std::string reason, bool missing) : WellError(std::move(reason)), missing_(missing) {}
  bool missing() const { return missing_; }

 private:
  bool missing_;
};

// The whole file. Throws InputFileError.
std::string read_input_file(const std::string& path, std::uintmax_t maximum_bytes);

// "32MB", "1GB": a byte limit as messages show it.
std::string size_limit_text(std::uintmax_t bytes);

}  // namespace well
