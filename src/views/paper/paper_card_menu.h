#pragma once
// The paper card's context menu: the source it shows, the size, the camera
// to use ("Automatic" or one of those connected), turning
// the picture upside down, and adjusting a desk view where one can be set up.

#include <giomm/simpleactiongroup.h>
#include <gtkmm/popovermenu.h>

#include <functional>
#include <memory>

#include "camera/desk_camera.h"
#include "presentation/paper/paper_card_rules.h"

namespace vellora {

class PaperCardMenu {
 public:
  // `owner` carries the menu and its actions; `toggleSize` switches the card's size.
  PaperCardMenu(Gtk::Widget& owner, std::shared_ptr<DeskCamera> camera,
                std::function<void()> toggleSize);
  ~PaperCardMenu();
  PaperCardMenu(const PaperCardMenu&) = delete;
  PaperCardMenu& operator=(const PaperCardMenu&) = delete;

  // Built afresh, as the camera is now, at (x, y) of the owner.
  void popUp(PaperSize size, double x, double y);
  [[nodiscard]] Gtk::PopoverMenu& popover() { return popover_; }

 private:
  Gtk::Widget& owner_;
  std::shared_ptr<DeskCamera> camera_;
  Glib::RefPtr<Gio::SimpleActionGroup> actions_;
  Glib::RefPtr<Gio::SimpleAction> choose_;
  Glib::RefPtr<Gio::SimpleAction> upsideDown_;
  Gtk::PopoverMenu popover_;
};

}  // namespace vellora
