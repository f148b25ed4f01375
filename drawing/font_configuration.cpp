/*
 * Loads fontconfig with standard error captured, and treats a failed load, an empty system font
 * set or any captured text as a broken configuration. If an environment variable named that
 * configuration, both variables are removed and fontconfig is loaded again. The warning goes to
 * the console last, once standard error is back in place.
 */
#include "drawing/font_configuration.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <fontconfig/fontconfig.h>

#include "drawing/library_messages.h"

namespace well {
namespace {

constexpr const char* kFileVariable = "FONTCONFIG_FILE";
constexpr const char* kPathVariable = "FONTCONFIG_PATH";

bool is_set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// What `body` writes on standard error, kept off it: the descriptor points
// at an anonymous memory file meanwhile. Without one, the text goes through.
std::string standard_error_of(const std::function<void()>& body) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int capture = ::memfd_create("font-messages", MFD_CLOEXEC);
  // The body still runs here, but the empty result leaves the caller to judge by `usable` alone.
  if (saved < 0 || capture < 0 || ::dup2(capture, STDERR_FILENO) < 0) {
    if (saved >= 0) ::close(saved);
    if (capture >= 0) ::close(capture);
    body();
    return {};
  }
  body();
  // Text still buffered must reach the memory file before the descriptor is switched back.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  char buffer[4096];
  off_t offset = 0;
  // Explicit offsets start at 0, because the writes left the file position at the end.
  for (ssize_t got; (got = ::pread(capture, buffer, sizeof buffer, offset)) > 0; offset += got) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(capture);
  return text;
}

bool has_fonts() {
  const FcFontSet* fonts = FcConfigGetFonts(nullptr, FcSetSystem);
  return fonts != nullptr && fonts->nfont > 0;
}

// The configuration as the user named it.
std::string configuration_name() {
  if (is_set(kFileVariable)) return std::getenv(kFileVariable);
  if (is_set(kPathVariable)) return std::getenv(kPathVariable);
  return "系统默认配置";
}

}  // namespace

void load_font_configuration(Console& console) {
  route_library_messages();
  bool usable = false;
  const std::string complaints = standard_error_of([&usable] { usable = FcInit() == FcTrue && has_fonts(); });
  if (usable && complaints.empty()) return;
  // Copied before the variables are unset; afterwards the name would always be the system
  // default's.
  const std::string name = configuration_name();
  if (is_set(kFileVariable) || is_set(kPathVariable)) {
    ::unsetenv(kFileVariable);
    ::unsetenv(kPathVariable);
    standard_error_of([] { FcInitReinitialize(); });
  }
  console << "⚠️ 字体配置无法加载（" << name << "），使用默认字体设置\n";
}

}  // namespace well
