#pragma once
// Small pieces of input handling that several views share.

#include <gtkmm/widget.h>

#include <functional>

namespace vellora {

// A right click on `widget` calls `menuAt` with where it was, in the
// widget's coordinates.
void onSecondaryClick(Gtk::Widget& widget, std::function<void(double x, double y)> menuAt);

// The Menu key or Shift+F10 on `widget` (or what has focus inside it) calls
// `open`, as a right click would.
void onMenuKey(Gtk::Widget& widget, std::function<void()> open);

// Return, the keypad's Enter or ISO Enter.
bool isEnterKey(guint key);

}  // namespace vellora
