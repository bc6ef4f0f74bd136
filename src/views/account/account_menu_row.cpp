#include "views/account/account_menu_row.h"

#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>

#include "presentation/shell_metrics.h"
#include "views/accessible.h"
#include "views/widget_class.h"

namespace vellora {

AccountMenuRow::AccountMenuRow(Icon icon, const std::string& title,
                               const std::optional<std::string>& hint, bool disclosure)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, shell::panelRowSpacing), title_(title) {
  add_css_class("account-row");
  gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                 title.c_str(), -1);
  icon_.set_from_icon_name(iconName(icon));
  icon_.set_size_request(16, -1);
  hideFromAssistiveTechnologies(icon_);
  hideFromAssistiveTechnologies(chevron_);
  title_.set_xalign(0);
  title_.set_hexpand(true);
  title_.set_margin_end(8);
  append(icon_);
  append(title_);
  if (hint) {
    hint_.set_text(*hint);
    hint_.add_css_class("row-hint");
    append(hint_);
  }
  if (disclosure) {
    chevron_.set_from_icon_name(iconName(Icon::chevronRight));
    chevron_.add_css_class("row-disclosure");
    append(chevron_);
  }
  auto click = Gtk::GestureClick::create();
  click->set_button(GDK_BUTTON_PRIMARY);
  click->signal_released().connect([this](int, double, double) {
    if (onClick) onClick();
  });
  add_controller(click);
  auto motion = Gtk::EventControllerMotion::create();
  motion->signal_enter().connect([this](double, double) {
    if (onHover) onHover(true);
  });
  motion->signal_leave().connect([this] {
    if (onHover) onHover(false);
  });
  add_controller(motion);
}

void AccountMenuRow::setLit(bool lit) {
  if (lit) {
    add_css_class("lit");
  } else {
    remove_css_class("lit");
  }
}

}  // namespace vellora
