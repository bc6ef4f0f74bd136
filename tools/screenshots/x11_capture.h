#pragma once
// What a window looks like on an X display, popovers included: the screen's
// pixels inside the window's rectangle, as a PNG.

#include <filesystem>
#include <string>

namespace Gtk {
class Window;
}

namespace vellora::screenshots {

// Whether the window is on an X display, whose screen can be read back.
bool onX11(Gtk::Window& window);

// Says what went wrong, or nothing when the picture was written.
std::string captureWindow(Gtk::Window& window, const std::filesystem::path& png);

}  // namespace vellora::screenshots
