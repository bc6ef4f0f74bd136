#pragma once
// A widget's frame-clock callback that runs only while something moves:
// started when a motion begins, removed once `tick` says it is over or when
// stopped (the views stop it when unmapped). Never runs on an unmapped widget.

#include <gtkmm/widget.h>

#include <functional>

namespace vellora {

class FrameTicker {
 public:
  // `tick` runs once per display frame; it returns whether to go on.
  FrameTicker(Gtk::Widget& widget, std::function<bool()> tick);
  ~FrameTicker();
  FrameTicker(const FrameTicker&) = delete;
  FrameTicker& operator=(const FrameTicker&) = delete;

  void start();
  void stop();
  [[nodiscard]] bool running() const { return id_ != 0; }

 private:
  static gboolean ticked(GtkWidget* widget, GdkFrameClock* clock, gpointer self);

  Gtk::Widget& widget_;
  std::function<bool()> tick_;
  guint id_ = 0;
};

}  // namespace vellora
