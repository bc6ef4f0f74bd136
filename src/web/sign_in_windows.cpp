/*
 * Keeps one heap-allocated Entry per popup view, owning its window, header bar and Adwaita title,
 * whose subtitle shows the site. When the user closes a window it is only hidden and reported
 * through closing_. The owner then releases the view and calls closeFor, which destroys the window
 * and drops the entry.
 */
#include "web/sign_in_windows.h"

#include <adwaita.h>
#include <gtkmm/headerbar.h>
#include <gtkmm/shortcutcontroller.h>
#include <gtkmm/window.h>

#include <algorithm>

namespace vellora {

struct SignInWindows::Entry {
  WebKitWebView* view;
  Gtk::Window window;
  Gtk::HeaderBar header;
  // Each heading starts with the fixed title and an empty subtitle, which showSite fills in.
  AdwWindowTitle* heading = ADW_WINDOW_TITLE(adw_window_title_new(title, ""));
};

SignInWindows::SignInWindows(std::function<void(WebKitWebView*)> closing)
    : closing_(std::move(closing)) {}

// Destroys every window still open; the entries themselves go with the vector.
SignInWindows::~SignInWindows() {
  for (auto& entry : windows_) entry->window.destroy();
}

void SignInWindows::open(WebKitWebView* view, WebKitWebView* opener) {
  // The entry lives on the heap, so the window reference captured below stays valid while the
  // vector grows.
  auto entry = std::make_unique<Entry>();
  entry->view = view;
  auto& window = entry->window;
  window.set_title(title);
  window.set_default_size(width, height);
  window.set_resizable(true);
  // Ctrl+W closes it, as it closes a paper in the main window.
  auto keys = Gtk::ShortcutController::create();
  // The shortcut triggers the window's own window.close action, which goes through the close
  // request below.
  keys->add_shortcut(Gtk::Shortcut::create(Gtk::ShortcutTrigger::parse_string("<Control>w"),
                                           Gtk::NamedAction::create("window.close")));
  window.add_controller(keys);
  // Connected before the default handler; returning true stops the default close, so only closing_
  // decides the window's end.
  window.signal_close_request().connect(
      [this, view, &window] {
        window.set_visible(false);  // at once; the window itself goes once let go of
        closing_(view);
        return true;
      },
      false);
  gtk_header_bar_set_title_widget(entry->header.gobj(), GTK_WIDGET(entry->heading));
  window.set_titlebar(entry->header);
  // The new window is made transient only when the opener sits in a real window.
  if (auto* root = opener ? gtk_widget_get_root(GTK_WIDGET(opener)) : nullptr;
      GTK_IS_WINDOW(root)) {
    // The window manager centres a transient window on its parent.
    gtk_window_set_transient_for(window.gobj(), GTK_WINDOW(root));
  }
  // The web view becomes the window's only child, set through the C API.
  gtk_window_set_child(window.gobj(), GTK_WIDGET(view));
  window.present();
  windows_.push_back(std::move(entry));
}

void SignInWindows::showSite(WebKitWebView* view, const std::string& site) {
  if (auto* entry = entryFor(view)) adw_window_title_set_subtitle(entry->heading, site.c_str());
}

std::string SignInWindows::siteFor(WebKitWebView* view) const {
  const auto* entry = entryFor(view);
  // Returns an empty string when no window shows the view.
  return entry ? adw_window_title_get_subtitle(entry->heading) : "";
}

bool SignInWindows::closeFor(WebKitWebView* view) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [view](const auto& entry) { return entry->view == view; });
  // Returns false when the view is unknown, for example on a second call for the same view.
  if (it == windows_.end()) return false;
  (*it)->window.destroy();
  windows_.erase(it);
  return true;
}

// The pointers stay valid until closeFor removes their entry or this object is destroyed.
std::vector<Gtk::Window*> SignInWindows::windows() const {
  std::vector<Gtk::Window*> all;
  for (const auto& entry : windows_) all.push_back(&entry->window);
  return all;
}

Gtk::Window* SignInWindows::windowFor(WebKitWebView* view) const {
  auto* entry = entryFor(view);
  return entry ? &entry->window : nullptr;
}

// Linear search that returns the first entry showing the view.
SignInWindows::Entry* SignInWindows::entryFor(WebKitWebView* view) const {
  for (const auto& entry : windows_) {
    if (entry->view == view) return entry.get();
  }
  return nullptr;
}

}  // namespace vellora
