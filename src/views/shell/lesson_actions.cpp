/*
 * Builds the title bar's lesson menu from the command table. Each item's label and action name
 * come from commandInfo(), so the menu follows the commands. It has two sections: the downloads
 * and the transcript copy, then restarting the lesson.
 */
#include "views/shell/lesson_actions.h"

#include <giomm/menu.h>

#include "presentation/commands.h"
#include "views/accessible.h"
#include "views/icons.h"
#include "views/ustring.h"

namespace vellora {
namespace {

// The item is added under the command's title and triggers the command's action name.
void add(const Glib::RefPtr<Gio::Menu>& menu, Command command) {
  const auto& info = commandInfo(command);
  menu->append(ustring(info.title), ustring(info.action));
}

}  // namespace

LessonActions::LessonActions() {
  // Beside the main menu's button, it must not look like a second one.
  set_icon_name(iconName(Icon::lesson));
  set_has_frame(false);
  set_always_show_arrow(false);
  set_valign(Gtk::Align::CENTER);
  add_css_class("chrome-button");
  set_tooltip_text("Lesson menu");
  setAccessibleLabel(*this, "Lesson menu");
  auto downloads = Gio::Menu::create();
  add(downloads, Command::downloadBoard);
  add(downloads, Command::downloadNotes);
  add(downloads, Command::copyTranscript);
  // Restarting sits in a section of its own, set apart from the downloads.
  auto restart = Gio::Menu::create();
  add(restart, Command::restartLesson);
  auto menu = Gio::Menu::create();
  menu->append_section(downloads);
  menu->append_section(restart);
  set_menu_model(menu);
}

}  // namespace vellora
