/*
 * Turns a run's result into a small JSON object and back, with the same key constants on both
 * sides so the two cannot drift apart. The write is committed only after the whole text has been
 * handed over, and the read accepts a file only if it is an object with a text well name.
 */
#include "run/run_result.h"

#include "common/errors.h"
#include "common/input_file.h"
#include "common/json_document.h"
#include "common/output_file.h"
#include "common/text.h"

namespace well {
namespace {

constexpr const char* kWellNameKey = "wellName";
constexpr const char* kErrorsKey = "errors";
constexpr const char* kWarningsKey = "warnings";
constexpr const char* kReasonKey = "reason";
constexpr const char* kCompletedKey = "completed";
// A result is a few lines; anything larger under the name is not one.
constexpr std::uintmax_t kMaximumResultBytes = std::uintmax_t{64} << 10;

}  // namespace

void write_run_result(const RunResult& result, const std::string& path) {
  Json object = Json::object();
  // By default the JSON library's dump() throws on text that is not valid UTF-8, so both free
  // texts are escaped before they go in.
  object[kWellNameKey] = escape_invalid_utf8(result.well_name);
  object[kErrorsKey] = result.errors;
  object[kWarningsKey] = result.warnings;
  object[kReasonKey] = escape_invalid_utf8(result.reason);
  object[kCompletedKey] = result.completed;
  OutputFile file(path);
  file.write(object.dump(2) + "\n");
  file.commit();
}

void save_run_result(const RunResult& result, const std::string& path, Console& console) {
  try {
    write_run_result(result, path);
  } catch (const WellError& error) {
    console << "⚠️ 无法保存运行结果: " << error.what() << '\n';
  }
}

std::optional<RunResult> read_run_result(const std::string& path) {
  try {
    const Json object = parse_json_text(read_input_file(path, kMaximumResultBytes));
    // find() on a value that is not an object returns end(), so this lookup may stand before the
    // is_object test.
    const auto name = object.find(kWellNameKey);
    if (!object.is_object() || name == object.end() || !name->is_string()) return std::nullopt;
    RunResult result;
    result.well_name = name->get<std::string>();
    // Counts and reason may be missing from a result written before them.
    if (const auto it = object.find(kErrorsKey); it != object.end() && it->is_number_integer()) result.errors = *it;
    // A missing count, or one such as 2.0 or "2", is not an integer here and leaves the default 0.
    if (const auto it = object.find(kWarningsKey); it != object.end() && it->is_number_integer()) {
      result.warnings = *it;
    }
    if (const auto it = object.find(kReasonKey); it != object.end() && it->is_string()) result.reason = *it;
    if (const auto it = object.find(kCompletedKey); it != object.end() && it->is_boolean()) result.completed = *it;
    return result;
  } catch (const WellError&) {
    return std::nullopt;
  }
}

}  // namespace well
