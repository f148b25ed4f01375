#pragma once
// One run per output folder: a run holds an advisory lock on a hidden lock
// file in the folder it writes for its whole length, and a second run in the
// same folder stops at once instead of tearing the first one's files.
#include <string>

namespace well {

inline constexpr const char* kFolderLockFile = ".well_structure.lock";

class FolderLock {
 public:
  // Takes the lock of `folder`. Throws WellError naming the folder when
  // another run holds it, or when the lock file cannot be made.
  explicit FolderLock(const std::string& folder = ".");
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace well
