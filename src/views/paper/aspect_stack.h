#pragma once
// Layers stacked in one rectangle of a given width ÷ height, as wide as it
// is given (or narrower and centred when a height limit holds it), on black
// and clipped to rounded corners. Changes of the proportions animate with the
// current change's animation.

#include <gtkmm/widget.h>

#include <optional>
#include <vector>

#include "views/motion/animated_value.h"

namespace vellora {

class AspectStack : public Gtk::Widget {
 public:
  AspectStack();
  ~AspectStack() override;

  // Layers are drawn in the order added; they must outlive the stack.
  void add(Gtk::Widget& layer);
  // Changes smaller than this share are not worth a layout.
  static constexpr double aspectTolerance = 0.005;
  void setAspect(double aspect);
  void setMostHeight(std::optional<int> height);
  void setRadius(double radius);

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  [[nodiscard]] int heightFor(int width) const;
  [[nodiscard]] graphene_rect_t picture() const;

  std::vector<Gtk::Widget*> layers_;
  AnimatedValue aspect_;
  std::optional<int> mostHeight_;
  double radius_ = 0;
};

}  // namespace vellora
