#pragma once
// Short ways to tell assistive technologies about a widget.

#include <gtkmm/widget.h>

#include <string>

namespace vellora {

void setAccessibleLabel(Gtk::Widget& widget, const std::string& label);
void setAccessibleDescription(Gtk::Widget& widget, const std::string& description);
void setAccessibleSelected(Gtk::Widget& widget, bool selected);
void setAccessibleExpanded(Gtk::Widget& widget, bool expanded);

}  // namespace vellora
