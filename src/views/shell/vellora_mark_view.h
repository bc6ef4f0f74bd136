#pragma once
// The Vellora mark at a fixed size, in the palette's variant (with its halo
// on dark chrome). Decoration only: hidden from assistive technologies.

#include <gtkmm/widget.h>

#include "core/signal.h"
#include "views/shell/chrome_theme.h"
#include "views/widget_class.h"

namespace vellora {

class VelloraMarkView : public WidgetClass, public Gtk::Widget {
 public:
  VelloraMarkView(const ChromeTheme& theme, int size);

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  const ChromeTheme& theme_;
  int size_;
  Subscription themeChanged_;
};

}  // namespace vellora
