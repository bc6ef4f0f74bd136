#pragma once
// One numbered step of the set-up guide: its badge (the number, or a green
// tick once done), its text, and what it offers at the end (a note that it
// waits, or a small button).

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>

#include "presentation/paper/paper_setup_rules.h"

namespace vellora {

class SetupStepRow : public Gtk::Box {
 public:
  // `act` runs when the row's small button is clicked.
  SetupStepRow(paperSetup::Step step, int number, std::function<void()> act);
  void show(const PaperFacts& facts);

  [[nodiscard]] bool done() const { return done_; }
  [[nodiscard]] Gtk::Button& button() { return button_; }
  [[nodiscard]] Gtk::Label& waiting() { return waiting_; }

 private:
  paperSetup::Step step_;
  bool done_ = false;
  Gtk::Box badge_;
  Gtk::Label number_;
  Gtk::Image tick_;
  Gtk::Label text_;
  Gtk::Box spacer_;
  Gtk::Label waiting_;
  Gtk::Button button_;
};

}  // namespace vellora
