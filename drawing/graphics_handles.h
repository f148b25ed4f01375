#pragma once
// Owning handles for the Cairo, Pango and GLib objects the drawing layer
// keeps, and a scope for changes to a Cairo context's state, so every early
// return and exception releases or undoes them.
#include <memory>

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

namespace well {

struct CairoContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoFontOptionsRelease {
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
struct GObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct FontDescriptionRelease {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};

using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoFontOptions = std::unique_ptr<cairo_font_options_t, CairoFontOptionsRelease>;
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;
template <class T>
using GObjectHandle = std::unique_ptr<T, GObjectRelease>;

// Why painting stopped, as a save failure says it: Cairo's one failure a
// user can act on is running out of memory.
inline const char* painting_failure(cairo_status_t status) {
  return status == CAIRO_STATUS_NO_MEMORY ? "内存不足，无法绘图" : "绘图失败";
}

// Saves the context's state (source, transform, clip, line settings) and
// restores it when the scope ends.
class CairoStateGuard {
 public:
  explicit CairoStateGuard(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~CairoStateGuard() { cairo_restore(cr_); }
  CairoStateGuard(const CairoStateGuard&) = delete;
  CairoStateGuard& operator=(const CairoStateGuard&) = delete;

 private:
  cairo_t* cr_;
};

}  // namespace well
