#include "common/interrupts.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "common/output_file.h"

namespace well {
namespace {

sigset_t watched_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGHUP);
  return set;
}

sigset_t saved_mask;

[[noreturn]] void watch(sigset_t set) {
  int signal_number = 0;
  while (sigwait(&set, &signal_number) != 0) {
  }
  remove_open_temporary_files();
  // stdio is thread-safe: whatever the run printed before is flushed first,
  // then the one line; the console streams write through stdio.
  std::fflush(stdout);
  std::fputs("⚠️ 运行被中断\n", stdout);
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(128 + signal_number);
}

}  // namespace

void install_interrupt_handling() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    ::signal(SIGXFSZ, SIG_IGN);
    const sigset_t set = watched_signals();
    pthread_sigmask(SIG_BLOCK, &set, &saved_mask);
    std::thread(watch, set).detach();
  });
}

const sigset_t& original_signal_mask() { return saved_mask; }

}  // namespace well
