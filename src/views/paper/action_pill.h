#pragma once
// The capsule at the foot of the large card that offers the next thing to do:
// allow the camera, open the camera settings, check the paper; or says that a
// photo is being looked for, and then takes no clicks.

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>

#include "presentation/paper/paper_card_rules.h"

namespace vellora {

class ActionPill : public Gtk::Button {
 public:
  explicit ActionPill(std::function<void(paperCard::PillAction)> act);
  void show(const paperCard::Pill& pill);
  [[nodiscard]] std::string title() const { return title_.get_text(); }

 private:
  std::function<void(paperCard::PillAction)> act_;
  std::optional<paperCard::Pill> pill_;
  Gtk::Box row_;
  Gtk::Image symbol_;
  Gtk::Label title_;
};

}  // namespace vellora
