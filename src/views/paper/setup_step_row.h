#pragma once
// One numbered step of the set-up guide: its badge (the number, or a green
// tick once done, springing in when that changes), its text, and what it offers at the end: a note,
// a small button, or for the camera step the cameras plugged in to choose from.

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>

#include <functional>
#include <string>
#include <vector>

#include "presentation/paper/paper_setup_rules.h"
#include "views/motion/animated_value.h"

namespace vellora {

class SetupStepRow : public Gtk::Box {
 public:
  // `act` runs when the row's small button is clicked; `choose`, with a
  // camera's id, when the student picks a camera in the step's list or takes
  // the only one.
  SetupStepRow(paperSetup::Step step, int number, std::function<void()> act,
               std::function<void(const std::string& cameraId)> choose = {});
  void show(const PaperFacts& facts);

  [[nodiscard]] bool done() const { return done_; }
  [[nodiscard]] Gtk::Button& button() { return button_; }
  [[nodiscard]] Gtk::Label& note() { return note_; }
  [[nodiscard]] Gtk::Image& tick() { return tick_; }
  // The cameras to choose from, when there are several: a menu of their
  // names ("guide.camera" with a camera's id), labelled with the chosen one.
  [[nodiscard]] Gtk::MenuButton& cameraMenu() { return cameraMenu_; }

 private:
  void showCameras(const PaperFacts& facts);

  paperSetup::Step step_;
  std::function<void()> act_;
  std::function<void(const std::string&)> choose_;
  bool done_ = false;
  paperSetup::Trailing trailing_ = paperSetup::Trailing::nothing;
  Gtk::Box badge_;
  Gtk::Label number_;
  Gtk::Image tick_;
  AnimatedValue badgeShown_;  // the number or tick coming in after a change
  Gtk::Label text_;
  Gtk::Label note_;
  Gtk::Button button_;
  Gtk::MenuButton cameraMenu_;
  Glib::RefPtr<Gio::SimpleActionGroup> actions_ = Gio::SimpleActionGroup::create();
  Glib::RefPtr<Gio::SimpleAction> cameraChoice_;
  std::vector<std::string> listedIds_;  // in the menu's order
};

}  // namespace vellora
