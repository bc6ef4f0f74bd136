/*
 * Builds one title-bar tab: a content box holding an icon slot, an ellipsised title and a close
 * button, plus a popover menu, both parented straight to the tab. A primary release, Return,
 * keypad Enter and Space all call activatePaper. The close button and the menu's tab.close action
 * call closePaper, which sends only while the tab is closable. update copies in a new snapshot of
 * the paper and touches the title, icon and accessible state only when they change.
 */
#include "views/shell/paper_tab.h"

#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

#include <algorithm>

#include "model/commands.h"
#include "presentation/commands.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"
#include "views/icons.h"
#include "views/input.h"

namespace vellora {
namespace {

// Lesson and liveDot fall out of the switch to the lesson icon; showIcon returns before reaching
// here for liveDot.
Icon kindIcon(TabIcon icon) {
  switch (icon) {
    case TabIcon::call:
      return Icon::call;
    case TabIcon::course:
      return Icon::folder;
    case TabIcon::blank:
      return Icon::newLesson;
    case TabIcon::lesson:
    case TabIcon::liveDot:
      break;
  }
  return Icon::lesson;
}

}  // namespace

PaperTab::PaperTab(AppModel& model, const ChromeTheme& theme, const WorkspaceState::Paper& paper)
    : Glib::ObjectBase("VelloraPaperTab"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_TAB, "papertab"),
      model_(model),
      theme_(theme),
      paper_(paper),
      content_(Gtk::Orientation::HORIZONTAL, shell::tabContentSpacing) {
  add_css_class("paper-tab");
  set_focusable(true);
  set_valign(Gtk::Align::CENTER);
  // content_ and menu_ are parented by hand, so the destructor unparents them and
  // size_allocate_vfunc lays them out.
  content_.set_parent(*this);
  content_.set_margin_start(shell::tabLeadingPadding);

  iconSlot_.set_size_request(shell::tabIconSlot, -1);
  iconSlot_.set_halign(Gtk::Align::CENTER);
  iconSlot_.set_hexpand(false);  // the image centres in it; the title takes the room left
  kindImage_.add_css_class("tab-icon");
  hideFromAssistiveTechnologies(kindImage_);
  kindImage_.set_hexpand(true);
  title_.add_css_class("tab-title");
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  title_.set_single_line_mode(true);
  title_.set_xalign(0);
  title_.set_hexpand(true);
  close_.set_icon_name(iconName(Icon::close));
  close_.set_has_frame(false);
  close_.add_css_class("tab-close");
  close_.set_valign(Gtk::Align::CENTER);
  close_.set_tooltip_text(withShortcut("Close paper", Command::closePaper));
  setAccessibleLabel(close_, "Close paper");
  close_.signal_clicked().connect([this] { closePaper(); });
  content_.append(iconSlot_);
  content_.append(title_);
  content_.append(close_);

  tooltipFrom(*this, [this] { return paper_.title; });
  // The context menu, with its own action so it acts on this paper.
  auto actions = Gio::SimpleActionGroup::create();
  // The action is kept so update can disable it whenever the close button is hidden.
  closeAction_ = actions->add_action("close", [this] { closePaper(); });
  insert_action_group("tab", actions);
  auto menu = Gio::Menu::create();
  menu->append("Close Paper", "tab.close");
  menu_.set_menu_model(menu);
  menu_.set_has_arrow(false);
  menu_.set_parent(*this);

  auto click = Gtk::GestureClick::create();
  click->set_button(GDK_BUTTON_PRIMARY);
  // The press is the tab's: the title bar around it must not take it for a
  // double click that maximises the window or a drag that moves it.
  click->signal_pressed().connect([click = click.get()](int, double, double) {
    click->set_state(Gtk::EventSequenceState::CLAIMED);
  });
  // Activation waits for the release, after the press was claimed above.
  click->signal_released().connect([this](int, double, double) { activatePaper(); });
  add_controller(click);
  onSecondaryClick(*this, [this](double x, double y) { showMenu(x, y); });
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [this](guint key, guint, Gdk::ModifierType) {
        if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_space) {
          activatePaper();
          return true;
        }
        return false;
      },
      false);
  add_controller(keys);
  onMenuKey(*this, [this] { showMenu(get_width() / 2.0, get_height()); });
}

PaperTab::~PaperTab() {
  menu_.unparent();
  content_.unparent();
}

void PaperTab::update(const WorkspaceState::Paper& paper, bool active, bool closable) {
  paper_ = paper;
  closable_ = closable;
  // Set only when the text differs, so an unchanged snapshot leaves the label alone.
  if (title_.get_text().raw() != paper.title) {
    title_.set_text(paper.title);
    setAccessibleLabel(*this, paper.title);
  }
  showIcon(tabIcon(paper));
  if (active) {
    add_css_class("active");
  } else {
    remove_css_class("active");
  }
  // active_ starts empty, so the first update always sets the accessible selected state, even when
  // it is false.
  if (active != active_) setAccessibleSelected(*this, active);
  active_ = active;
  close_.set_visible(closable);
  closeAction_->set_enabled(closable);
  content_.set_margin_end(closable ? shell::tabTrailingPaddingClosable : shell::tabTrailingPadding);
}

void PaperTab::showIcon(TabIcon icon) {
  // icon_ starts empty, so the first call always installs an icon; a repeated icon returns here.
  if (icon_ == icon) return;
  icon_ = icon;
  if (icon == TabIcon::liveDot) {
    // The live dot replaces the image in the slot; a fresh LiveDot is made each time the icon
    // turns to liveDot.
    if (kindImage_.get_parent() != nullptr) iconSlot_.remove(kindImage_);
    liveDot_ = std::make_unique<LiveDot>(theme_);
    iconSlot_.append(*liveDot_);
    return;
  }
  if (liveDot_) {
    iconSlot_.remove(*liveDot_);
    liveDot_.reset();
  }
  kindImage_.set_from_icon_name(iconName(kindIcon(icon)));
  if (kindImage_.get_parent() == nullptr) iconSlot_.append(kindImage_);
}

void PaperTab::activatePaper() { model_.send(command::activatePaper(paper_.id)); }

void PaperTab::closePaper() {
  if (closable_) model_.send(command::closePaper(paper_.id));
}

void PaperTab::showMenu(double x, double y) {
  if (!closable_) return;
  // A 1×1 rectangle at the given point anchors the popover there.
  const Gdk::Rectangle at(static_cast<int>(x), static_cast<int>(y), 1, 1);
  menu_.set_pointing_to(at);
  menu_.popup();
}

Gtk::SizeRequestMode PaperTab::get_request_mode_vfunc() const {
  // Constant size: neither width nor height depends on the other, matching the fixed width below.
  return Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void PaperTab::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  content_.measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
  // Every tab asks for the same: its title is cut short rather than widen it.
  // The sizes are outer ones; the toolkit adds the border to what is said here.
  constexpr int borders = 2 * shell::tabBorder;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    // The content's measured width is thrown away; only the vertical case keeps the content's
    // figure.
    minimum = shell::tabMinimumWidth - borders;
    natural = shell::tabIdealWidth - borders;
  } else {
    // The larger of the content's height and the tab height less borders, so taller content still
    // fits.
    minimum = natural = std::max(minimum, shell::tabHeight - borders);
  }
  minimumBaseline = naturalBaseline = -1;
}

void PaperTab::size_allocate_vfunc(int width, int height, int baseline) {
  content_.size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
  // The popover is presented on each allocation so it stays placed against the tab.
  menu_.present();
}

}  // namespace vellora
