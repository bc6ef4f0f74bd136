#pragma once
// The dot of a live paper: a small accent dot with a ring that grows and
// fades once every 1.4 s. It pulses only while it is on screen.

#include <gtkmm/widget.h>

#include "core/signal.h"
#include "views/shell/chrome_theme.h"
#include "views/widget_class.h"

typedef struct _AdwAnimation AdwAnimation;

namespace vellora {

class LiveDot : public WidgetClass, public Gtk::Widget {
 public:
  explicit LiveDot(const ChromeTheme& theme);
  ~LiveDot() override;

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;
  void on_map() override;
  void on_unmap() override;

 private:
  static void pulsed(double value, void* self);

  const ChromeTheme& theme_;
  AdwAnimation* pulse_;
  double phase_ = 0;
  Subscription themeChanged_;
};

}  // namespace vellora
