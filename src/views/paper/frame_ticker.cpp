/*
 * Wraps GTK's tick callback. start adds one only when none is held and the widget is mapped, and
 * stop removes it. The static trampoline forwards each frame to the stored function and clears the
 * id once that function returns false, so start can add a fresh callback later.
 */
#include "views/paper/frame_ticker.h"

#include <gtk/gtk.h>

namespace vellora {

FrameTicker::FrameTicker(Gtk::Widget& widget, std::function<bool()> tick)
    : widget_(widget), tick_(std::move(tick)) {}

FrameTicker::~FrameTicker() { stop(); }

void FrameTicker::start() {
  if (id_ != 0 || !widget_.get_mapped()) return;
  id_ = gtk_widget_add_tick_callback(widget_.gobj(), &FrameTicker::ticked, this, nullptr);
}

void FrameTicker::stop() {
  if (id_ != 0) gtk_widget_remove_tick_callback(widget_.gobj(), id_);
  id_ = 0;
}

gboolean FrameTicker::ticked(GtkWidget*, GdkFrameClock*, gpointer self) {
  auto& ticker = *static_cast<FrameTicker*>(self);
  if (ticker.tick_()) return G_SOURCE_CONTINUE;
  ticker.id_ = 0;
  return G_SOURCE_REMOVE;
}

}  // namespace vellora
