#pragma once
// The rounded card beside the rail: the side panel's slot (288 pixels while
// open, none while closed) and the page card, outlined with a hairline.

#include <gtkmm/box.h>
#include <gtkmm/overlay.h>

#include <vector>

#include "model/app_model.h"
#include "views/motion/animated_value.h"
#include "views/motion/sliding_slot.h"
#include "views/shell/page_card.h"

namespace vellora {

class MainCard : public Gtk::Overlay {
 public:
  MainCard(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page,
           const ShellServices& services);

  // Where the lessons and courses panels go: laid out at their own width and
  // uncovered as the slot opens.
  void setPanel(Gtk::Widget& panel);
  [[nodiscard]] PageCard& pageCard() { return pageCard_; }

 private:
  void showPanel();

  AppModel& model_;
  Gtk::Box row_;
  SlidingSlot panelSlot_;
  AnimatedValue panelWidth_;
  PageCard pageCard_;
  Gtk::Box outline_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
