#pragma once
// A slot whose width is set from outside (an animated value, often) while
// its child keeps its own width: the child is laid out at its natural width
// and clipped, so a panel slides shut instead of being squeezed. Pinned to
// the leading edge, the child is cut from its trailing side as the slot
// narrows; pinned to the trailing edge, it moves out through the leading
// edge. The slot asks for no width of its own. At width 0 the child is hidden.

#include <gtkmm/widget.h>

namespace vellora {

class SlidingSlot : public Gtk::Widget {
 public:
  enum class Pin { leading, trailing };

  explicit SlidingSlot(Pin pin = Pin::leading);
  ~SlidingSlot() override;

  // The child must outlive the slot (declare it first).
  void setChild(Gtk::Widget& child);
  void setWidth(int width);

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  Pin pin_;
  Gtk::Widget* child_ = nullptr;
  int width_ = 0;
};

}  // namespace vellora
