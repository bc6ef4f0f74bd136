#pragma once
// The sweep over the flat preview while a photo is looked for: a line with a
// soft band above it, running top to bottom twice a second for as long as it
// is on screen. Takes no clicks.

#include <gtkmm/widget.h>

#include "core/color.h"
#include "core/loop.h"
#include "views/paper/frame_ticker.h"

namespace vellora {

class SweepView : public Gtk::Widget {
 public:
  explicit SweepView(Rgba accent);
  ~SweepView() override;

 protected:
  void on_map() override;
  void on_unmap() override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  Rgba accent_;
  MonoTime start_;
  FrameTicker ticker_{*this, [this] {
                        queue_draw();
                        return true;
                      }};
};

}  // namespace vellora
