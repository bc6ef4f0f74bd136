/*
 * Lays out the side panel's slot and the page card in a row, with a hairline outline overlaid on
 * top. The model's chrome visibility and panelOpen both call showPanel, which moves one animated
 * width; that width's callback sets the slot's width and opacity together.
 */
#include "views/shell/main_card.h"

#include <cmath>

#include "presentation/shell_metrics.h"

namespace vellora {

MainCard::MainCard(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page,
                   const ShellServices& services)
    : model_(model),
      panelWidth_(panelSlot_, 0,
                  [this](double width) {
                    panelSlot_.setWidth(static_cast<int>(std::lround(width)));
                    // Opacity follows width: at half of shell::panelWidth it is 0.5, so the panel
                    // fades as it slides.
                    panelSlot_.set_opacity(width / shell::panelWidth);
                  }),
      pageCard_(model, theme, page, services) {
  add_css_class("main-card");
  set_overflow(Gtk::Overflow::HIDDEN);
  set_hexpand(true);
  set_vexpand(true);
  panelSlot_.add_css_class("panel-slot");
  pageCard_.set_hexpand(true);
  row_.append(panelSlot_);
  row_.append(pageCard_);
  set_child(row_);
  // Drawn over the page, so the page never covers the card's edge.
  outline_.add_css_class("card-outline");
  outline_.set_can_target(false);
  add_overlay(outline_);

  watches_.push_back(model.chromeShown().observe([this](const bool&) { showPanel(); }));
  watches_.push_back(model.panelOpen.observe([this](const bool&) { showPanel(); }));
  // The first placement runs without animation, so the card starts in its settled state rather
  // than sliding into it.
  withoutAnimation([&] { showPanel(); });
}

void MainCard::setPanel(Gtk::Widget& panel) { panelSlot_.setChild(panel); }

void MainCard::showPanel() {
  const bool open = model_.showsChrome() && *model_.panelOpen;
  panelWidth_.moveTo(open ? shell::panelWidth : 0);
  panelSlot_.set_can_target(open);
  // Closing, it leaves the keyboard's way at once, before it has slid shut.
  panelSlot_.set_can_focus(open);
  pageCard_.setSquareLeading(open);
}

}  // namespace vellora
