#pragma once
// The About window.

namespace Gtk {
class Window;
}

namespace vellora {

void showAboutWindow(Gtk::Window* parent);

}  // namespace vellora
