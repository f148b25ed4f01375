#pragma once
// The folder a command writes into (-o): made when missing, checked, and
// entered, so every output keeps its plain name and lands there.
#include <string>

#include "common/console.h"

namespace well {

// The path made absolute against the working directory, so that it still
// names the same file after the command has entered its output folder.
std::string absolute_path(const std::string& path);

// Creates `folder` with its parents where they are missing and checks that
// it is a folder the command can write in. Throws WellError
// "无法使用输出文件夹 {folder}: {reason}".
void prepare_output_folder(const std::string& folder);

// A folder of its own inside a folder the command owns (a well's folder in
// a batch): a folder under the name is kept; anything else there (a link,
// to a folder or not, a file, a FIFO) is removed first, never what a link
// points to, and a folder made instead, so nothing is written outside.
// Throws WellError "无法使用输出文件夹 {folder}: {reason}".
void make_real_folder(const std::string& folder);

// prepare_output_folder, then makes it the working directory.
void enter_output_folder(const std::string& folder);

// enter_output_folder for a command's -o: a folder it cannot use is said as
// "❌ {reason}" on standard error. Returns whether the command may go on.
bool enter_output_folder(const std::string& folder, Console& console);

}  // namespace well
