#pragma once
// The Keyboard Shortcuts window, built from the same table and menu layout
// as the menus, so the two can never disagree.

#include <memory>
#include <string>

namespace Gtk {
class Window;
}

namespace vellora {

// The window's description for the toolkit's builder.
std::string shortcutsWindowXml();

// A shortcuts window; closing it hides it, so it can be shown again.
std::unique_ptr<Gtk::Window> makeShortcutsWindow();

}  // namespace vellora
