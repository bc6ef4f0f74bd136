#pragma once
// How the commands are grouped into menus and sections. The menu bar (for
// desktops that show one) and the keyboard shortcuts window take the menus;
// the title bar's main menu is one flat menu in sections, as GNOME's
// applications have it.

#include <string_view>
#include <vector>

#include "presentation/commands.h"

namespace vellora {

struct MenuLayout {
  std::string_view title;
  std::vector<std::vector<Command>> sections;
};

// File, View, Lesson, Window and Help, in order.
const std::vector<MenuLayout>& menuLayout();

// The main menu's sections: new lesson and paper; the view; the lesson; the
// application.
const std::vector<std::vector<Command>>& mainMenuSections();

}  // namespace vellora
