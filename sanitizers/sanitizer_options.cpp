// Sanitizer settings compiled into every executable of a sanitized or fuzzing
// build. The tests start the two commands as child processes, so the settings
// travel with the executables instead of depending on the caller's
// environment; ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override
// them. Any report ends the process at once with exit status 86, which no
// command of the system returns by itself, so no report can pass unnoticed as
// an ordinary failed run.

#ifndef WELL_LSAN_SUPPRESSIONS
#error "WELL_LSAN_SUPPRESSIONS must name the leak suppressions file"
#endif

#define WELL_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used))

WELL_SANITIZER_HOOK const char* __asan_default_options() {
  return "halt_on_error=1:exitcode=86:detect_leaks=1:strict_string_checks=1:"
         "check_initialization_order=1:detect_stack_use_after_return=1";
}

WELL_SANITIZER_HOOK const char* __ubsan_default_options() {
  return "halt_on_error=1:exitcode=86:print_stacktrace=1";
}

WELL_SANITIZER_HOOK const char* __lsan_default_options() {
  // The suppressions are documented in their file; a run that used one stays
  // quiet about it, as the tests read the commands' standard error.
  return "exitcode=86:print_suppressions=0:suppressions=" WELL_LSAN_SUPPRESSIONS;
}
