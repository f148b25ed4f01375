#pragma once
// The folder a command writes into (-o): made when missing and checked; the
// command then hands it to every step that writes or reads there.
#include <string>

#include <optional>

#include "common/console.h"
#include "common/output_file.h"

namespace well {

// The path made absolute against the working directory, so that it still
// names the same file after the command has entered its output folder.
std::string absolute_path(const std::string& path);

// Creates `folder` with its parents where they are missing and checks that
// it is a folder the command can write in. Throws WellError
// "无法使用输出文件夹 {folder}: {reason}".
void prepare_output_folder(const std::string& folder);

// The folder of a command's -o, prepared; nothing, after "❌ {reason}" on
// standard error, when the command cannot use it. Without -o, the working
// directory.
std::optional<OutputFolder> output_folder_of(const std::optional<std::string>& output_dir, Console& console);
// A folder of its own inside a folder the command owns (a well's folder in
// a batch): a folder under the name is kept; anything else there (a link,
// to a folder or not, a file, a FIFO) is removed first, never what a link
// points to, and a folder made instead, so nothing is written outside.
// Throws WellError "无法使用输出文件夹 {folder}: {reason}".
void make_real_folder(const std::string& folder);

}  // namespace well
