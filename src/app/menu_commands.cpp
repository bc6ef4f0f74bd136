/*
 * Registers one application action per command in the command table and sends each activation
 * through run to the model or to a handler. It also builds two menu models from the shared layout.
 * While the sections are built, items whose titles flip are recorded in placed_. Whenever a
 * watched model value changes, refresh enables or disables each action and swaps in any changed
 * title. The actions must exist and both menus must be built before the first refresh. Developers
 * also get a radio server action and server sections bound to the model's server.
 */
#include "app/menu_commands.h"

#include <gtkmm/application.h>

#include "model/app_info.h"
#include "model/commands.h"
#include "presentation/menu_layout.h"
#include "presentation/menu_state.h"
#include "views/ustring.h"

namespace vellora {
namespace {

// "app.new-paper" is the action "new-paper" of the application.
Glib::ustring actionName(Command command) { return ustring(commandInfo(command).action.substr(4)); }

// Only the commands whose menu titles change with model state; only these are tracked in placed_
// for renaming.
bool flips(Command command) {
  return command == Command::showCourses || command == Command::showLessons ||
         command == Command::goLive || command == Command::pinCamera;
}

}  // namespace

MenuCommands::MenuCommands(Gio::ActionMap& actions, AppModel& model, CommandHandlers handlers,
                           bool hasUpdater)
    : model_(model), handlers_(std::move(handlers)), hasUpdater_(hasUpdater) {
  // Actions and menus come first, so the watches and the refresh at the end find every action and
  // placed item.
  addActions(actions);
  buildMenu();
  buildMainMenu();
  // Takes any arguments, so one lambda fits observers of values of different types.
  auto refreshAll = [this](const auto&...) { refresh(); };
  watches_.push_back(model.workspace.observe(refreshAll));
  watches_.push_back(model.chromeShown().observe(refreshAll));
  watches_.push_back(model.panelOpen.observe(refreshAll));
  watches_.push_back(model.panelTab().observe(refreshAll));
  watches_.push_back(model.canGoBack.observe(refreshAll));
  watches_.push_back(model.canGoForward.observe(refreshAll));
  watches_.push_back(model.paperChanged.connect([this] { refresh(); }));
  // Keeps the radio state in step when the server changes elsewhere; server_ is set only for
  // developers.
  watches_.push_back(model.server().observe([this](const Url& server) {
    if (server_) server_->set_state(Glib::Variant<Glib::ustring>::create(server.text()));
  }));
  refresh();
}

void MenuCommands::installAccelerators(Gtk::Application& application) {
  for (const auto& info : commandTable()) {
    std::vector<Glib::ustring> accelerators;
    // Each key becomes one accelerator string; a command with no keys gets an empty list.
    for (const auto& key : info.keys) accelerators.emplace_back(accelerator(key));
    application.set_accels_for_action(ustring(info.action), accelerators);
  }
}

void MenuCommands::addActions(Gio::ActionMap& actions) {
  for (const auto& info : commandTable()) {
    const Command command = info.command;
    // The action is kept by command so that refresh and action() can reach it later.
    actions_[command] = actions.add_action(actionName(command), [this, command] { run(command); });
  }
  if (model_.developer()) {
    server_ = Gio::SimpleAction::create_radio_string("server", model_.server()->text());
    server_->signal_activate().connect([this](const Glib::VariantBase& target) {
      const auto chosen = Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(target);
      // A target that does not parse as a URL is ignored.
      if (auto url = Url::parse(chosen.get().raw())) model_.useServer(*url);
    });
    actions.add_action(server_);
  }
}

Glib::RefPtr<Gio::SimpleAction> MenuCommands::action(Command command) const {
  // at() throws std::out_of_range for a command that has no action.
  return actions_.at(command);
}

std::vector<std::pair<std::string, Url>> MenuCommands::developmentServers() {
  const Url& production = defaultServer();
  return {{production.host(), production},
          {"Local (localhost:3000)", *Url::parse("http://localhost:3000")}};
}

void MenuCommands::run(Command command) {
  using C = Command;
  auto lesson = [this](command::LessonAction action) { model_.send(command::lesson(action)); };
  switch (command) {
    case C::settings:
      model_.web().open("/settings");
      break;
    case C::newLesson:
      model_.send(command::newLesson());
      break;
    case C::newPaper:
      model_.send(command::addPaper());
      break;
    case C::closePaper:
      // When the model closes no paper, the window is closed instead, if a handler is set.
      if (!model_.closeFrontPaper() && handlers_.closeWindow) handlers_.closeWindow();
      break;
    case C::showCourses:
      model_.showPanel(PanelTab::courses);
      break;
    case C::showLessons:
      model_.showPanel(PanelTab::lessons);
      break;
    case C::searchLessons:
      model_.focusSearch();
      break;
    case C::goLive:
      lesson(command::LessonAction::live);
      break;
    case C::pinCamera:
      // Does nothing without a paper camera; the new pin state is the opposite of the last report.
      if (auto* camera = model_.paperCamera()) camera->setPinned(!camera->report().pinned);
      break;
    case C::downloadBoard:
      lesson(command::LessonAction::png);
      break;
    case C::downloadNotes:
      lesson(command::LessonAction::notes);
      break;
    case C::copyTranscript:
      lesson(command::LessonAction::copy);
      break;
    case C::restartLesson:
      lesson(command::LessonAction::restart);
      break;
    case C::nextPaper:
      model_.cyclePaper(1);
      break;
    case C::previousPaper:
      model_.cyclePaper(-1);
      break;
    case C::paper1:
    case C::paper2:
    case C::paper3:
    case C::paper4:
    case C::paper5:
    case C::paper6:
      // paper1 to paper6 map to indices 0 to 5 by their distance from paper1, so paper3 selects
      // index 2.
      model_.selectPaper(static_cast<int>(command) - static_cast<int>(C::paper1));
      break;
    case C::back:
      if (handlers_.back) handlers_.back();
      break;
    case C::forward:
      if (handlers_.forward) handlers_.forward();
      break;
    case C::reload:
      if (handlers_.reload) handlers_.reload();
      break;
    case C::fullScreen:
      if (handlers_.toggleFullScreen) handlers_.toggleFullScreen();
      break;
    case C::checkForUpdates:
      if (handlers_.checkForUpdates) handlers_.checkForUpdates();
      break;
    case C::keyboardShortcuts:
      if (handlers_.showShortcuts) handlers_.showShortcuts();
      break;
    case C::about:
      if (handlers_.showAbout) handlers_.showAbout();
      break;
    case C::quit:
      if (handlers_.quit) handlers_.quit();
      break;
    case C::primaryMenu:
      if (handlers_.popUpMainMenu) handlers_.popUpMainMenu();
      break;
  }
}

Glib::RefPtr<Gio::Menu> MenuCommands::section(const std::vector<Command>& commands) {
  auto section = Gio::Menu::create();
  for (const Command command : commands) {
    const auto& info = commandInfo(command);
    if (flips(command)) {
      // The index is read before the append, so it is the item's position in this section. A
      // flipping command shown in both menus gets two entries.
      placed_.insert({command, {section, section->get_n_items(), std::string(info.title)}});
    }
    section->append(ustring(info.title), ustring(info.action));
  }
  return section;
}

Glib::RefPtr<Gio::Menu> MenuCommands::serverSection() const {
  auto servers = Gio::Menu::create();
  for (const auto& [label, url] : developmentServers()) {
    auto item = Gio::MenuItem::create(label, "");
    item->set_action_and_target("app.server", Glib::Variant<Glib::ustring>::create(url.text()));
    servers->append_item(item);
  }
  return servers;
}

void MenuCommands::buildMenu() {
  menu_ = Gio::Menu::create();
  for (const auto& layout : menuLayout()) {
    auto submenu = Gio::Menu::create();
    for (const auto& commands : layout.sections) submenu->append_section(section(commands));
    // The Develop submenu goes just before Help, and only for developers.
    if (layout.title == "Help" && model_.developer()) {
      auto develop = Gio::Menu::create();
      develop->append_section("Server", serverSection());
      menu_->append_submenu("Develop", develop);
    }
    menu_->append_submenu(ustring(layout.title), submenu);
  }
}

void MenuCommands::buildMainMenu() {
  mainMenu_ = Gio::Menu::create();
  for (const auto& commands : mainMenuSections()) mainMenu_->append_section(section(commands));
  if (model_.developer()) mainMenu_->append_section("Server", serverSection());
}

void MenuCommands::refresh() {
  for (auto& [command, action] : actions_) {
    const auto state = commandState(command, model_, hasUpdater_);
    action->set_enabled(state.enabled);
    const auto [first, last] = placed_.equal_range(command);
    for (auto placed = first; placed != last; ++placed) {
      auto& [section, index, title] = placed->second;
      // Titles that are unchanged are skipped, so a refresh replaces only the items that need it.
      if (title == state.title) continue;
      // A menu model's items cannot be renamed: the item is replaced.
      title = state.title;
      // Removing and inserting at the same index keeps the item's place and its action.
      section->remove(index);
      section->insert(index, title, ustring(commandInfo(command).action));
    }
  }
}

}  // namespace vellora
