#pragma once
// Every failure of the system is a WellError carrying its Chinese message;
// the caller decides whether it ends the run.
#include <stdexcept>
#include <string>

namespace well {

class WellError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A person-readable reason for the current errno ("权限不足", "目录不存在" ...).
std::string describe_errno(int error_number);

// "无法写入文件 {path}: {reason}"
std::string describe_write_failure(const std::string& path, int error_number);

// The text of any exception, never an internal library text for the user:
// WellError passes as is; anything else gets a Chinese wording.
std::string error_text(const std::exception& error);

}  // namespace well
