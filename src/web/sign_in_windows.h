#pragma once
// Small windows for sign-in pages that the page opens with window.open. They
// live as long as the web host; one closed by its page is destroyed, one
// closed by the user is only hidden. Each says in its header bar which site
// it shows, so the student can see where they type.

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

  SignInWindows();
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
  std::vector<std::unique_ptr<Entry>> windows_;
};

}  // namespace vellora
