#pragma once
// How a command meets the surroundings a user's script or machine gives it.
// Called first in main, before any other thread starts and before anything
// is opened or printed.
#include <cstddef>

namespace well {

// - A standard descriptor that is closed (`>&-`) is opened on /dev/null,
//   so no file the run opens takes its number and receives the console.
// - SIGPIPE and SIGXFSZ are ignored: a closed pipe or a file size limit
//   reaches the writers as an ordinary write error, and the console simply
//   falls silent.
// - Threads take little address space: one memory arena for all threads
//   and 1 MiB stacks, so a small address-space limit (ulimit -v) leaves the
//   room to the drawing instead of to reservations nobody uses.
// A second call does nothing.
void prepare_process();

// Whether an address-space limit (ulimit -v) is set for the process.
bool address_space_limited();

// Whether `bytes` more of address space can be had now: libraries that do
// not survive running out (fontconfig, Pango) are entered only with room.
bool address_space_available(std::size_t bytes);

}  // namespace well
