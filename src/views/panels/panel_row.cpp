/*
 * Builds a frameless button containing an icon and a left-aligned title cut short at its end. The
 * icon is hidden from assistive technologies, so the button is announced by its title alone.
 */
#include "views/panels/panel_row.h"
#include "views/accessible.h"

#include "presentation/shell_metrics.h"

namespace vellora {

PanelRow::PanelRow(Icon icon, const std::string& title)
    : content_(Gtk::Orientation::HORIZONTAL, shell::panelRowSpacing), title_(title) {
  add_css_class("panel-row");
  set_has_frame(false);
  icon_.set_from_icon_name(iconName(icon));
  icon_.set_size_request(16, -1);
  title_.set_xalign(0);
  title_.set_hexpand(true);
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  hideFromAssistiveTechnologies(icon_);
  content_.append(icon_);
  content_.append(title_);
  set_child(content_);
  setAccessibleLabel(*this, title);
}

}  // namespace vellora
