/*
 * Saves a run's well name as a small JSON object and reads it back, giving no result for a file
 * whose object lacks a string name.
 */
#include "main/run_result.h"

#include "common/errors.h"
#include "common/input_file.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "common/text.h"

namespace well {
namespace {

constexpr const char* kWellNameKey = "wellName";
// A result is a few lines; anything larger under the name is not one.
constexpr std::uintmax_t kMaximumResultBytes = std::uintmax_t{64} << 10;

}  // namespace

void write_run_result(const RunResult& result, const std::string& path) {
  Json object = Json::object();
  // Serializing a string that is not valid UTF-8 makes the JSON library throw an exception that is
  // no WellError, which save_run_result would not catch, so stray bytes are escaped first.
  object[kWellNameKey] = escape_invalid_utf8(result.well_name);
  OutputFile file(path);
  file.write(object.dump(2) + "\n");
  file.commit();
}

void save_run_result(const RunResult& result, Console& console) {
  try {
    write_run_result(result);
  } catch (const WellError& error) {
    console << "⚠️ 无法保存运行结果: " << error.what() << '\n';
  }
}

std::optional<RunResult> read_run_result(const std::string& path) {
  try {
    const Json object = parse_json_text(read_input_file(path, kMaximumResultBytes));
    const auto name = object.find(kWellNameKey);
    if (!object.is_object() || name == object.end() || !name->is_string()) return std::nullopt;
    return RunResult{name->get<std::string>()};
  } catch (const WellError&) {
    return std::nullopt;
  }
}

}  // namespace well
