/*
 * Lays out the page that shows an error: a title, the error text wrapped within a narrow column,
 * and a retry button tied to the reload command. setError() only replaces the text.
 */
#include "views/shell/error_page.h"

#include <adwaita.h>

#include "presentation/commands.h"
#include "presentation/shell_metrics.h"
#include "views/ustring.h"

namespace vellora {

ErrorPage::ErrorPage()
    : Gtk::Box(Gtk::Orientation::VERTICAL, shell::errorSpacing),
      title_("Vellora can\u2019t be reached"),
      retry_("Try Again") {
  add_css_class("error-page");
  set_valign(Gtk::Align::FILL);
  set_halign(Gtk::Align::FILL);
  title_.add_css_class("error-title");
  text_.add_css_class("error-text");
  text_.set_wrap(true);
  text_.set_justify(Gtk::Justification::CENTER);
  // At most a column's width, wrapping, however long the error.
  auto* column = adw_clamp_new();
  adw_clamp_set_maximum_size(ADW_CLAMP(column), shell::errorTextWidth);
  adw_clamp_set_tightening_threshold(ADW_CLAMP(column), shell::errorTextWidth);
  adw_clamp_set_child(ADW_CLAMP(column), GTK_WIDGET(text_.gobj()));
  const auto& reload = commandInfo(Command::reload);
  // The button fires the reload command's own action, so it reaches the same handler as the
  // shortcut.
  retry_.set_action_name(ustring(reload.action));
  retry_.set_tooltip_text(withShortcut("Try again", Command::reload));
  retry_.set_halign(Gtk::Align::CENTER);
  retry_.set_margin_top(4);
  // The title sits at the bottom of its expanding half and the button at the top of its own, so
  // the group stays centred vertically.
  title_.set_valign(Gtk::Align::END);
  title_.set_vexpand(true);
  retry_.set_valign(Gtk::Align::START);
  retry_.set_vexpand(true);
  append(title_);
  // The box takes ownership of the wrapped clamp.
  append(*Gtk::manage(Glib::wrap(column)));
  append(retry_);
}

void ErrorPage::setError(const std::string& text) { text_.set_text(text); }

}  // namespace vellora
