#pragma once
// Outputs written whole or not at all. The bytes go to a hidden temporary
// file beside the final name (".{name}.XXXXXX"), and commit() renames it over
// the name once everything is written. A rename replaces whatever stood under
// the name (a file, a symbolic link, a FIFO, a device entry) without following
// it, so nothing is ever written where a link points, and a reader never sees
// a cut-off file under the output's name. A file dropped before commit(), or
// left by an interrupted run, is removed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace well {

// The folder a command writes its outputs into and reads its default inputs
// from, handed to every step instead of moving the process into it. An
// empty path is the working directory, where a file is named by its plain
// name.
struct OutputFolder {
  std::string path;

  // The path of a file of the folder: the plain name in the working
  // directory, "{folder}/{name}" otherwise.
  std::string file(std::string_view name) const;
};

class OutputFile {
 public:
  // Creates the temporary file. Throws WellError "无法写入文件 {path}: {reason}",
  // at once when a folder stands under the name.
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& path() const { return path_; }

  // Appends bytes; they reach the file in large writes. Throws WellError
  // "无法写入文件 {path}: {reason}" (a full disk, a file size limit), after
  // which the file is abandoned.
  void write(std::string_view bytes);
  void write(const void* data, std::size_t size) { write(std::string_view(static_cast<const char*>(data), size)); }

  // Writes what is buffered, closes the file and renames it to its name.
  // Throws as write() does; the temporary file is then removed.
  void commit();

 private:
  void flush_buffer();
  [[noreturn]] void fail(int error_number);
  void abandon() noexcept;

  std::string path_;
  std::string temporary_path_;
  int fd_ = -1;
  std::string buffer_;
};

// Whether a directory entry is a temporary file an interrupted run left for
// the output `output_name` (".{output_name}." and six letters or digits).
bool is_leftover_temporary(std::string_view entry_name, std::string_view output_name);

// Clears an output's name before a run: removes the entry whatever it is (a
// file, a symbolic link, a dangling link, a FIFO), never what a link points
// to, and every temporary file left for it in the same folder. A directory
// under the name stays (writing the output reports it). Never throws:
// returns 0, or the errno of an entry under the name that could not be
// removed (a folder closed to writing), for a caller that must not go on.
int clear_output_name(const std::string& path);

// Removes every temporary output file this process still has open; called
// when the run is interrupted. Safe to call from the interrupt thread.
void remove_open_temporary_files() noexcept;

}  // namespace well
