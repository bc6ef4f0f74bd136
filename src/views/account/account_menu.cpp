#include "views/account/account_menu.h"

#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/image.h>

#include "model/app_info.h"
#include "model/commands.h"
#include "presentation/account_text.h"
#include "presentation/commands.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {
namespace {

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
constexpr std::array<ShortcutLine, 4> helpShortcuts{{
    {"New lesson", Command::newLesson},
    {"Search lessons", Command::searchLessons},
    {"Start or end live voice", Command::goLive},
    {"Show or hide lessons", Command::showLessons},
}};

Gtk::Label& label(const std::string& text, const char* cssClass) {
  auto* made = Gtk::make_managed<Gtk::Label>(text);
  made->add_css_class(cssClass);
  made->set_xalign(0);
  return *made;
}

}  // namespace

AccountMenu::AccountMenu(AppModel& model, const ChromeTheme& theme, Desktop& desktop)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      theme_(theme),
      desktop_(desktop),
      accountPage_(Gtk::Orientation::VERTICAL),
      usagePage_(Gtk::Orientation::VERTICAL),
      helpPage_(Gtk::Orientation::VERTICAL),
      avatar_(theme, shell::accountAvatar) {
  add_css_class("account-menu");
  set_size_request(shell::accountMenuWidth, -1);
  set_focusable(true);
  setAccessibleLabel(*this, "Account menu");
  buildAccountPage();
  buildUsagePage();
  buildHelpPage();
  pages_.add(accountPage_, "account");
  pages_.add(usagePage_, "usage");
  pages_.add(helpPage_, "help");
  pages_.set_vhomogeneous(false);
  pages_.set_hhomogeneous(true);
  pages_.set_interpolate_size(true);
  append(pages_);

  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [this](guint key, guint, Gdk::ModifierType) {
        using K = AccountMenuKeys::Key;
        switch (key) {
          case GDK_KEY_Up:
            return press(K::up);
          case GDK_KEY_Down:
            return press(K::down);
          case GDK_KEY_Return:
          case GDK_KEY_KP_Enter:
            return press(K::enter);
          case GDK_KEY_Escape:
            return press(K::escape);
          default:
            return false;
        }
      },
      false);
  add_controller(keys);

  watches_.push_back(model.account.observe([this](const auto&) { showAccount(); }));
  watches_.push_back(model.usage.observe([this](const auto&) { showUsage(); }));
  showAccount();
  showUsage();
  showPage();
  // The keyboard works at once.
  signal_map().connect([this] {
    Glib::signal_idle().connect_once(sigc::track_object([this] { grab_focus(); }, *this));
  });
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

  const std::array<RowSpec, AccountMenuKeys::rows> specs{{
      {Icon::invite, "Invite a friend", std::nullopt, false},
      {Icon::usage, "Usage remaining", std::nullopt, true},
      {Icon::help, "Help", std::nullopt, true},
      {Icon::settings, "Settings", shortcutLabel(Command::settings), false},
      {Icon::logOut, "Log out", std::nullopt, false},
  }};
  for (int i = 0; i < AccountMenuKeys::rows; ++i) {
    const auto& spec = specs[static_cast<std::size_t>(i)];
    auto& row = rows_[static_cast<std::size_t>(i)];
    row = std::make_unique<AccountMenuRow>(spec.icon, spec.title, spec.hint, spec.disclosure);
    row->onClick = [this, i] { activate(i); };
    row->onHover = [this, i](bool inside) {
      if (inside) {
        keys_.pointerEntered(i);
      } else {
        keys_.pointerLeft(i);
      }
      showLit();
    };
    if (i == AccountMenuKeys::rows - 1) accountPage_.append(separator());
    accountPage_.append(*row);
  }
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
  back->signal_clicked().connect([this] {
    keys_.showAccountPage();
    showPage();
    grab_focus();
  });
  return *back;
}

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
  support_ =
      std::make_unique<AccountMenuRow>(Icon::support, "Contact support", std::nullopt, false);
  support_->onClick = [this] {
    dismiss();
    if (auto mail = Url::parse("mailto:" + std::string(supportAddress()))) desktop_.open(*mail);
  };
  support_->onHover = [this](bool inside) { support_->setLit(inside); };
  helpPage_.append(*support_);
  auto& address = label(std::string(supportAddress()), "support-address");
  address.set_margin_start(34);
  address.set_margin_bottom(7);
  address.set_selectable(true);
  helpPage_.append(address);
}

bool AccountMenu::press(AccountMenuKeys::Key key) {
  using O = AccountMenuKeys::Outcome;
  const auto outcome = keys_.press(key);
  switch (outcome) {
    case O::ignored:
      return false;
    case O::moved:
      showLit();
      return true;
    case O::activate:
      if (auto row = keys_.activatedRow()) activate(*row);
      return true;
    case O::back:
      showPage();
      return true;
    case O::dismiss:
      dismiss();
      return true;
  }
  return false;
}

void AccountMenu::activate(int row) {
  keys_.ran(row);
  showLit();
  switch (row) {
    case 0:
      dismiss();
      model_.inviteFriend();
      break;
    case 1:
    case 2:
      showPage();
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

void AccountMenu::showPage() {
  using P = AccountMenuKeys::Page;
  const auto page = keys_.page();
  pages_.set_visible_child(page == P::usage ? "usage" : page == P::help ? "help" : "account");
  showLit();
}

void AccountMenu::showLit() {
  for (int i = 0; i < AccountMenuKeys::rows; ++i) row(i).setLit(keys_.selected() == i);
}

void AccountMenu::showAccount() {
  const auto& account = *model_.account;
  name_.set_text(displayName(account));
  detail_.set_text(accountDetail(account));
  avatar_.setAccount(account, *model_.server());
}

void AccountMenu::showUsage() {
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
    usageBar_.set_fraction(total > 0 ? value / total : 0);
    gtk_accessible_update_property(GTK_ACCESSIBLE(usageBar_.gobj()),
                                   GTK_ACCESSIBLE_PROPERTY_VALUE_TEXT,
                                   summary.progressValue.c_str(), -1);
  } else {
    usageDetail_.set_visible(true);
  }
}

void AccountMenu::dismiss() {
  model_.accountMenuOpen.set(false);
  if (model_.hasWeb()) model_.web().focusPage();
}

}  // namespace vellora
