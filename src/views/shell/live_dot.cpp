/*
 * Shows a pulsing "Live" dot. An Adwaita timed animation runs from 0 to 1 again and again while
 * the widget is mapped, writing phase_ through pulsed(). Each snapshot draws a ring that grows and
 * fades with phase_, beneath a solid dot in the theme's accent colour. A theme change redraws it.
 */
#include "views/shell/live_dot.h"

#include <adwaita.h>
#include <gtkmm/snapshot.h>

#include <numbers>

#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {

LiveDot::LiveDot(const ChromeTheme& theme)
    : Glib::ObjectBase("VelloraLiveDot"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_IMG, "livedot"),
      theme_(theme),
      themeChanged_(theme.changed().connect([this] { queue_draw(); })) {
  add_css_class("live-dot");
  setAccessibleLabel(*this, "Live");
  // The target calls pulsed() with this widget; the destructor pauses and releases the animation,
  // so no call comes after the widget is gone.
  auto* target = adw_callback_animation_target_new(&LiveDot::pulsed, this, nullptr);
  pulse_ = adw_timed_animation_new(gobj(), 0, 1, static_cast<guint>(shell::livePulseSeconds * 1000),
                                   target);
  adw_timed_animation_set_repeat_count(ADW_TIMED_ANIMATION(pulse_), 0);  // forever
  adw_timed_animation_set_easing(ADW_TIMED_ANIMATION(pulse_), ADW_EASE_OUT_CUBIC);
}

LiveDot::~LiveDot() {
  adw_animation_pause(pulse_);
  g_object_unref(pulse_);
}

void LiveDot::on_map() {
  Gtk::Widget::on_map();
  // The pulse plays only while mapped and pauses on unmap, so it queues no draws off screen.
  adw_animation_play(pulse_);
}

void LiveDot::on_unmap() {
  adw_animation_pause(pulse_);
  Gtk::Widget::on_unmap();
}

void LiveDot::pulsed(double value, void* self) {
  auto& dot = *static_cast<LiveDot*>(self);
  dot.phase_ = value;
  dot.queue_draw();
}

void LiveDot::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                            int& naturalBaseline) const {
  minimum = natural = shell::tabIconSlot;
  minimumBaseline = naturalBaseline = -1;
}

void LiveDot::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const double width = get_width(), height = get_height();
  // The slot is the widget's smaller side.
  const double slot = std::min(width, height);
  const double reach = slot * shell::liveRingScale;
  graphene_rect_t bounds;
  // The drawing area is a centred square, reach wide. At phase 1 the ring's radius is slot / 2 ×
  // liveRingScale, which is exactly reach / 2, so the largest ring fits.
  graphene_rect_init(&bounds, static_cast<float>((width - reach) / 2),
                     static_cast<float>((height - reach) / 2), static_cast<float>(reach),
                     static_cast<float>(reach));
  auto cr = snapshot->append_cairo(&bounds);
  const auto& accent = theme_.palette().accent;
  const double cx = width / 2, cy = height / 2;
  // The ring: the whole slot at rest, 2.2 times as wide and gone at the end.
  const double ring = slot / 2 * (1 + (shell::liveRingScale - 1) * phase_);
  cr->set_source_rgba(accent.red, accent.green, accent.blue,
                      accent.alpha * shell::liveRingOpacity * (1 - phase_));
  cr->arc(cx, cy, ring, 0, 2 * std::numbers::pi);
  cr->fill();
  // The solid dot is drawn last, on top of the ring, at a fixed size.
  cr->set_source_rgba(accent.red, accent.green, accent.blue, accent.alpha);
  cr->arc(cx, cy, shell::liveDotSize / 2.0, 0, 2 * std::numbers::pi);
  cr->fill();
}

}  // namespace vellora
