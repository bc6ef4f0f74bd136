#pragma once
// The window shell with a desk camera on fakes behind its paper views, and
// ways to reach the views' menus and gestures as a person would.

#include <giomm/menumodel.h>

#include <string>
#include <vector>

#include "support/desk_camera_fixture.h"
#include "views/shell_fixture.h"

namespace vellora::testing {

class PaperFixture : public ShellFixture {
 protected:
  PaperFixture() {
    deskCamera = [this] { return cam.camera; };
    page.set_focusable(true);  // as the web view is
  }

  PaperLayers& layers() { return window->mainCard().pageCard().paper(); }

  // Opens the camera, as the page (`automatic`) or the student would, and
  // lets the model make its camera, which brings the views.
  void openCamera(bool automatic) {
    cam.camera->setOpen(true, automatic);
    f.model->desk();
    cam.settle();
    settle();
  }

  DeskCameraFixture cam;
};

// The labels of a menu, submenus and sections opened in place, in order.
inline void collectMenuLabels(const Glib::RefPtr<const Gio::MenuModel>& menu,
                              std::vector<std::string>& labels) {
  for (int i = 0; i < menu->get_n_items(); ++i) {
    const auto label =
        menu->get_item_attribute(i, Gio::MenuModel::Attribute::LABEL, Glib::VariantType("s"));
    if (label) {
      labels.push_back(
          Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(label).get().raw());
    }
    for (auto link : {Gio::MenuModel::Link::SECTION, Gio::MenuModel::Link::SUBMENU}) {
      if (auto inner = menu->get_item_link(i, link)) collectMenuLabels(inner, labels);
    }
  }
}
inline std::vector<std::string> menuLabels(const Glib::RefPtr<const Gio::MenuModel>& menu) {
  std::vector<std::string> labels;
  if (menu) collectMenuLabels(menu, labels);
  return labels;
}

// Runs an action the widget can reach, as a menu item would.
inline bool activate(Gtk::Widget& widget, const char* action,
                     const Glib::VariantBase& target = {}) {
  return gtk_widget_activate_action_variant(widget.gobj(), action,
                                            const_cast<GVariant*>(target.gobj()));
}

}  // namespace vellora::testing
