/*
 * Drives the X server's real pointer through the XTest extension, on the display that a GTK widget
 * belongs to. The constructor keeps the Xlib display only when GDK runs on X11 and the server
 * offers XTest, and every other call returns early when it did not. moveTo maps widget coordinates
 * to the native window, adds the surface transform, and has the server translate the result to
 * root-window coordinates before it fakes the motion. press and release fake button 1 wherever the
 * pointer is, and each call flushes so the server gets the event at once.
 */
#include "views/x11_pointer.h"

// After gtkmm: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/x11/gdkx.h>

namespace vellora::testing {
namespace {

Display* xDisplay(void* display) { return static_cast<Display*>(display); }

}  // namespace

X11Pointer::X11Pointer(Gtk::Widget& widget) {
  GdkDisplay* display = widget.get_display()->gobj();
  if (!GDK_IS_X11_DISPLAY(display)) return;
  Display* x = gdk_x11_display_get_xdisplay(display);
  int event = 0, error = 0, major = 0, minor = 0;
  if (XTestQueryExtension(x, &event, &error, &major, &minor)) display_ = x;
}

void X11Pointer::moveTo(Gtk::Widget& widget, double x, double y) {
  if (!available()) return;
  auto* native = widget.get_native();
  graphene_point_t inside{static_cast<float>(x), static_cast<float>(y)}, onSurface;
  if (native == nullptr ||
      !gtk_widget_compute_point(widget.gobj(), GTK_WIDGET(native->gobj()), &inside, &onSurface)) {
    return;
  }
  double shadowX = 0, shadowY = 0;
  // The surface transform is the offset between the native widget's coordinates and its surface's,
  // so leaving it out would put the pointer off by that offset.
  gtk_native_get_surface_transform(native->gobj(), &shadowX, &shadowY);
  GdkSurface* surface = gtk_native_get_surface(native->gobj());
  int rootX = 0, rootY = 0;
  Window child = 0;
  XTranslateCoordinates(xDisplay(display_), gdk_x11_surface_get_xid(surface),
                        DefaultRootWindow(xDisplay(display_)),
                        static_cast<int>(onSurface.x + shadowX),
                        static_cast<int>(onSurface.y + shadowY), &rootX, &rootY, &child);
  // A screen number of -1 means the current screen, so the root coordinates just computed apply as
  // they are.
  XTestFakeMotionEvent(xDisplay(display_), -1, rootX, rootY, CurrentTime);
  XFlush(xDisplay(display_));
}

void X11Pointer::press() {
  if (!available()) return;
  XTestFakeButtonEvent(xDisplay(display_), 1, True, CurrentTime);
  XFlush(xDisplay(display_));
}

void X11Pointer::release() {
  if (!available()) return;
  XTestFakeButtonEvent(xDisplay(display_), 1, False, CurrentTime);
  XFlush(xDisplay(display_));
}

}  // namespace vellora::testing
