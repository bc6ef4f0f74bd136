#pragma once
// The status dot in the card's corner (22 × 22): a red dot when the camera
// cannot be used, a pause sign while paused, an amber or orange dot while a
// hint shows or the tutor has not seen the page, and the ring and green tick
// when a photo is taken. Redraws at display rate only while a ring or tick
// plays.

#include <gtkmm/widget.h>

#include <memory>
#include <vector>

#include "camera/desk_camera.h"
#include "presentation/paper/status_dot.h"
#include "views/paper/frame_ticker.h"
#include "views/shell/chrome_theme.h"

namespace vellora {

class StatusDotView : public Gtk::Widget {
 public:
  StatusDotView(std::shared_ptr<DeskCamera> camera, const ChromeTheme& theme);
  ~StatusDotView() override;

  [[nodiscard]] bool ticking() const { return ticker_.running(); }
  [[nodiscard]] const StatusDot& dot() const { return dot_; }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void on_unmap() override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  bool ticked();

  std::shared_ptr<DeskCamera> camera_;
  const ChromeTheme& theme_;
  StatusDot dot_;
  FrameTicker ticker_{*this, [this] { return ticked(); }};
  std::vector<Subscription> watches_;
};

}  // namespace vellora
