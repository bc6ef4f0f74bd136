/*
 * Maps each Icon to its themed name through one switch, and lists every enumerator for callers
 * that walk all icons. allIcons fills a static array at compile time by casting 0 through warning
 * to Icon, which relies on the enumerators counting up from zero with warning last, as the header
 * asks.
 */
#include "views/icons.h"

#include <array>
#include <cstddef>

namespace vellora {

const char* iconName(Icon icon) {
  switch (icon) {
    case Icon::add:
      return "vellora-add-symbolic";
    case Icon::close:
      return "vellora-close-symbolic";
    case Icon::closeCircleFilled:
      return "vellora-close-circle-filled-symbolic";
    case Icon::settings:
      return "vellora-settings-symbolic";
    case Icon::more:
      return "vellora-more-symbolic";
    case Icon::menu:
      return "vellora-menu-symbolic";
    case Icon::folder:
      return "vellora-folder-symbolic";
    case Icon::folderAdd:
      return "vellora-folder-add-symbolic";
    case Icon::tray:
      return "vellora-tray-symbolic";
    case Icon::lesson:
      return "vellora-lesson-symbolic";
    case Icon::lessons:
      return "vellora-lessons-symbolic";
    case Icon::courses:
      return "vellora-courses-symbolic";
    case Icon::newLesson:
      return "vellora-new-lesson-symbolic";
    case Icon::call:
      return "vellora-call-symbolic";
    case Icon::search:
      return "vellora-search-symbolic";
    case Icon::chevronLeft:
      return "vellora-chevron-left-symbolic";
    case Icon::chevronRight:
      return "vellora-chevron-right-symbolic";
    case Icon::camera:
      return "vellora-camera-symbolic";
    case Icon::deskCamera:
      return "vellora-desk-camera-symbolic";
    case Icon::upgrade:
      return "vellora-upgrade-symbolic";
    case Icon::expand:
      return "vellora-expand-symbolic";
    case Icon::collapse:
      return "vellora-collapse-symbolic";
    case Icon::logOut:
      return "vellora-log-out-symbolic";
    case Icon::usage:
      return "vellora-usage-symbolic";
    case Icon::support:
      return "vellora-support-symbolic";
    case Icon::help:
      return "vellora-help-symbolic";
    case Icon::invite:
      return "vellora-invite-symbolic";
    case Icon::checkmark:
      return "vellora-checkmark-symbolic";
    case Icon::pin:
      return "vellora-pin-symbolic";
    case Icon::warning:
      return "vellora-warning-symbolic";
  }
  // Reached only for a value outside the listed enumerators, such as an integer cast to Icon; the
  // result is an empty name.
  return "";
}

std::span<const Icon> allIcons() {
  // The enumerators count up from zero and `warning` is the last of them.
  static constexpr auto icons = [] {
    // warning is enumerator 29, so the array holds all 30 icons.
    std::array<Icon, static_cast<std::size_t>(Icon::warning) + 1> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<Icon>(i);
    return all;
  }();
  // The array is static, so the returned span stays valid for the life of the program.
  return icons;
}

}  // namespace vellora
