/*
 * Writes an output through a hidden temporary file that takes the final name in one rename.
 * OutputFile creates the file, gathers bytes in a buffer, and ends either in commit() or in
 * abandon(), which the destructor and failed writes use. Its temporary path stands in a
 * process-wide list from creation to rename or removal, under one mutex, so that an interrupt can
 * delete what is open. clear_output_name finds leftovers of earlier runs by the same name pattern
 * that temporary_name produces.
 */
#include "common/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <random>

#include "common/errors.h"

namespace well {
namespace {

// Large enough that a table or a band of the image goes out in few writes.
constexpr std::size_t kBufferBytes = std::size_t{1} << 20;
// is_leftover_temporary relies on this length and on the letters below; after a change to either,
// files left by earlier runs may no longer be recognised.
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The temporary files this process has open. Once an interrupt has removed
// them the lock stays taken, so no writer creates or renames another one
// before the process ends.
struct TemporaryFiles {
  std::mutex mutex;
  std::vector<std::string> paths;
};

TemporaryFiles& temporary_files() {
  static auto* files = new TemporaryFiles;  // never destroyed: the interrupt thread may outlive main
  return *files;
}

// "a/b" gives "a", "/b" gives "/", and a plain "b" gives ".".
std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Stays in the output's own folder, because rename cannot move a file to another file system.
// "out/a.png" gives a name such as "out/.a.png.Ab3xYz"; a plain name gets no "./" in front.
std::string temporary_name(const std::string& path, std::mt19937& random) {
  std::string suffix;
  std::uniform_int_distribution<std::size_t> pick(0, kSuffixLetters.size() - 1);
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixLetters[pick(random)];
  const std::string folder = folder_of(path);
  const std::string prefix = path.find('/') == std::string::npos ? std::string() : folder + "/";
  return prefix + "." + name_of(path) + "." + suffix;
}

// The caller must hold the mutex of temporary_files().
void forget(const std::string& temporary_path) {
  auto& paths = temporary_files().paths;
  std::erase(paths, temporary_path);
}

}  // namespace

std::string OutputFolder::file(std::string_view name) const {
  if (path.empty()) return std::string(name);
  return path.back() == '/' ? path + std::string(name) : path + "/" + std::string(name);
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  // A folder under the name would only fail the rename after all the work.
  struct stat status {};
  // lstat does not follow links, so a link to a folder passes here and is itself replaced by the
  // rename.
  if (::lstat(path_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    throw WellError(describe_write_failure(path_, EISDIR));
  }
  std::mt19937 random(std::random_device{}());
  TemporaryFiles& files = temporary_files();
  // Held across both open and push_back, so an interrupt cannot come between them and miss a file
  // that exists but is not yet listed.
  const std::lock_guard lock(files.mutex);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = temporary_name(path_, random);
    // O_EXCL refuses a name that is already there, a link included, so no existing file is reused.
    // The umask narrows the 0666.
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd_ >= 0) {
      temporary_path_ = std::move(candidate);
      files.paths.push_back(temporary_path_);
      buffer_.reserve(kBufferBytes);
      return;
    }
    // Only a name already taken is worth another random suffix; other errors would repeat.
    if (errno != EEXIST) break;
  }
  throw WellError(describe_write_failure(path_, errno != 0 ? errno : EIO));
}

OutputFile::~OutputFile() { abandon(); }

void OutputFile::write(std::string_view bytes) {
  if (fd_ < 0) throw WellError(describe_write_failure(path_, EBADF));
  // With 700,000 bytes waiting and 400,000 arriving, the sum passes 1,048,576, so the first go out
  // and the new ones wait. A piece of a full buffer's size or more skips this flush only when
  // nothing is waiting, so the assign below loses no bytes.
  if (buffer_.size() + bytes.size() > kBufferBytes) flush_buffer();
  if (bytes.size() >= kBufferBytes) {
    buffer_.assign(bytes);
    flush_buffer();
  } else {
    buffer_.append(bytes);
  }
}

void OutputFile::flush_buffer() {
  std::size_t written = 0;
  while (written < buffer_.size()) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped. A result
    // of 0 counts as an error, since it would otherwise loop forever.
    const ssize_t result = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
    if (result < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (result == 0) fail(EIO);
    written += static_cast<std::size_t>(result);
  }
  buffer_.clear();
}

void OutputFile::commit() {
  if (fd_ < 0) throw WellError(describe_write_failure(path_, EBADF));
  flush_buffer();
  const int fd = fd_;
  // Cleared before close, so that abandon(), reached through fail(), does not close the same
  // number a second time.
  fd_ = -1;
  if (::close(fd) != 0) fail(errno);
  TemporaryFiles& files = temporary_files();
  // Taken only after the last call to fail(), whose abandon() locks the same non-recursive mutex.
  // For that reason a failed rename cleans up here by itself.
  const std::lock_guard lock(files.mutex);
  if (std::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
    // Saved first, because unlink may change errno.
    const int error_number = errno;
    ::unlink(temporary_path_.c_str());
    forget(temporary_path_);
    temporary_path_.clear();
    throw WellError(describe_write_failure(path_, error_number));
  }
  forget(temporary_path_);
  temporary_path_.clear();
}

void OutputFile::fail(int error_number) {
  abandon();
  throw WellError(describe_write_failure(path_, error_number != 0 ? error_number : EIO));
}

// After a commit both the descriptor and the temporary path are cleared, so the destructor's call
// does nothing.
void OutputFile::abandon() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (temporary_path_.empty()) return;
  TemporaryFiles& files = temporary_files();
  const std::lock_guard lock(files.mutex);
  ::unlink(temporary_path_.c_str());
  forget(temporary_path_);
  temporary_path_.clear();
}

bool is_leftover_temporary(std::string_view entry_name, std::string_view output_name) {
  // The name plus two dots: for "a.png" the prefix is 7 long and a leftover has 13 characters.
  // Comparing the length first keeps the indexing below in range.
  const std::size_t prefix_length = output_name.size() + 2;
  if (entry_name.size() != prefix_length + kSuffixLength) return false;
  if (entry_name[0] != '.' || entry_name.substr(1, output_name.size()) != output_name ||
      entry_name[prefix_length - 1] != '.') {
    return false;
  }
  for (char c : entry_name.substr(prefix_length)) {
    if (kSuffixLetters.find(c) == std::string_view::npos) return false;
  }
  return true;
}

int clear_output_name(const std::string& path) {
  int error_number = 0;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && ::unlink(path.c_str()) != 0) {
    error_number = errno;
  }
  DIR* folder = ::opendir(folder_of(path).c_str());
  if (folder == nullptr) return error_number;
  const std::string name = name_of(path);
  // Collected first and removed after the loop, so the folder does not change while it is being
  // read.
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(folder)) {
    if (is_leftover_temporary(entry->d_name, name)) leftovers.emplace_back(entry->d_name);
  }
  // Failures here are ignored; the returned errno speaks only of the entry under the output's own
  // name.
  for (const auto& leftover : leftovers) ::unlinkat(::dirfd(folder), leftover.c_str(), 0);
  ::closedir(folder);
  return error_number;
}

void remove_open_temporary_files() noexcept {
  TemporaryFiles& files = temporary_files();
  // Any thread that later creates, commits or abandons a file blocks on this mutex, so the caller
  // must end the process without waiting for such threads.
  files.mutex.lock();  // kept: no writer may start or finish a file after this
  for (const auto& path : files.paths) ::unlink(path.c_str());
}

}  // namespace well
