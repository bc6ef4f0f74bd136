#pragma once
// The real pointer of the test's X display (Xvfb), moved and pressed through
// the XTest extension, so gestures see true events with the server's times.

#include <gtkmm/window.h>

namespace vellora::testing {

class X11Pointer {
 public:
  // Whether the display is X with XTest; the other calls do nothing if not.
  explicit X11Pointer(Gtk::Widget& widget);
  [[nodiscard]] bool available() const { return display_ != nullptr; }

  // To (x, y) of `widget`, in its own coordinates.
  void moveTo(Gtk::Widget& widget, double x, double y);
  void press();
  void release();

 private:
  void* display_ = nullptr;  // Xlib's Display, kept out of this header
};

}  // namespace vellora::testing
