#pragma once
// Reaching into real widgets the way a person would: clicking, pressing
// keys, finding children, and reading what assistive technologies are told.

#include <gtk/gtk.h>
#include <gtkmm/widget.h>
#include <gtkmm/window.h>

#include <optional>
#include <string>

namespace vellora::testing {

// A primary-button click, through the widget's own click gesture.
inline bool click(Gtk::Widget& widget, guint button = GDK_BUTTON_PRIMARY) {
  GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
  bool clicked = false;
  for (guint i = 0; i < g_list_model_get_n_items(controllers) && !clicked; ++i) {
    auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
    if (GTK_IS_GESTURE_CLICK(controller) &&
        gtk_gesture_single_get_button(GTK_GESTURE_SINGLE(controller)) == button) {
      g_signal_emit_by_name(controller, button == GDK_BUTTON_PRIMARY ? "released" : "pressed", 1,
                            4.0, 4.0);
      clicked = true;
    }
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  return clicked;
}

// A key press, through the widget's own key controller.
inline bool press(Gtk::Widget& widget, guint key) {
  GListModel* controllers = gtk_widget_observe_controllers(widget.gobj());
  gboolean handled = FALSE;
  for (guint i = 0; i < g_list_model_get_n_items(controllers) && !handled; ++i) {
    auto* controller = static_cast<GtkEventController*>(g_list_model_get_item(controllers, i));
    if (GTK_IS_EVENT_CONTROLLER_KEY(controller)) {
      g_signal_emit_by_name(controller, "key-pressed", key, 0u, GdkModifierType(0), &handled);
    }
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  return handled;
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

}  // namespace vellora::testing
