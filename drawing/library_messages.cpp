#include "drawing/library_messages.h"

#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string_view>

#include <glib.h>

#include "common/console.h"
#include "common/output_file.h"

namespace well {
namespace {

// The run's status when the drawing libraries cannot go on: it aborted.
constexpr int kAbortedStatus = 1;

std::string_view message_of(const GLogField* fields, gsize field_count) {
  for (gsize i = 0; i < field_count; ++i) {
    if (std::strcmp(fields[i].key, "MESSAGE") == 0 && fields[i].value != nullptr) {
      return fields[i].length < 0 ? std::string_view(static_cast<const char*>(fields[i].value))
                                  : std::string_view(static_cast<const char*>(fields[i].value),
                                                     static_cast<std::size_t>(fields[i].length));
    }
  }
  return {};
}

// GLib gives up where it could not have a thread (no memory for its
// stack, or no thread left to the user) or memory.
const char* ending_line(std::string_view message) {
  if (message.find("thread") != std::string_view::npos) return "❌ 无法启动绘图线程（内存或线程数不足），运行中止\n";
  return "❌ 内存不足，绘图库无法分配内存，运行中止\n";
}

GLogWriterOutput write_library_message(GLogLevelFlags level, const GLogField* fields, gsize field_count, gpointer) {
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL)) != 0) {
    // GLib aborts the process once this returns: end it cleanly first.
    remove_open_temporary_files();
    end_console_without_waiting(ending_line(message_of(fields, field_count)));
    ::_exit(kAbortedStatus);
  }
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

void route_library_messages() {
  static std::once_flag routed;
  std::call_once(routed, [] { g_log_set_writer_func(write_library_message, nullptr, nullptr); });
}

}  // namespace well
