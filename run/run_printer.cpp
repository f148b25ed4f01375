/*
 * Prints the progress of a run and keeps the step outcomes. Both step() and failed_as_said() put
 * their text into the run record through the same message function, so a failure reads alike there
 * whether or not the console line was printed here.
 */
#include "run/run_printer.h"

#include "run/messages.h"

namespace well {
namespace {

namespace msg = pipeline_messages;

const std::string kEqualsRule(70, '=');
const std::string kDashRule(70, '-');

void print_block(Console& console, const std::string& rule, const std::string& title, bool new_paragraph) {
  if (new_paragraph) console << '\n';
  console << rule << '\n' << title << '\n' << rule << '\n';
}

}  // namespace

void RunPrinter::stage_banner(const std::string& title, bool new_paragraph) {
  print_block(console_, kEqualsRule, title, new_paragraph);
}

void RunPrinter::step_banner(const std::string& title) { print_block(console_, kDashRule, title, true); }

void RunPrinter::step(const std::string& step, bool success, const std::string& message) {
  const std::string text = msg::step_outcome(step, message);
  if (success) {
    record_.add_success(text);
    console_ << msg::succeeded(text) << '\n';
  } else {
    record_.add_error(text);
    console_ << msg::failed(text) << '\n';
  }
}

void RunPrinter::failed_as_said(const std::string& step, const std::string& message) {
  record_.add_error(msg::step_outcome(step, message));
}

void RunPrinter::warning(const std::string& message) { console_ << msg::warning(message) << '\n'; }

void RunPrinter::closing_list(const std::vector<ListedFile>& files) {
  // A named guard lasts until the function returns and so spans the heading and the file lines; an
  // unnamed temporary would end before the first of them.
  const ShownWhenQuiet shown(console_);
  console_ << '\n' << msg::kFilesWritten << '\n';
  for (const ListedFile& file : files) console_ << msg::listed_file(file.name, file.content) << '\n';
}

}  // namespace well
