/*
 * Blocks three stop signals and leaves them to a detached thread that waits for one, tidies up and
 * ends the process. The earlier mask is saved first, to be put back if that thread cannot start
 * and to be handed out later.
 */
#include "common/interrupts.h"

#include <pthread.h>
#include <unistd.h>

#include <cstddef>
#include <mutex>

#include "common/console.h"
#include "common/output_file.h"
#include "common/process_setup.h"

namespace well {
namespace {

// The watcher only removes files and writes one line.
constexpr std::size_t kWatcherStackBytes = std::size_t{256} << 10;

sigset_t watched_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

sigset_t saved_mask;

[[noreturn]] void* watch(void*) {
  const sigset_t set = watched_signals();
  int signal_number = 0;
  while (sigwait(&set, &signal_number) != 0) {
  }
  // Files go first, so their removal does not depend on the console. _exit then skips destructors
  // and exit handlers; SIGINT, number 2, gives status 130.
  remove_open_temporary_files();
  end_console_without_waiting("⚠️ 运行被中断\n");
  ::_exit(128 + signal_number);
}

bool start_watcher() {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, kWatcherStackBytes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, watch, nullptr) == 0;
  pthread_attr_destroy(&attributes);
  return started;
}

}  // namespace

void install_interrupt_handling() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    prepare_process();
    const sigset_t set = watched_signals();
    // Blocking comes before the thread is created, so a signal arriving in between stays pending
    // until sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &set, &saved_mask);
    // The watcher inherits the blocked signals, as sigwait needs.
    if (!start_watcher()) pthread_sigmask(SIG_SETMASK, &saved_mask, nullptr);
  });
}

const sigset_t& original_signal_mask() { return saved_mask; }

}  // namespace well
