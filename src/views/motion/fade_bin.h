#pragma once
// Shows and hides one child with a fade, and a slight scale from `fromScale`
// about the child's centre or its leading edge. Hidden, it takes no room and
// no clicks; while fading out it keeps its room.

#include <gtkmm/widget.h>

#include "views/motion/animated_value.h"

namespace vellora {

class FadeBin : public Gtk::Widget {
 public:
  enum class Anchor { center, leading };
  struct Look {
    double fromScale = 1;
    Anchor anchor = Anchor::center;
    bool scaleWhenHiding = true;
    double fromOffsetY = 0;  // pixels below its place it starts from
  };

  FadeBin();
  explicit FadeBin(Look look);
  ~FadeBin() override;

  // The child must outlive the FadeBin (declare it first).
  void setChild(Gtk::Widget& child);
  // With the current change's animation; jumps when there is none.
  void setShown(bool shown);
  [[nodiscard]] bool shown() const { return shown_; }

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  void progressed(double progress);

  Look look_;
  Gtk::Widget* child_ = nullptr;
  bool shown_ = false;
  AnimatedValue progress_;
};

}  // namespace vellora
