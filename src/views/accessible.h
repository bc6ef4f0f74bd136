#pragma once
// Short ways to tell assistive technologies about a widget.

#include <gtkmm/widget.h>

#include <functional>
#include <string>

namespace vellora {

void setAccessibleLabel(Gtk::Widget& widget, const std::string& label);
void setAccessibleDescription(Gtk::Widget& widget, const std::string& description);
void setAccessibleSelected(Gtk::Widget& widget, bool selected);
void setAccessibleExpanded(Gtk::Widget& widget, bool expanded);
// A picture that only decorates (an icon beside its text): assistive
// technologies skip it.
void hideFromAssistiveTechnologies(Gtk::Widget& widget);

}  // namespace vellora

namespace vellora {

// Sets a tooltip only when it differs: setting one asks the display server
// where the pointer is, a round trip each time.
void setTooltip(Gtk::Widget& widget, const std::string& text);

// A tooltip whose text is asked for only when it is about to show: for rows
// that are rebound as a list scrolls or filters.
void tooltipFrom(Gtk::Widget& widget, std::function<std::string()> text);
// What such a tooltip would say now (or the plain tooltip, if any).
std::string tooltipOf(Gtk::Widget& widget);

}  // namespace vellora
