/*
 * Runs the card's context menu: an action group under the prefix "paper" on the owner, and a
 * popover whose model popUp builds afresh each time from the camera's source, camera list and
 * desk-view offer. The radio and toggle states are read from the camera before each popup, and the
 * actions write changes back to the camera.
 */
#include "views/paper/paper_card_menu.h"

#include <giomm/menu.h>

#include "views/ustring.h"

namespace vellora {
namespace {

// The choice "Automatic" as the menu's target: no camera id is empty.
constexpr const char* automatic = "";

}  // namespace

PaperCardMenu::PaperCardMenu(Gtk::Widget& owner, std::shared_ptr<DeskCamera> camera,
                             std::function<void()> toggleSize)
    : owner_(owner), camera_(std::move(camera)), actions_(Gio::SimpleActionGroup::create()) {
  // toggleSize moves into the action, so the function lives as long as the group.
  actions_->add_action("size", [toggle = std::move(toggleSize)] { toggle(); });
  choose_ = actions_->add_action_radio_string(
      "camera",
      [this](const Glib::ustring& id) {
        // Setting the state ticks the chosen radio item; the empty target means Automatic and
        // reaches the camera as no choice.
        choose_->set_state(Glib::Variant<Glib::ustring>::create(id));
        camera_->choose(id.empty() ? std::nullopt : std::optional(id.raw()));
      },
      automatic);
  upsideDown_ = actions_->add_action_bool("upside-down", [this] {
    // Flips the camera's own value rather than the action's state, then shows the result.
    camera_->setUpsideDown(!*camera_->upsideDown());
    upsideDown_->set_state(Glib::Variant<bool>::create(*camera_->upsideDown()));
  });
  actions_->add_action("adjust", [this] { camera_->adjustDeskView(); });
  // The source is only said: its item stands for an action that is never on.
  actions_->add_action("source")->set_enabled(false);
  // Every item's "paper." action name refers to this group.
  owner_.insert_action_group("paper", actions_);
  popover_.set_parent(owner_);
  popover_.set_has_arrow(false);
  popover_.set_halign(Gtk::Align::START);  // opens beside the pointer, as context menus do
}

PaperCardMenu::~PaperCardMenu() {
  popover_.unparent();
  // Inserting an empty group takes this one off the owner.
  owner_.insert_action_group("paper", {});
}

void PaperCardMenu::popUp(PaperSize size, double x, double y) {
  auto menu = Gio::Menu::create();
  auto top = Gio::Menu::create();
  top->append(menuLabel(camera_->source->label()), "paper.source");
  top->append(ustring(paperCard::sizeMenuTitle(size)), "paper.size");
  menu->append_section(top);

  auto picture = Gio::Menu::create();
  // With no camera connected the submenu is left out; Automatic and the connected cameras sit in
  // separate sections, so a separator lies between them.
  if (!camera_->cameras->empty()) {
    auto choices = Gio::Menu::create();
    auto automaticChoice = Gio::Menu::create();
    auto item = Gio::MenuItem::create(ustring(paperCard::automaticCamera), "");
    item->set_action_and_target("paper.camera", Glib::Variant<Glib::ustring>::create(automatic));
    automaticChoice->append_item(item);
    choices->append_section(automaticChoice);
    auto connected = Gio::Menu::create();
    for (const auto& device : *camera_->cameras) {
      auto named = Gio::MenuItem::create(menuLabel(device.name), "");
      named->set_action_and_target("paper.camera", Glib::Variant<Glib::ustring>::create(device.id));
      connected->append_item(named);
    }
    choices->append_section(connected);
    picture->append_submenu(ustring(paperCard::cameraMenu), choices);
  }
  picture->append(ustring(paperCard::upsideDownTitle), "paper.upside-down");
  if (paperCard::offersAdjustDeskView(*camera_->source, camera_->offersDeskViewSetUp())) {
    picture->append(ustring(paperCard::adjustDeskViewTitle), "paper.adjust");
  }
  menu->append_section(picture);

  // The camera may have changed since the last popup, so both states are read afresh.
  choose_->set_state(Glib::Variant<Glib::ustring>::create(camera_->chosen->value_or(automatic)));
  upsideDown_->set_state(Glib::Variant<bool>::create(*camera_->upsideDown()));
  popover_.set_menu_model(menu);
  // A one-pixel rectangle at the point, truncated to whole pixels, anchors the popover there.
  popover_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  popover_.popup();
}

}  // namespace vellora
