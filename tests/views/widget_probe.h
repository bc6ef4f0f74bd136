#pragma once
// Reaching into real widgets the way a person would: clicking, pressing
// keys, finding children, and reading what assistive technologies are told.

#include <gdkmm/frameclock.h>
#include <gtk/gtk.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/spin.h"

namespace vellora::testing {

// The widget's own click gesture for `button`, or null.
inline GtkGesture* clickGesture(Gtk::Widget& widget, guint button) {
  GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
  GtkGesture* found = nullptr;
  for (guint i = 0; i < g_list_model_get_n_items(controllers) && found == nullptr; ++i) {
    auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
    if (GTK_IS_GESTURE_CLICK(controller) &&
        gtk_gesture_single_get_button(GTK_GESTURE_SINGLE(controller)) == button) {
      found = GTK_GESTURE(controller);
    }
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  return found;
}

// A click, through the widget's own click gesture.
inline bool click(Gtk::Widget& widget, guint button = GDK_BUTTON_PRIMARY) {
  GtkGesture* gesture = clickGesture(widget, button);
  if (gesture == nullptr) return false;
  g_signal_emit_by_name(gesture, button == GDK_BUTTON_PRIMARY ? "released" : "pressed", 1, 4.0,
                        4.0);
  return true;
}

// A double click: the second press of two, through the widget's own gesture.
inline bool doubleClick(Gtk::Widget& widget) {
  GtkGesture* gesture = clickGesture(widget, GDK_BUTTON_PRIMARY);
  if (gesture == nullptr) return false;
  g_signal_emit_by_name(gesture, "pressed", 2, 4.0, 4.0);
  return true;
}

// The width of the widget's box, its border and padding included.
inline int outerWidth(Gtk::Widget& widget) {
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(widget.gobj(), widget.gobj(), &bounds)) return -1;
  return static_cast<int>(bounds.size.width + 0.5f);
}

// A button's click, as the pointer makes it (activating waits for a press
// animation first).
inline void clickButton(Gtk::Widget& button) { g_signal_emit_by_name(button.gobj(), "clicked"); }

// A key press, through the widget's own key controllers.
inline bool press(Gtk::Widget& widget, guint key, GdkModifierType mods = GdkModifierType(0)) {
  GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
  gboolean handled = FALSE;
  for (guint i = 0; i < g_list_model_get_n_items(controllers) && !handled; ++i) {
    auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
    if (GTK_IS_EVENT_CONTROLLER_KEY(controller)) {
      g_signal_emit_by_name(controller, "key-pressed", key, 0u, mods, &handled);
    }
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  return handled;
}

// The first popover menu among the widget's children, shown or not.
inline Gtk::PopoverMenu* childMenu(Gtk::Widget& widget) {
  for (auto* child = widget.get_first_child(); child != nullptr;
       child = child->get_next_sibling()) {
    if (auto* menu = dynamic_cast<Gtk::PopoverMenu*>(child)) return menu;
  }
  return nullptr;
}

// The first descendant (depth first) that carries a CSS class.
inline Gtk::Widget* findByClass(Gtk::Widget& root, const char* cssClass) {
  for (auto* child = root.get_first_child(); child != nullptr; child = child->get_next_sibling()) {
    if (child->has_css_class(cssClass)) return child;
    if (auto* found = findByClass(*child, cssClass)) return found;
  }
  return nullptr;
}

// Whether the keyboard focus of `window` is `widget` or inside it.
inline bool focusWithin(Gtk::Window& window, Gtk::Widget& widget) {
  for (auto* w = window.get_focus(); w != nullptr; w = w->get_parent()) {
    if (w == &widget) return true;
  }
  return false;
}

inline bool hasRole(Gtk::Widget& widget, GtkAccessibleRole role) {
  return gtk_test_accessible_has_role(GTK_ACCESSIBLE(widget.gobj()), role);
}

// Empty when the label is `expected`; otherwise what the toolkit says.
inline std::string labelMismatch(Gtk::Widget& widget, const char* expected) {
  char* problem = gtk_test_accessible_check_property(GTK_ACCESSIBLE(widget.gobj()),
                                                     GTK_ACCESSIBLE_PROPERTY_LABEL, expected);
  std::string text = problem ? problem : "";
  g_free(problem);
  return text;
}

// Visits every render node of one snapshot of `widget`, parents first.
inline void forEachDrawnNode(Gtk::Widget& widget,
                             const std::function<void(GskRenderNode*)>& visit) {
  auto* paintable = gtk_widget_paintable_new(widget.gobj());
  auto* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, snapshot, widget.get_width(), widget.get_height());
  GskRenderNode* root = gtk_snapshot_free_to_node(snapshot);
  auto walk = [&](auto& self, GskRenderNode* node) -> void {
    if (node == nullptr) return;
    visit(node);
    switch (gsk_render_node_get_node_type(node)) {
      case GSK_CONTAINER_NODE:
        for (guint i = 0; i < gsk_container_node_get_n_children(node); ++i)
          self(self, gsk_container_node_get_child(node, i));
        break;
      case GSK_OPACITY_NODE:
        self(self, gsk_opacity_node_get_child(node));
        break;
      case GSK_TRANSFORM_NODE:
        self(self, gsk_transform_node_get_child(node));
        break;
      case GSK_CLIP_NODE:
        self(self, gsk_clip_node_get_child(node));
        break;
      case GSK_ROUNDED_CLIP_NODE:
        self(self, gsk_rounded_clip_node_get_child(node));
        break;
      case GSK_DEBUG_NODE:
        self(self, gsk_debug_node_get_child(node));
        break;
      default:
        break;
    }
  };
  walk(walk, root);
  if (root != nullptr) gsk_render_node_unref(root);
  g_object_unref(paintable);
}

// The opacities `widget` draws with (its own and its children's, as the
// toolkit's style gives them).
inline std::vector<float> drawnOpacities(Gtk::Widget& widget) {
  std::vector<float> found;
  forEachDrawnNode(widget, [&](GskRenderNode* node) {
    if (gsk_render_node_get_node_type(node) == GSK_OPACITY_NODE)
      found.push_back(gsk_opacity_node_get_opacity(node));
  });
  return found;
}

// The colour of the first text `widget` draws, if it draws any.
inline std::optional<GdkRGBA> drawnTextColor(Gtk::Widget& widget) {
  std::optional<GdkRGBA> found;
  forEachDrawnNode(widget, [&](GskRenderNode* node) {
    if (!found && gsk_render_node_get_node_type(node) == GSK_TEXT_NODE)
      found = *gsk_text_node_get_color(node);
  });
  return found;
}

// Turns the desktop's animations on or off (the display tests run with them
// off, so most changes land at once).
inline void animations(bool on) {
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", on, nullptr);
}

// Animations on for as long as it lives: a fixture's first member, so they
// are on before its SetUp and off again after its TearDown.
struct AnimationsOn {
  AnimationsOn() { animations(true); }
  ~AnimationsOn() { animations(false); }
  AnimationsOn(const AnimationsOn&) = delete;
  AnimationsOn& operator=(const AnimationsOn&) = delete;
};

// Whether the window draws anything over a few frames' time, once a frame
// already asked for (the last step of an animation) has come: on a loaded
// machine it can arrive late.
inline bool drawsWhileIdle(Gtk::Window& window) {
  auto clock = window.get_frame_clock();
  auto quietFor = [&](std::chrono::milliseconds span) {
    const auto frame = clock->get_frame_counter();
    const auto until = std::chrono::steady_clock::now() + span;
    spinUntil([&] { return std::chrono::steady_clock::now() > until; }, std::chrono::seconds(1));
    return clock->get_frame_counter() == frame;
  };
  spinUntil([&] { return quietFor(std::chrono::milliseconds(100)); }, std::chrono::seconds(1));
  return !quietFor(std::chrono::milliseconds(300));
}

}  // namespace vellora::testing
