#pragma once
// Where the paper card floats: in one of the page area's four corners, kept
// in the settings. The student drags it by any part; past 6 pixels it lifts
// (grows 2 %) and follows the pointer, and on release it springs into the
// corner where the drag would have come to rest. A shorter drag is a click.
// The host covers the page area but never takes clicks itself.

#include <gtkmm/gesturedrag.h>
#include <gtkmm/widget.h>

#include <functional>

#include "core/settings.h"
#include "presentation/paper/drag_prediction.h"
#include "presentation/paper/paper_card_rules.h"
#include "views/motion/animated_value.h"

namespace vellora {

class PaperCardHost : public Gtk::Widget {
 public:
  explicit PaperCardHost(Settings& settings);
  ~PaperCardHost() override;

  // The card (or what wraps it); it must outlive the host.
  void setChild(Gtk::Widget& child);
  [[nodiscard]] PaperCorner corner() const { return corner_; }
  [[nodiscard]] bool lifted() const { return lifted_; }
  // Where the card sits now, in the host's coordinates, without the lift.
  [[nodiscard]] Gdk::Rectangle cardBounds() const;

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;
  bool contains_vfunc(double x, double y) const override;

 private:
  struct Spot {
    double x, y;
  };
  [[nodiscard]] Spot restingPlace(PaperCorner corner) const;
  [[nodiscard]] MonoTime eventTime() const;
  void began(double x, double y);
  void moved(double dx, double dy);
  void ended();

  Settings& settings_;
  Gtk::Widget* child_ = nullptr;
  PaperCorner corner_;
  int cardWidth_ = 0, cardHeight_ = 0;
  Glib::RefPtr<Gtk::GestureDrag> drag_;
  DragPrediction prediction_;
  Spot start_{0, 0};
  Spot base_{0, 0};  // the offset when the drag began
  bool lifted_ = false;
  AnimatedValue offsetX_;
  AnimatedValue offsetY_;
  AnimatedValue scale_;
};

}  // namespace vellora
