#pragma once
// Small windows for sign-in pages that the page opens with window.open. Each
// says in its header bar which site it shows, so the student can see where
// they type. One the student closes is gone for the page too (its
// window.closed turns true), so the page's next sign-in opens a new one.

#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Gtk {
class Window;
}

namespace vellora {

class SignInWindows {
 public:
  static constexpr int width = 480;
  static constexpr int height = 640;
  static constexpr const char* title = "Sign in";

  // `closing`: the student closes the window that shows a view; the owner
  // lets go of the view and calls closeFor.
  explicit SignInWindows(std::function<void(WebKitWebView*)> closing);
  ~SignInWindows();

  // Shows `view` in a new "Sign in" window over the window of `opener`.
  void open(WebKitWebView* view, WebKitWebView* opener);
  // Shows `site` (an origin, "https://accounts.example.com") under the title
  // of the window that shows `view`.
  void showSite(WebKitWebView* view, const std::string& site);
  // Closes the window that shows `view`; false when there is none.
  bool closeFor(WebKitWebView* view);
  [[nodiscard]] std::size_t count() const { return windows_.size(); }
  [[nodiscard]] Gtk::Window* windowFor(WebKitWebView* view) const;
  [[nodiscard]] std::vector<Gtk::Window*> windows() const;
  // The site shown under the title of the window that shows `view`.
  [[nodiscard]] std::string siteFor(WebKitWebView* view) const;

 private:
  struct Entry;
  [[nodiscard]] Entry* entryFor(WebKitWebView* view) const;
  std::function<void(WebKitWebView*)> closing_;
  std::vector<std::unique_ptr<Entry>> windows_;
};

}  // namespace vellora
