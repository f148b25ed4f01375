#pragma once
// How a command ends when it is stopped from outside. SIGINT, SIGTERM and
// SIGHUP are taken by a thread of their own: it removes the run's temporary
// output files, prints "⚠️ 运行被中断" if that can be done without waiting
// for the console's reader, and ends the process at once with status
// 128 + the signal number, so an interrupted run leaves no cut-off file
// under an output's name and never hangs on a blocked pipe.
#include <signal.h>

namespace well {

// Installs this for the whole process (prepare_process included). Call it
// first in main, before any other thread starts: the signals are blocked in
// every thread but the watcher. Without a thread to spare the signals keep
// their default action, ending the run as kill -9 does (the next run
// removes its temporary files). A second call does nothing.
void install_interrupt_handling();

// The signal mask the process had before, for child processes it starts.
const sigset_t& original_signal_mask();

}  // namespace well
