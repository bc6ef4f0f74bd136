/*
 * Captures a window on an X display by reading the root window's pixels over the window's
 * rectangle, so anything drawn above the window, popovers included, is in the picture. The
 * rectangle comes from the window's origin translated to root coordinates, moved past the shadow
 * margin, with its size clamped to the window's own width and height. The pixels are copied one by
 * one into a Cairo RGB24 image, which is written as a PNG.
 */
#include "x11_capture.h"

#include <gtkmm/window.h>

// After gtkmm: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <gdk/x11/gdkx.h>

#include <algorithm>
#include <memory>

namespace vellora::screenshots {

bool onX11(Gtk::Window& window) { return GDK_IS_X11_DISPLAY(window.get_display()->gobj()); }

std::string captureWindow(Gtk::Window& window, const std::filesystem::path& png) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window.gobj()));
  if (surface == nullptr || !GDK_IS_X11_SURFACE(surface))
    return "the window is not on an X display";
  Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  const Window xid = gdk_x11_surface_get_xid(surface);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, xid, &attributes)) return "the window has no attributes";
  int x = 0, y = 0;
  Window child = 0;
  const Window root = DefaultRootWindow(display);
  XTranslateCoordinates(display, xid, root, 0, 0, &x, &y, &child);
  // Under a compositor the surface has room for the window's shadow: only
  // the window itself is wanted.
  double shadowX = 0, shadowY = 0;
  gtk_native_get_surface_transform(GTK_NATIVE(window.gobj()), &shadowX, &shadowY);
  // With the surface at 100,50 on the root window and a shadow margin of 20,20, the read starts at
  // 120,70.
  x += static_cast<int>(shadowX);
  y += static_cast<int>(shadowY);
  // The X attributes give the whole surface, shadow room included; clamping to the window's size
  // drops that room on the right and at the bottom.
  attributes.width = std::min(attributes.width, window.get_width());
  attributes.height = std::min(attributes.height, window.get_height());
  // Read from the root window, so popovers above the window are in the picture.
  auto destroy = [](XImage* image) { XDestroyImage(image); };
  std::unique_ptr<XImage, decltype(destroy)> image(
      XGetImage(display, root, x, y, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap),
      destroy);
  if (!image) return "the screen could not be read";
  const int width = attributes.width, height = attributes.height;
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  auto* pixels = cairo_image_surface_get_data(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  for (int row = 0; row < height; ++row) {
    auto* line = reinterpret_cast<uint32_t*>(pixels + row * stride);
    for (int column = 0; column < width; ++column) {
      // The mask keeps only the low 24 bits, which are the bits the RGB24 format uses.
      line[column] = static_cast<uint32_t>(XGetPixel(image.get(), column, row)) & 0xFFFFFF;
    }
  }
  // Cairo must be told that its data was written directly before it is read for the PNG.
  cairo_surface_mark_dirty(picture);
  const auto status = cairo_surface_write_to_png(picture, png.c_str());
  cairo_surface_destroy(picture);
  return status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status);
}

}  // namespace vellora::screenshots
