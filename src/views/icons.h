#pragma once
// The application's own symbolic icons. Views look every icon up through
// `iconName` so the names live in one table, next to the SVGs in data/icons.

#include <span>

namespace vellora {

// allIcons() runs from the first enumerator to `warning`: keep it last.
enum class Icon {
  add,
  close,
  closeCircleFilled,
  settings,
  more,
  menu,
  folder,
  folderAdd,
  tray,
  lesson,
  lessons,
  courses,
  newLesson,
  call,
  search,
  chevronLeft,
  chevronRight,
  camera,
  deskCamera,
  upgrade,
  expand,
  collapse,
  logOut,
  usage,
  support,
  help,
  invite,
  checkmark,
  pin,
  warning,
};

// The themed icon name, e.g. "vellora-folder-add-symbolic".
[[nodiscard]] const char* iconName(Icon icon);
[[nodiscard]] std::span<const Icon> allIcons();

}  // namespace vellora
