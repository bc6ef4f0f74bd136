/*
 * Reads the frame clock's time, or GLib's monotonic clock when the widget has no clock yet, and
 * asks libadwaita whether animations are enabled.
 */
#include "views/paper/frame_time.h"

#include <adwaita.h>
#include <gdkmm/frameclock.h>

#include <chrono>

namespace vellora {

MonoTime frameTime(const Gtk::Widget& widget) {
  auto clock = widget.get_frame_clock();
  const gint64 micros = clock ? clock->get_frame_time() : g_get_monotonic_time();
  return MonoTime(std::chrono::microseconds(micros));
}

bool animationsOn(const Gtk::Widget& widget) {
  return adw_get_enable_animations(const_cast<GtkWidget*>(widget.gobj())) != FALSE;
}

}  // namespace vellora
