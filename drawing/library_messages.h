#pragma once
// What the drawing libraries (GLib, Pango) would say on the console in their
// own words. Their warnings are dropped: a failure they warn about reaches
// the run as the step's own error in Chinese (a font that could not be
// made, see TextLayout). An error GLib cannot go on from (an allocation or
// a thread it could not have, after which it would abort the process) ends
// the run at once instead: its temporary output files are removed, one line
// "❌ …，运行中止" is printed and the status is 1, never a crash.
namespace well {

// Takes the libraries' messages for the whole process. Call it before the
// first text is laid out (load_font_configuration does). A second call
// does nothing.
void route_library_messages();

}  // namespace well
