#pragma once
// The time of the frame a widget is drawing, as the core's monotonic time
// (the frame clock and the steady clock both count from boot).

#include <gtkmm/widget.h>

#include "core/loop.h"

namespace vellora {

MonoTime frameTime(const Gtk::Widget& widget);
// Whether the desktop lets things move (off: values jump, nothing sweeps).
bool animationsOn(const Gtk::Widget& widget);

}  // namespace vellora
