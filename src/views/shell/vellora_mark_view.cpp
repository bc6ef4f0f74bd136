/*
 * Draws the mark as a fixed-size square, centred in whatever space the widget gets, and queues a
 * redraw whenever the theme reports a change.
 */
#include "views/shell/vellora_mark_view.h"

#include <gtkmm/snapshot.h>

#include "views/shell/mark_painter.h"

namespace vellora {

// themeChanged_ holds the connection for the widget's lifetime, so redraws stop when the widget
// goes.
VelloraMarkView::VelloraMarkView(const ChromeTheme& theme, int size)
    : Glib::ObjectBase("VelloraMarkView"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_PRESENTATION, "mark"),
      theme_(theme),
      size_(size),
      themeChanged_(theme.changed().connect([this] { queue_draw(); })) {}

void VelloraMarkView::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural,
                                    int& minimumBaseline, int& naturalBaseline) const {
  // The same size is reported in both orientations, whatever for-size is given.
  minimum = natural = size_;
  // -1 reports that the widget has no baseline.
  minimumBaseline = naturalBaseline = -1;
}

void VelloraMarkView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  // Centres the square: with 30 pixels of width and a size of 20, x is (30 - 20) / 2 = 5.
  const float x = (get_width() - size_) / 2.f;
  const float y = (get_height() - size_) / 2.f;
  graphene_rect_t bounds;
  graphene_rect_init(&bounds, x, y, static_cast<float>(size_), static_cast<float>(size_));
  // The cairo surface covers only the square, and translating to its corner lets paintMark draw
  // from the origin.
  auto cr = snapshot->append_cairo(&bounds);
  cr->translate(x, y);
  paintMark(cr->cobj(), size_, theme_.palette().markHalo);
}

}  // namespace vellora
