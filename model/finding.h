#pragma once
// One finding of the document check, and the list the check's rules add to.
#include <string>
#include <vector>

namespace well {

enum class Severity { error, warning };

struct Finding {
  Severity severity = Severity::error;
  std::string path;     // "wellboreStructure.casingSections[2].bottomDepth_m"
  std::string name;     // the item's own name (a layer's name, a string's note), or ""
  std::string problem;  // what is wrong
  std::string fix;      // how to write it, or ""
};

// Where a group of rules puts what it finds.
class FindingList {
 public:
  explicit FindingList(std::vector<Finding>& findings) : findings_(findings) {}
  void error(const std::string& path, const std::string& name, const std::string& problem,
             const std::string& fix = "") {
    findings_.push_back({Severity::error, path, name, problem, fix});
  }
  void warning(const std::string& path, const std::string& name, const std::string& problem,
               const std::string& fix = "") {
    findings_.push_back({Severity::warning, path, name, problem, fix});
  }

 private:
  std::vector<Finding>& findings_;
};

}  // namespace well
