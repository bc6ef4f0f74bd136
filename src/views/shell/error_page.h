#pragma once
// What the page card shows when the page could not be loaded: what went
// wrong, and a way to try again.

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <string>

namespace vellora {

class ErrorPage : public Gtk::Box {
 public:
  ErrorPage();
  void setError(const std::string& text);

 private:
  Gtk::Label title_;
  Gtk::Label text_;
  Gtk::Button retry_;
};

}  // namespace vellora
