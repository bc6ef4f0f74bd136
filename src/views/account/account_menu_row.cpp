/*
 * Lays out an account menu row: an icon, then a title that takes the spare width, then a hint and
 * a chevron, each appended only when asked for. A motion controller gives the row focus when the
 * pointer enters; on leaving, it calls onPointerLeft only if the row still has focus. A
 * "row.activate" action runs the row's activation.
 */
#include "views/account/account_menu_row.h"

#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollermotion.h>

#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {

AccountMenuRow::AccountMenuRow(Icon icon, const std::string& title,
                               const std::optional<std::string>& hint, bool disclosure)
    : content_(Gtk::Orientation::HORIZONTAL, shell::panelRowSpacing), title_(title) {
  add_css_class("account-row");
  setAccessibleLabel(*this, title);
  icon_.set_from_icon_name(iconName(icon));
  // A fixed 16-pixel icon width keeps the titles lined up across rows, whatever each icon's drawn
  // width.
  icon_.set_size_request(16, -1);
  hideFromAssistiveTechnologies(icon_);
  hideFromAssistiveTechnologies(chevron_);
  title_.set_xalign(0);
  title_.set_hexpand(true);
  title_.set_margin_end(8);
  content_.append(icon_);
  content_.append(title_);
  if (hint) {
    hint_.set_text(*hint);
    hint_.add_css_class("row-hint");
    content_.append(hint_);
  }
  if (disclosure) {
    chevron_.set_from_icon_name(iconName(Icon::chevronRight));
    chevron_.add_css_class("row-disclosure");
    content_.append(chevron_);
  }
  set_child(content_);
  auto motion = Gtk::EventControllerMotion::create();
  motion->signal_enter().connect([this](double, double) { grab_focus(); });
  motion->signal_leave().connect([this] {
    // If the arrows have already moved focus elsewhere, leaving does nothing, so the pointer never
    // takes the light from another row.
    if (has_focus() && onPointerLeft) onPointerLeft();
  });
  add_controller(motion);

  // Screen readers reach a row's command through the actions it exposes.
  auto actions = Gio::SimpleActionGroup::create();
  // activate() triggers the same activation as a click or Return, so the list's row-activated
  // handler runs.
  actions->add_action("activate", [this] { activate(); });
  insert_action_group("row", actions);
}

}  // namespace vellora
