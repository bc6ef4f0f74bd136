#pragma once
// What a window draws, popovers included, rendered by the application itself
// into a PNG: for displays whose screen a client cannot read (Wayland). Each
// open popover is drawn where the compositor placed it.

#include <filesystem>
#include <string>

namespace Gtk {
class Window;
}

namespace vellora::screenshots {

// Says what went wrong, or nothing when the picture was written.
std::string renderWindow(Gtk::Window& window, const std::filesystem::path& png);

// A compositor without input devices refuses popovers that grab the pointer,
// for want of a click to grant it; these look the same without the grab.
// Makes every popover below `window` that far stay put without one.
void keepPopoversWithoutGrabs(Gtk::Window& window);

}  // namespace vellora::screenshots
