/*
 * Looks up a written file's size from the newest entry back, so rewrites win.
 */
#include "report/run_record.h"

namespace well {

std::optional<std::uintmax_t> RunRecord::written_size(const std::string& name) const {
  for (auto it = written.rbegin(); it != written.rend(); ++it) {
    if (it->name == name) return it->bytes;
  }
  return std::nullopt;
}

}  // namespace well
