#pragma once
// The chrome's palette at any moment, and the stylesheet made from it. The
// scheme is the page's theme once the page has reported one, else the
// desktop's; a change swaps the display-wide stylesheet at once and tells the
// drawn pieces. The page's theme is never written into the desktop
// settings: the web engine would feed it back to the page as its own
// preference.

#include <glibmm/refptr.h>

#include "core/signal.h"
#include "model/app_model.h"
#include "presentation/palette.h"

typedef struct _AdwStyleManager AdwStyleManager;
namespace Gtk {
class CssProvider;
}

namespace vellora {

class ChromeTheme {
 public:
  explicit ChromeTheme(AppModel& model);
  ~ChromeTheme();
  ChromeTheme(const ChromeTheme&) = delete;
  ChromeTheme& operator=(const ChromeTheme&) = delete;

  [[nodiscard]] const Palette& palette() const { return Palette::of(scheme_, highContrast_); }
  [[nodiscard]] ColorScheme scheme() const { return scheme_; }
  // After the stylesheet changed.
  [[nodiscard]] const Signal<>& changed() const { return changed_; }

 private:
  static void desktopChanged(AdwStyleManager*, void*, void* self);
  void update();

  AppModel& model_;
  AdwStyleManager* desktop_;
  Glib::RefPtr<Gtk::CssProvider> provider_;
  ColorScheme scheme_ = ColorScheme::light;
  bool highContrast_ = false;
  bool installed_ = false;
  Subscription pageScheme_;
  Signal<> changed_;
};

}  // namespace vellora
