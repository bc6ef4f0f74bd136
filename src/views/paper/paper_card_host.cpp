/*
 * Floats one child in a corner of the host and lets a drag carry it to another corner.
 * size_allocate_vfunc places the child at restingPlace plus the animated offsets, scaled about its
 * centre. began, moved and ended drive those offsets from the drag gesture, and ended saves a
 * changed corner in the settings. Each change of offsetX_, offsetY_ or scale_ queues a new
 * allocation, so animations move only the card.
 */
#include "views/paper/paper_card_host.h"

#include <gtk/gtk.h>

#include <cmath>

#include "presentation/paper/paper_metrics.h"

namespace vellora {

PaperCardHost::PaperCardHost(Settings& settings)
    : Glib::ObjectBase("VelloraPaperCardHost"),
      settings_(settings),
      corner_(paperCornerNamed(settings.get(setting::paperCorner))),
      drag_(Gtk::GestureDrag::create()),
      offsetX_(*this, 0, [this](double) { queue_allocate(); }),
      offsetY_(*this, 0, [this](double) { queue_allocate(); }),
      scale_(*this, 1, [this](double) { queue_allocate(); }) {
  drag_->signal_drag_begin().connect([this](double x, double y) { began(x, y); });
  drag_->signal_drag_update().connect([this](double dx, double dy) { moved(dx, dy); });
  drag_->signal_drag_end().connect([this](double, double) { ended(); });
  add_controller(drag_);
}

PaperCardHost::~PaperCardHost() {
  if (child_ != nullptr) child_->unparent();
}

void PaperCardHost::setChild(Gtk::Widget& child) {
  if (child_ != nullptr) child_->unparent();
  child_ = &child;
  child.set_parent(*this);
}

void PaperCardHost::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural,
                                  int& minimumBaseline, int& naturalBaseline) const {
  // Asks for no space, so the host never makes the overlay grow; it only places the card inside
  // what it is given.
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
}

// The host itself is never hit, so the page beneath keeps its clicks wherever the card is not.
bool PaperCardHost::contains_vfunc(double, double) const { return false; }

PaperCardHost::Spot PaperCardHost::restingPlace(PaperCorner corner) const {
  const auto m = marginsFor(corner);
  const double width = get_width(), height = get_height();
  double x = isLeading(corner) ? m.leading : width - m.trailing - cardWidth_;
  // Example: width 800, card 200, leading margin 16 gives x 16, and in right-to-left 800 - 16 -
  // 200 = 584.
  if (get_direction() == Gtk::TextDirection::RTL) x = width - x - cardWidth_;
  const double y = isTop(corner) ? m.top : height - m.bottom - cardHeight_;
  return {x, y};
}

Gdk::Rectangle PaperCardHost::cardBounds() const {
  const Spot at = restingPlace(corner_);
  return {static_cast<int>(std::lround(at.x + offsetX_.value())),
          static_cast<int>(std::lround(at.y + offsetY_.value())), cardWidth_, cardHeight_};
}

void PaperCardHost::size_allocate_vfunc(int width, int, int) {
  if (child_ == nullptr || !child_->get_visible()) return;
  int minimum = 0, natural = 0, ignored = 0;
  child_->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  // The card is never wider than the host; its height is then measured for that width.
  cardWidth_ = std::min(natural, width);
  child_->measure(Gtk::Orientation::VERTICAL, cardWidth_, minimum, natural, ignored, ignored);
  cardHeight_ = natural;

  const Spot at = restingPlace(corner_);
  const float cx = cardWidth_ / 2.f, cy = cardHeight_ / 2.f;
  const auto scale = static_cast<float>(scale_.value());
  graphene_point_t to{static_cast<float>(at.x + offsetX_.value()) + cx,
                      static_cast<float>(at.y + offsetY_.value()) + cy};
  graphene_point_t back{-cx, -cy};
  // Moves to the card's centre, scales there, then shifts back by half the card, so the lift grows
  // the card about its centre rather than its top-left corner.
  GskTransform* transform = gsk_transform_translate(nullptr, &to);
  transform = gsk_transform_scale(transform, scale, scale);
  transform = gsk_transform_translate(transform, &back);
  gtk_widget_allocate(child_->gobj(), cardWidth_, cardHeight_, -1, transform);
}

MonoTime PaperCardHost::eventTime() const {
  return MonoTime(std::chrono::milliseconds(drag_->get_current_event_time()));
}

void PaperCardHost::began(double x, double y) {
  start_ = {x, y};
  // Starting from the current offset lets a drag begun mid-spring carry on from where the card is.
  base_ = {offsetX_.value(), offsetY_.value()};
  lifted_ = false;
  prediction_.begin(eventTime(), {x, y});
}

void PaperCardHost::moved(double dx, double dy) {
  // Fed on every move, even below the threshold, so the prediction has the pointer's motion when
  // the drag ends.
  prediction_.moved(eventTime(), {start_.x + dx, start_.y + dy});
  if (!lifted_) {
    // Short moves stay clicks: the card's own double click keeps working.
    if (std::hypot(dx, dy) < paper::dragThreshold) return;
    lifted_ = true;
    // Claiming the sequence keeps other gestures, such as the card's clicks, from also handling
    // it.
    drag_->set_state(Gtk::EventSequenceState::CLAIMED);
    withAnimation(paper::lift, [&] { scale_.moveTo(paper::liftScale); });
  }
  offsetX_.jumpTo(base_.x + dx);
  offsetY_.jumpTo(base_.y + dy);
}

void PaperCardHost::ended() {
  // A drag that never lifted was a click; nothing moves.
  if (!lifted_) return;
  lifted_ = false;
  const auto end = prediction_.predictedEnd(eventTime());
  const double width = get_width();
  // Mirrors the predicted point into logical terms for cornerAt, as restingPlace does.
  const double x = get_direction() == Gtk::TextDirection::RTL ? width - end.x : end.x;
  const PaperCorner next = cornerAt(x, end.y, width, get_height());

  // The card springs from where it is now to its new corner.
  const Spot from = restingPlace(corner_);
  const Spot to = restingPlace(next);
  // Rebases the offset on the new corner so the card does not jump. Example: rest x 20 plus offset
  // 300 sits at 320; if the new corner rests at 500, the offset becomes -180, still 320, then
  // springs to 0.
  offsetX_.jumpTo(from.x + offsetX_.value() - to.x);
  offsetY_.jumpTo(from.y + offsetY_.value() - to.y);
  if (next != corner_) {
    corner_ = next;
    settings_.setText(setting::paperCorner.key, storedName(next));
  }
  withAnimation(paper::drop, [&] {
    offsetX_.moveTo(0);
    offsetY_.moveTo(0);
    scale_.moveTo(1);
  });
}

}  // namespace vellora
