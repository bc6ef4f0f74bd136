/*
 * Builds the account menu as a popover parented to the account button: a focusable body holding a
 * stack of three pages (account rows, usage, help). The model's accountMenuOpen drives it.
 * showOpen pops it up and fades the opacity to 1, or fades to 0, and the opacity callback then
 * pops it down. Every way of closing it ends with the model set false: a row, Escape, or a click
 * outside through signal_closed. A capture-phase key controller sends Escape and the arrows to
 * escape and arrow, and keyboard focus on a row is what marks that row as lit.
 */
#include "views/account/account_menu.h"

#include <gtkmm/button.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/image.h>
#include <gtkmm/root.h>

#include "core/animation.h"
#include "model/app_info.h"
#include "model/commands.h"
#include "presentation/account_text.h"
#include "presentation/commands.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {
namespace {

// One row of the first page: the hint is shown at the row's right, and disclosure adds a chevron
// for rows that open a page.
struct RowSpec {
  Icon icon;
  const char* title;
  std::optional<std::string> hint;
  bool disclosure;
};

// The shortcuts the help page lists, named as the student would.
struct ShortcutLine {
  const char* label;
  Command command;
};
// The key text beside each entry comes from shortcutLabel once, when the help page is built.
constexpr std::array<ShortcutLine, 4> helpShortcuts{{
    {"New lesson", Command::newLesson},
    {"Search lessons", Command::searchLessons},
    {"Start or end live voice", Command::goLive},
    {"Show or hide lessons", Command::showLessons},
}};

// Every opening and closing fades, however it came about.
constexpr Animation fade = Animation::easeOut(shell::hoverSeconds);

// Managed, so the container it is appended to owns it; the label is left-aligned.
Gtk::Label& label(const std::string& text, const char* cssClass) {
  auto* made = Gtk::make_managed<Gtk::Label>(text);
  made->add_css_class(cssClass);
  made->set_xalign(0);
  return *made;
}

}  // namespace

AccountMenu::AccountMenu(AppModel& model, const ChromeTheme& theme, Desktop& desktop,
                         Gtk::Widget& button)
    : model_(model),
      desktop_(desktop),
      button_(button),
      body_(Gtk::Orientation::VERTICAL),
      accountPage_(Gtk::Orientation::VERTICAL),
      usagePage_(Gtk::Orientation::VERTICAL),
      helpPage_(Gtk::Orientation::VERTICAL),
      avatar_(theme, shell::accountAvatar),
      opacity_(*this, 0, [this](double value) {
        set_opacity(value);
        // Popdown waits until the fade-out reaches 0, and only if the model still says closed; a
        // reopen during the fade keeps the popover up.
        if (value <= 0 && !*model_.accountMenuOpen && get_visible()) popdown();
      }) {
  add_css_class("account-menu");
  set_has_arrow(false);
  set_valign(Gtk::Align::END);  // its foot on the pointed-to spot, over the rail's foot
  setAccessibleLabel(*this, "Account menu");
  // The border and padding are the surface's: the body is what is inside them.
  body_.set_size_request(shell::accountMenuWidth - 2 * (shell::accountMenuPadding + 1), -1);
  body_.set_focusable(true);
  body_.add_css_class("account-menu-body");
  buildAccountPage();
  buildUsagePage();
  buildHelpPage();
  pages_.add(accountPage_, "account");
  pages_.add(usagePage_, "usage");
  pages_.add(helpPage_, "help");
  // Each page takes only its own size: measuring a hidden page of wrapped
  // labels against its one-line height would widen the menu.
  pages_.set_hhomogeneous(false);
  pages_.set_vhomogeneous(false);
  body_.append(pages_);
  set_child(body_);
  // Parented by hand, so the destructor must unparent it while the button still exists.
  set_parent(button);

  // Before the rows and the pages: Escape and the arrows mean what the
  // menu says, not what the list or the popover would make of them.
  auto keys = Gtk::EventControllerKey::create();
  // Capture phase lets this controller see keys before the focused row or list does; returning
  // true stops them there.
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      [this](guint key, guint, Gdk::ModifierType) {
        switch (key) {
          case GDK_KEY_Escape:
            escape();
            return true;
          case GDK_KEY_Down:
          case GDK_KEY_KP_Down:
            // arrow returns false off the first page, so the key goes on to the page's own
            // widgets.
            return arrow(true);
          case GDK_KEY_Up:
          case GDK_KEY_KP_Up:
            return arrow(false);
          default:
            return false;
        }
      },
      false);
  add_controller(keys);

  // Closed by a click outside (the popover's own rule) or by the menu
  // itself: the model follows, and the page gets the keyboard back.
  signal_closed().connect([this] {
    // Resets the fade to 0, so the next opening fades in from nothing rather than from wherever an
    // interrupted fade stood.
    opacity_.jumpTo(0);
    model_.accountMenuOpen.set(false);
    if (model_.hasWeb()) model_.web().focusPage();
  });

  // Each observer keeps its part of the menu current while the menu is closed too, so opening
  // shows fresh text.
  watches_.push_back(model.account.observe([this](const auto&) { showAccount(); }));
  watches_.push_back(model.usage.observe([this](const auto&) { showUsage(); }));
  // Hiding the chrome closes the menu through the model (AccountMenuCloser).
  watches_.push_back(model.accountMenuOpen.observe([this](const bool&) { showOpen(); }));
  showAccount();
  showUsage();
  // If the model already says open when the menu is built, it pops up at once.
  showOpen();
}

// Undoes the set_parent from the constructor.
AccountMenu::~AccountMenu() { unparent(); }

Gtk::ListBox& AccountMenu::rowList() {
  auto* list = Gtk::make_managed<Gtk::ListBox>();
  list->add_css_class("account-rows");
  list->set_selection_mode(Gtk::SelectionMode::NONE);
  // With no selection, a single click activates a row without leaving it selected; the light is
  // keyboard focus, not selection.
  list->set_activate_on_single_click(true);
  return *list;
}

void AccountMenu::buildAccountPage() {
  auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 9);
  header->set_margin_start(10);
  header->set_margin_end(10);
  header->set_margin_top(9);
  header->set_margin_bottom(9);
  auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
  name_.add_css_class("account-name");
  detail_.add_css_class("account-detail");
  for (auto* text : {&name_, &detail_}) {
    text->set_xalign(0);
    text->set_ellipsize(Pango::EllipsizeMode::END);
    text->set_single_line_mode(true);
    texts->append(*text);
  }
  texts->set_hexpand(true);
  header->append(avatar_);
  header->append(*texts);
  accountPage_.append(*header);
  accountPage_.append(separator());

  // Order matters: activate switches on these indices. Usage and Help carry chevrons because they
  // open pages, and Settings shows its shortcut as a hint.
  const std::array<RowSpec, rows> specs{{
      {Icon::invite, "Invite a friend", std::nullopt, false},
      {Icon::usage, "Usage remaining", std::nullopt, true},
      {Icon::help, "Help", std::nullopt, true},
      {Icon::settings, "Settings", shortcutLabel(Command::settings), false},
      {Icon::logOut, "Log out", std::nullopt, false},
  }};
  accountRows_ = &rowList();
  setAccessibleLabel(*accountRows_, "Account");
  for (int i = 0; i < rows; ++i) {
    const auto& spec = specs[static_cast<std::size_t>(i)];
    auto* row =
        Gtk::make_managed<AccountMenuRow>(spec.icon, spec.title, spec.hint, spec.disclosure);
    // When the pointer leaves the lit row, the body takes focus, so no row stays lit under a
    // pointer that has gone.
    row->onPointerLeft = [this] { body_.grab_focus(); };
    // The last row, Log out, gets a separator above it as its header.
    if (i == rows - 1) row->set_header(separator());
    accountRows_->append(*row);
    rows_[static_cast<std::size_t>(i)] = row;
  }
  accountRows_->signal_row_activated().connect(
      [this](Gtk::ListBoxRow* row) { activate(row->get_index()); });
  accountPage_.append(*accountRows_);
}

Gtk::Widget& AccountMenu::subPageHeader(const std::string& title) {
  auto* back = Gtk::make_managed<Gtk::Button>();
  back->add_css_class("sub-page-header");
  back->set_has_frame(false);
  setAccessibleLabel(*back, "Back to account");
  auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  auto* chevron = Gtk::make_managed<Gtk::Image>();
  hideFromAssistiveTechnologies(*chevron);
  chevron->set_from_icon_name(iconName(Icon::chevronLeft));
  auto* text = Gtk::make_managed<Gtk::Label>(title);
  text->set_xalign(0);
  text->set_hexpand(true);
  content->append(*chevron);
  content->append(*text);
  back->set_child(*content);
  // The back header returns to the account page; escape does the same from the keyboard.
  back->signal_clicked().connect([this] { showPage(Page::account); });
  return *back;
}

// Each call makes a new managed box, because a widget can sit in only one container.
Gtk::Widget& AccountMenu::separator() {
  auto* line = Gtk::make_managed<Gtk::Box>();
  line->add_css_class("menu-separator");
  return *line;
}

void AccountMenu::buildUsagePage() {
  usagePage_.append(subPageHeader("Usage remaining"));
  usagePage_.append(separator());
  auto* body = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
  body->set_margin_start(11);
  body->set_margin_end(11);
  body->set_margin_top(11);
  body->set_margin_bottom(11);
  usageTitle_.add_css_class("usage-title");
  usageDetail_.add_css_class("usage-detail");
  usageNote_.add_css_class("usage-detail");
  for (auto* text : {&usageTitle_, &usageDetail_, &usageNote_}) {
    text->set_xalign(0);
    text->set_wrap(true);
    // Asks for no width of its own beyond its longest word: the menu's
    // width rules, and the text wraps in it.
    text->set_max_width_chars(1);
  }
  usageBar_.add_css_class("usage-progress");
  setAccessibleLabel(usageBar_, "Lessons used today");
  body->append(usageTitle_);
  body->append(usageDetail_);
  body->append(usageBar_);
  body->append(usageNote_);
  usagePage_.append(*body);
}

void AccountMenu::buildHelpPage() {
  helpPage_.append(subPageHeader("Help"));
  helpPage_.append(separator());
  auto& heading = label("Keyboard shortcuts", "help-heading");
  heading.set_margin_start(10);
  heading.set_margin_end(10);
  heading.set_margin_top(8);
  heading.set_margin_bottom(8);
  helpPage_.append(heading);
  for (const auto& line : helpShortcuts) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    row->add_css_class("shortcut-line");
    row->set_margin_start(10);
    row->set_margin_end(10);
    auto& name = label(line.label, "shortcut-label");
    name.set_hexpand(true);
    auto& keys = label(shortcutLabel(line.command), "shortcut-keys");
    row->append(name);
    row->append(keys);
    helpPage_.append(*row);
  }
  helpPage_.append(separator());
  auto& support = rowList();
  setAccessibleLabel(support, "Support");
  support.append(
      *Gtk::make_managed<AccountMenuRow>(Icon::support, "Contact support", std::nullopt, false));
  // The menu starts closing first; if the mailto link does not parse, nothing opens, but the menu
  // still closes.
  support.signal_row_activated().connect([this](Gtk::ListBoxRow*) {
    dismiss();
    if (auto mail = Url::parse("mailto:" + std::string(supportAddress()))) desktop_.open(*mail);
  });
  helpPage_.append(support);
  auto& address = label(std::string(supportAddress()), "support-address");
  address.set_margin_start(34);
  address.set_margin_bottom(7);
  // Selectable, so the address can be copied by hand.
  address.set_selectable(true);
  helpPage_.append(address);
}

// Rows 0, 3 and 4 close the menu and then act; rows 1 and 2 only switch pages and keep it open;
// any other index does nothing.
void AccountMenu::activate(int row) {
  switch (row) {
    case 0:
      dismiss();
      model_.inviteFriend();
      break;
    case 1:
      showPage(Page::usage);
      break;
    case 2:
      showPage(Page::help);
      break;
    case 3:
      dismiss();
      model_.web().open("/settings");
      break;
    case 4:
      dismiss();
      model_.send(command::signOut());
      break;
    default:
      break;
  }
}

void AccountMenu::escape() {
  // On a sub-page, Escape goes back one page; on the first page, it closes the menu through the
  // model.
  if (page_ != Page::account) {
    showPage(Page::account);
  } else {
    dismiss();
  }
}

// Reads focus straight from rows_, so it needs buildAccountPage to have filled every slot.
std::optional<int> AccountMenu::lit() const {
  for (int i = 0; i < rows; ++i) {
    if (rows_.at(static_cast<std::size_t>(i))->has_focus()) return i;
  }
  return std::nullopt;
}

// On the first page the arrows walk the rows round; from none, Down lights
// the first and Up the last. On the other pages they are the page's.
bool AccountMenu::arrow(bool down) {
  if (page_ != Page::account) return false;
  const auto from = lit();
  // Adding rows - 1 steps back one without going negative. With 5 rows: from 4, Down gives (4+1)%5
  // = 0; from 0, Up gives (0+4)%5 = 4; with no row lit, Down gives 0 and Up gives 4.
  const int to = from ? (*from + (down ? 1 : rows - 1)) % rows : (down ? 0 : rows - 1);
  row(to).grab_focus();
  return true;
}

void AccountMenu::showPage(Page page) {
  page_ = page;
  // Any page other than usage or help falls back to the account child.
  pages_.set_visible_child(page == Page::usage ? "usage" : page == Page::help ? "help" : "account");
  // Focus on the body, rather than on a row, so no row keeps the light after a page switch.
  body_.grab_focus();  // nothing lit; the keyboard still works
}

void AccountMenu::showOpen() {
  // The menu counts as open only while the chrome shows and the model says open.
  const bool open = model_.showsChrome() && *model_.accountMenuOpen;
  // Page reset, placement and popup happen only on the change from hidden to shown; placement is
  // worked out afresh on each opening.
  if (open && !get_visible()) {
    showPage(Page::account);
    placeOverTheRail();
    popup();
    body_.grab_focus();  // again: before it showed, the menu could not take it
  }
  // When opening, fade to 1; when closing while still visible, fade to 0, and the opacity callback
  // pops the menu down; when closed and hidden, do nothing.
  if (open || get_visible()) opacity_.moveTo(open ? 1 : 0, fade);
}

// The menu's foot-and-leading corner sits a little beside and above the
// window's foot-and-leading corner, over the rail.
void AccountMenu::placeOverTheRail() {
  auto* window = dynamic_cast<Gtk::Widget*>(button_.get_root());
  // With no widget root, for instance a button not yet in a window, the menu keeps whatever
  // placement it had.
  if (window == nullptr) return;
  const bool rtl = get_direction() == Gtk::TextDirection::RTL;
  // In right-to-left text, the leading edge is the window's right, so the offset is taken from the
  // width.
  const double x =
      rtl ? window->get_width() - shell::accountMenuLeading : shell::accountMenuLeading;
  const double y = window->get_height() - shell::accountMenuBottom;
  double bx = 0, by = 0;
  // The window-relative point is turned into button coordinates, since set_pointing_to is relative
  // to the parent; if that fails, the placement is left as it was.
  if (!window->translate_coordinates(button_, x, y, bx, by)) return;
  set_position(rtl ? Gtk::PositionType::LEFT : Gtk::PositionType::RIGHT);
  const int px = static_cast<int>(bx), py = static_cast<int>(by);
  // A 1×1 rectangle whose edge facing the menu, and whose foot, fall on the computed point: px - 1
  // when the menu opens to the right, px when it opens to the left.
  set_pointing_to(Gdk::Rectangle(rtl ? px : px - 1, py - 1, 1, 1));
}

void AccountMenu::showAccount() {
  const auto& account = *model_.account;
  name_.set_text(displayName(account));
  detail_.set_text(accountDetail(account));
  avatar_.setAccount(account, *model_.server());
}

void AccountMenu::showUsage() {
  // Recomputed from the model each time; the bar and the note exist only when the summary carries
  // progress.
  const auto summary = usageSummary(*model_.usage);
  usageTitle_.set_text(summary.title);
  usageDetail_.set_text(summary.detail);
  usageBar_.set_visible(summary.progress.has_value());
  usageNote_.set_visible(summary.progress.has_value());
  if (summary.progress) {
    // The note under the bar; the detail line above it is then empty.
    usageNote_.set_text(summary.detail);
    usageDetail_.set_visible(false);
    const auto [value, total] = *summary.progress;
    // A total of 0 or less leaves the bar empty instead of dividing by it.
    usageBar_.set_fraction(total > 0 ? value / total : 0);
    // Gives assistive technologies the summary's own value text for the bar.
    gtk_accessible_update_property(GTK_ACCESSIBLE(usageBar_.gobj()),
                                   GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   summary.progressValue.c_str(), -1);
  } else {
    usageDetail_.set_visible(true);
  }
}

// Closing always goes through the model; its observer, showOpen, starts the fade.
void AccountMenu::dismiss() { model_.accountMenuOpen.set(false); }

}  // namespace vellora
