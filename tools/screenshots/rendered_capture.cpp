/*
 * Builds a picture of a window without reading the screen. The window and each of its mapped
 * popovers are snapshotted into one render node, which the window's own renderer turns into a
 * texture saved as PNG. findPopovers walks the widget tree so that both renderWindow and
 * keepPopoversWithoutGrabs reach popovers however deeply they are nested. The window must be
 * realized before renderWindow is called.
 */
#include "rendered_capture.h"

#include <gtk/gtk.h>
#include <gtkmm/popover.h>
#include <gtkmm/window.h>

#include <functional>

namespace vellora::screenshots {
namespace {

// The popovers anywhere below `widget`.
void findPopovers(GtkWidget* widget, std::vector<GtkWidget*>& found) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
       child = gtk_widget_get_next_sibling(child)) {
    // The search goes on into a popover's own children, so a popover opened from inside another is
    // found too.
    if (GTK_IS_POPOVER(child)) found.push_back(child);
    findPopovers(child, found);
  }
}

// Draws `widget` (a window or a popover) with its surface's top left corner at
// (x, y) of the picture.
void drawNative(GtkSnapshot* snapshot, GtkWidget* widget, float x, float y) {
  double shadowX = 0, shadowY = 0;
  // The surface transform is the offset from the surface's corner to the widget's, such as room
  // kept for a shadow; adding it puts the widget where it sits on its surface.
  gtk_native_get_surface_transform(GTK_NATIVE(widget), &shadowX, &shadowY);
  GdkPaintable* paintable = gtk_widget_paintable_new(widget);
  gtk_snapshot_save(snapshot);
  const graphene_point_t at{x + static_cast<float>(shadowX), y + static_cast<float>(shadowY)};
  gtk_snapshot_translate(snapshot, &at);
  gdk_paintable_snapshot(paintable, snapshot, gtk_widget_get_width(widget),
                         gtk_widget_get_height(widget));
  gtk_snapshot_restore(snapshot);
  g_object_unref(paintable);
}

}  // namespace

std::string renderWindow(Gtk::Window& window, const std::filesystem::path& png) {
  GtkWidget* root = GTK_WIDGET(window.gobj());
  GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(root));
  // Without a renderer there is nothing to turn the node into pixels, so an unrealized window
  // stops here.
  if (renderer == nullptr) return "the window is not realized";
  const int width = gtk_widget_get_width(root), height = gtk_widget_get_height(root);
  double shadowX = 0, shadowY = 0;
  gtk_native_get_surface_transform(GTK_NATIVE(root), &shadowX, &shadowY);

  GtkSnapshot* snapshot = gtk_snapshot_new();
  // The picture is the window's own rectangle, without the room for its shadow.
  const graphene_point_t origin{static_cast<float>(-shadowX), static_cast<float>(-shadowY)};
  // With a shadow margin of 12 by 12, the window is shifted to -12,-12 here and drawNative adds 12
  // back, so its content starts at 0,0.
  gtk_snapshot_translate(snapshot, &origin);
  drawNative(snapshot, root, 0, 0);
  std::vector<GtkWidget*> popovers;
  findPopovers(root, popovers);
  for (GtkWidget* popover : popovers) {
    if (!gtk_widget_get_mapped(popover)) continue;
    GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(popover));
    // Only a popup surface has a position relative to its parent, which the call below needs.
    if (surface == nullptr || !GDK_IS_POPUP(surface)) continue;
    // Popups are placed relative to their parent surface: the window's here.
    drawNative(snapshot, popover, static_cast<float>(gdk_popup_get_position_x(GDK_POPUP(surface))),
               static_cast<float>(gdk_popup_get_position_y(GDK_POPUP(surface))));
  }
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  if (node == nullptr) return "the window drew nothing";
  // A viewport of the window's width and height crops anything drawn past it, such as part of a
  // popover hanging outside the window.
  const graphene_rect_t viewport{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &viewport);
  gsk_render_node_unref(node);
  const bool saved = gdk_texture_save_to_png(texture, png.c_str());
  g_object_unref(texture);
  return saved ? "" : "the picture could not be written";
}

void keepPopoversWithoutGrabs(Gtk::Window& window) {
  std::vector<GtkWidget*> popovers;
  findPopovers(GTK_WIDGET(window.gobj()), popovers);
  for (GtkWidget* popover : popovers) gtk_popover_set_autohide(GTK_POPOVER(popover), FALSE);
}

}  // namespace vellora::screenshots
