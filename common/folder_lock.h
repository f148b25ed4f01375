#pragma once
// One run per output folder: a run holds an advisory lock on a hidden lock
// file in the folder it writes for its whole length, and a second run in the
// same folder stops at once instead of tearing the first one's files.
#include <optional>
#include <string>

#include "common/console.h"
#include "common/output_file.h"

namespace well {

inline constexpr const char* kFolderLockFile = ".well_structure.lock";

class FolderLock {
 public:
  // Takes the lock of `folder`. Throws WellError naming the folder by its
  // full path when another run holds it, or when
  // the lock file cannot be made. In a folder this process cannot write to
  // and without a lock file, nothing is locked: the run can change nothing.
  explicit FolderLock(const std::string& folder = ".");
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// The output folder's lock for a command's whole run; nothing, after
// printing "❌ {why}", when another run holds it or it cannot be made. Taken
// before the command touches any file.
std::optional<FolderLock> lock_output_folder(const OutputFolder& folder, Console& console);

}  // namespace well
