#pragma once
// How the commands are grouped into menus and sections: the menu bar, the
// main menu and the keyboard shortcuts window are all built from this.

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

}  // namespace vellora
