#pragma once
// The 44-pixel strip at the top of the window: it moves the window and holds
// the window controls where the desktop's decoration layout puts them.

#include <gtkmm/centerbox.h>
#include <gtkmm/windowcontrols.h>
#include <gtkmm/windowhandle.h>

namespace vellora {

class TitleStrip final : public Gtk::WindowHandle {
 public:
  static constexpr int height = 44;
  TitleStrip();

 private:
  Gtk::CenterBox row_;
  Gtk::WindowControls start_{Gtk::PackType::START};
  Gtk::WindowControls end_{Gtk::PackType::END};
};

}  // namespace vellora
