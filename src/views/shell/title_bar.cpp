/*
 * Builds the title bar as one horizontal row whose children sit in a fixed order, then keeps that
 * row in step with the model. Model observers call three routines. layOutBrand shows or hides the
 * window controls and sizes the brand slot. showMiddle chooses between the paper tabs and the
 * settings heading, and fades the lesson actions. showToast fades the toast text in or out. The
 * subscriptions are kept in watches_ for as long as the bar lives. The first pass runs inside
 * withoutAnimation, so the opening state appears without transitions.
 */
#include "views/shell/title_bar.h"

#include <glibmm/main.h>
#include <gtkmm/image.h>
#include <gtkmm/settings.h>

#include "presentation/commands.h"
#include "presentation/shell_metrics.h"
#include "presentation/title_bar_rules.h"
#include "views/accessible.h"
#include "views/icons.h"

namespace vellora {

TitleBar::TitleBar(AppModel& model, const ChromeTheme& theme)
    : model_(model),
      row_(Gtk::Orientation::HORIZONTAL, 0),
      brand_(Gtk::Orientation::HORIZONTAL, shell::brandSpacing),
      mark_(theme, shell::brandMarkSize),
      brandWidth_(brand_, 0,
                  [this](double width) {
                    // brandWidth_ calls this on each animation step; the width is rounded to whole
                    // pixels, and -1 leaves the height free.
                    brand_.set_size_request(static_cast<int>(std::lround(width)), -1);
                  }),
      tabs_(model, theme),
      settingsHeading_(Gtk::Orientation::HORIZONTAL, 8),
      mainMenu_() {
  add_css_class("title-bar");
  set_size_request(-1, shell::titleBarHeight);
  row_.set_margin_end(shell::titleBarTrailingMargin);
  set_child(row_);

  for (auto* controls : {&startControls_, &endControls_}) {
    controls->set_valign(Gtk::Align::CENTER);
    // When a side gains or loses its buttons, the leading width that brandSlot depends on may
    // change, so the slot is recomputed.
    controls->property_empty().signal_changed().connect([this] { layOutBrand(); });
  }
  startControls_.set_margin_start(6);
  // Another decoration layout changes how wide the leading controls are.
  Gtk::Settings::get_default()->property_gtk_decoration_layout().signal_changed().connect(
      sigc::track_object(
          [this] {
            // The layout is redone in an idle pass rather than inside the notification.
            // track_object drops both callbacks once the bar is destroyed, so neither runs on a
            // dead bar.
            Glib::signal_idle().connect_once(sigc::track_object([this] { layOutBrand(); }, *this));
          },
          *this));

  // The brand: one element, "Vellora", for assistive technologies.
  brand_.set_overflow(Gtk::Overflow::HIDDEN);
  // This is only a starting value; layOutBrand replaces it with the slot's leading margin on every
  // pass.
  brand_.set_margin_start(shell::brandLeadingMargin);
  setAccessibleLabel(brand_, "Vellora");
  name_.set_text("Vellora");
  name_.add_css_class("brand-name");
  // The name sits inside a FadeBin so layOutBrand can fade it in and out instead of cutting it.
  nameFade_.setChild(name_);
  brand_.append(mark_);
  brand_.append(nameFade_);

  auto* gear = Gtk::make_managed<Gtk::Image>();
  gear->set_from_icon_name(iconName(Icon::settings));
  // The "Settings" label beside it already carries the heading's meaning.
  hideFromAssistiveTechnologies(*gear);
  auto* settings = Gtk::make_managed<Gtk::Label>("Settings");
  settingsHeading_.add_css_class("settings-heading");
  settingsHeading_.set_margin_start(shell::settingsHeadingLeading);
  settingsHeading_.append(*gear);
  settingsHeading_.append(*settings);

  spacer_.set_hexpand(true);
  // The spacer takes all spare width, pushing the toast, actions, menu and trailing controls
  // toward the end, and the minimum keeps a gap even when the row is tight.
  spacer_.set_size_request(shell::titleSpacerMinimum, -1);
  toast_.add_css_class("toast");
  toast_.set_single_line_mode(true);
  // The toast stays on one line and is cut with an ellipsis, so long text cannot make the bar
  // taller.
  toast_.set_ellipsize(Pango::EllipsizeMode::END);
  toast_.set_valign(Gtk::Align::CENTER);
  toastFade_.setChild(toast_);
  toastFade_.set_margin_end(8);
  actionsFade_.setChild(actions_);

  mainMenu_.set_icon_name(iconName(Icon::menu));
  mainMenu_.set_has_frame(false);
  mainMenu_.set_always_show_arrow(false);
  mainMenu_.set_valign(Gtk::Align::CENTER);
  mainMenu_.add_css_class("chrome-button");
  mainMenu_.set_tooltip_text(withShortcut("Main menu", Command::primaryMenu));
  setAccessibleLabel(mainMenu_, "Main menu");

  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{
           &startControls_, &brand_, &tabs_, &settingsHeading_, &spacer_, &toastFade_,
           &actionsFade_, &mainMenu_, &endControls_}) {
    // Appending order is the visual order of the row.
    row_.append(*part);
  }

  // Whether chrome is shown affects both the brand slot and which middle part appears.
  watches_.push_back(model.chromeShown().observe([this](const bool&) {
    layOutBrand();
    showMiddle();
  }));
  watches_.push_back(model.panelOpen.observe([this](const bool&) { layOutBrand(); }));
  watches_.push_back(model.fullScreen.observe([this](const bool&) { layOutBrand(); }));
  watches_.push_back(model.workspace.observe([this](const auto&) { showMiddle(); }));
  watches_.push_back(model.path.observe([this](const auto&) { showMiddle(); }));
  watches_.push_back(model.toast.observe([this](const auto&) { showToast(); }));
  // The initial pass runs once, after all observers are attached.
  withoutAnimation([&] {
    layOutBrand();
    showMiddle();
    showToast();
  });
}

// Returns 0 in full screen or when there are no leading buttons. Otherwise it returns the natural
// width plus the start margin; for example, a natural width of 80 gives 80 + 6 = 86.
int TitleBar::leadingControlsWidth() const {
  if (*model_.fullScreen || startControls_.get_empty()) return 0;
  int minimum = 0, natural = 0, ignored = 0;
  startControls_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, ignored, ignored);
  return natural + startControls_.get_margin_start();
}

void TitleBar::layOutBrand() {
  // In full screen the desktop owns the window controls.
  startControls_.set_visible(!*model_.fullScreen && !startControls_.get_empty());
  endControls_.set_visible(!*model_.fullScreen && !endControls_.get_empty());
  // brandSlot turns chrome visibility, panel state and the leading width into a margin, a width
  // and whether the mark and the name show.
  const auto slot = brandSlot(model_.showsChrome(), *model_.panelOpen, leadingControlsWidth());
  brand_.set_margin_start(slot.leadingMargin);
  // The width animates toward its target; the lambda in the constructor applies each step.
  brandWidth_.moveTo(slot.width);
  mark_.set_visible(slot.showsMark);
  nameFade_.setShown(slot.showsName);
}

void TitleBar::showMiddle() {
  const auto& workspace = *model_.workspace;
  const auto middle = titleMiddle(workspace.has_value(), *model_.path, model_.showsChrome());
  tabs_.set_visible(middle == TitleMiddle::paperTabs);
  settingsHeading_.set_visible(middle == TitleMiddle::settingsHeading);
  // Without a workspace the tabs keep their last contents, and titleMiddle, given has_value(),
  // decides whether they show.
  if (workspace) tabs_.show(*workspace);
  actionsFade_.setShown(showsLessonActions(workspace));
}

void TitleBar::showToast() {
  const auto& text = *model_.toast;
  // When the toast is cleared, the label keeps its old text while it fades out.
  if (text) toast_.set_text(*text);
  toastFade_.setShown(text.has_value());
}

void TitleBar::setMainMenu(const Glib::RefPtr<Gio::MenuModel>& menu) {
  mainMenu_.set_menu_model(menu);
  // The button sits near the window's trailing edge: the menu hangs from its
  // trailing side, inward, so it stays inside the window.
  if (auto* popover = mainMenu_.get_popover()) popover->set_halign(Gtk::Align::END);
}

// Opens the menu without a click, for callers that trigger it by command.
void TitleBar::popUpMainMenu() { mainMenu_.popup(); }

}  // namespace vellora
