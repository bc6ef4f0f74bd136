/*
 * Keeps the display-wide chrome stylesheet matched to the current scheme and contrast. The
 * desktop's dark and high-contrast notifications and the model's scheme changes all lead to
 * update(). update() works out the scheme again, reloads the CSS provider only when something
 * changed, adds the provider to the display once, and then emits changed_.
 */
#include "views/shell/chrome_theme.h"

#include <adwaita.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/stylecontext.h>

#include "presentation/chrome_style.h"

namespace vellora {

ChromeTheme::ChromeTheme(AppModel& model)
    : model_(model),
      desktop_(adw_style_manager_get_default()),
      provider_(Gtk::CssProvider::create()) {
  // Both handlers carry this as their data and are removed by that pointer in the destructor, so
  // no callback reaches a destroyed theme.
  g_signal_connect(desktop_, "notify::dark", G_CALLBACK(&ChromeTheme::desktopChanged), this);
  g_signal_connect(desktop_, "notify::high-contrast", G_CALLBACK(&ChromeTheme::desktopChanged),
                   this);
  pageScheme_ = model.scheme.observe([this](const auto&) { update(); });
  update();
}

ChromeTheme::~ChromeTheme() {
  g_signal_handlers_disconnect_by_data(desktop_, this);
  // There may be no default display left at shutdown.
  if (auto display = Gdk::Display::get_default()) {
    Gtk::StyleContext::remove_provider_for_display(display, provider_);
  }
}

void ChromeTheme::desktopChanged(AdwStyleManager*, void*, void* self) {
  static_cast<ChromeTheme*>(self)->update();
}

void ChromeTheme::update() {
  const auto desktop =
      adw_style_manager_get_dark(desktop_) ? ColorScheme::dark : ColorScheme::light;
  const auto scheme = chromeScheme(*model_.scheme, desktop);
  const bool highContrast = adw_style_manager_get_high_contrast(desktop_) != FALSE;
  // The first call never returns here, because installed_ is still false; so the stylesheet is
  // always loaded once.
  if (installed_ && scheme == scheme_ && highContrast == highContrast_) return;
  scheme_ = scheme;
  highContrast_ = highContrast;
  provider_->load_from_data(chromeStyleSheet(palette()));
  if (!installed_) {
    Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), provider_,
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    installed_ = true;
  }
  // The signal is emitted after the new sheet is loaded, so listeners that redraw read the new
  // palette.
  changed_.emit();
}

}  // namespace vellora
