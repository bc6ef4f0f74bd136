#pragma once
// Every command of the window as an application action ("app.new-paper"),
// with its accelerators from the one shortcut table, kept enabled or
// disabled and titled as the model says; and the menu model that the menu
// bar and the main menu show. Actions only call the model, the web host and
// the camera, through the handlers given here.

#include <giomm/actionmap.h>
#include <giomm/menu.h>
#include <giomm/simpleaction.h>

#include <functional>
#include <map>
#include <vector>

#include "model/app_model.h"
#include "presentation/commands.h"

namespace Gtk {
class Application;
}

namespace vellora {

struct CommandHandlers {
  std::function<void()> reload, back, forward, toggleFullScreen, checkForUpdates;
  std::function<void()> showShortcuts, showAbout, quit, popUpMainMenu;
  // Close the window, as its close button would.
  std::function<void()> closeWindow;
};

class MenuCommands {
 public:
  MenuCommands(Gio::ActionMap& actions, AppModel& model, CommandHandlers handlers, bool hasUpdater);

  static void installAccelerators(Gtk::Application& application);
  // The menu bar: File, View, Lesson, Window, Develop (for developers) and Help.
  [[nodiscard]] Glib::RefPtr<Gio::Menu> menu() const { return menu_; }
  // The title bar's main menu: one menu in sections, no submenus.
  [[nodiscard]] Glib::RefPtr<Gio::Menu> mainMenu() const { return mainMenu_; }
  [[nodiscard]] Glib::RefPtr<Gio::SimpleAction> action(Command command) const;

  // The Develop menu's servers: the production origin and the local one.
  static std::vector<std::pair<std::string, Url>> developmentServers();

 private:
  void addActions(Gio::ActionMap& actions);
  void run(Command command);
  void buildMenu();
  void buildMainMenu();
  Glib::RefPtr<Gio::Menu> section(const std::vector<Command>& commands);
  Glib::RefPtr<Gio::Menu> serverSection() const;
  void refresh();

  // A menu item whose title flips, and where it sits.
  struct Placed {
    Glib::RefPtr<Gio::Menu> section;
    int index;
    std::string title;
  };

  AppModel& model_;
  CommandHandlers handlers_;
  bool hasUpdater_;
  std::map<Command, Glib::RefPtr<Gio::SimpleAction>> actions_;
  Glib::RefPtr<Gio::SimpleAction> server_;
  Glib::RefPtr<Gio::Menu> menu_;
  Glib::RefPtr<Gio::Menu> mainMenu_;
  std::multimap<Command, Placed> placed_;  // once in each menu
  std::vector<Subscription> watches_;
};

}  // namespace vellora
