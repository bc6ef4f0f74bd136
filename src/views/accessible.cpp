/*
 * Thin wrappers over GTK's accessible property and state calls, plus tooltips that are either set
 * directly or computed on demand from a function stored on the widget. tooltipOf reads whichever
 * of the two is present.
 */
#include "views/accessible.h"

#include <gtk/gtk.h>
#include <gtkmm/tooltip.h>

namespace vellora {

void setAccessibleLabel(Gtk::Widget& widget, const std::string& label) {
  // The trailing −1 ends GTK's variadic property list.
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 label.c_str(), -1);
}

void setAccessibleDescription(Gtk::Widget& widget, const std::string& description) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                 description.c_str(), -1);
}

void setAccessibleSelected(Gtk::Widget& widget, bool selected) {
  gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_SELECTED,
                              selected ? TRUE : FALSE, -1);
}

void setAccessibleExpanded(Gtk::Widget& widget, bool expanded) {
  gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_EXPANDED,
                              expanded ? TRUE : FALSE, -1);
}

void hideFromAssistiveTechnologies(Gtk::Widget& widget) {
  gtk_accessible_update_state(GTK_ACCESSIBLE(widget.gobj()), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
}

}  // namespace vellora

namespace vellora {

void setTooltip(Gtk::Widget& widget, const std::string& text) {
  // The comparison is on raw bytes, so an equal string causes no GTK call at all.
  if (widget.get_tooltip_text().raw() == text) return;
  // No text, no tooltip (rather than an empty one).
  gtk_widget_set_tooltip_text(widget.gobj(), text.empty() ? nullptr : text.c_str());
}

namespace {

constexpr const char* tooltipKey = "vellora-tooltip";
using TooltipText = std::function<std::string()>;

}  // namespace

void tooltipFrom(Gtk::Widget& widget, std::function<std::string()> text) {
  // The function lives on the GObject under tooltipKey; GLib runs the deleter when the widget is
  // finalized or when the key is set again, so the old function is freed.
  g_object_set_data_full(G_OBJECT(widget.gobj()), tooltipKey, new TooltipText(std::move(text)),
                         [](gpointer data) { delete static_cast<TooltipText*>(data); });
  widget.set_has_tooltip(true);
  widget.signal_query_tooltip().connect(
      [&widget](int, int, bool, const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
        const auto shown = tooltipOf(widget);
        // Returning false from the handler shows no tooltip, so an empty text hides it instead of
        // showing an empty box.
        if (shown.empty()) return false;
        tooltip->set_text(shown);  // plain text, never markup
        return true;
      },
      false);
}

std::string tooltipOf(Gtk::Widget& widget) {
  if (auto* text =
          static_cast<TooltipText*>(g_object_get_data(G_OBJECT(widget.gobj()), tooltipKey))) {
    // A stored function takes precedence over any plain tooltip text.
    return (*text)();
  }
  return widget.get_tooltip_text().raw();
}

}  // namespace vellora
