#pragma once
// Small windows for sign-in pages that the page opens with window.open. They
// live as long as the web host; one closed by its page is destroyed, one
// closed by the user is only hidden.

#include <webkit/webkit.h>

#include <functional>
#include <memory>
#include <vector>

namespace Gtk {
class Window;
}

namespace vellora {

class SignInWindows {
 public:
  static constexpr int width = 480;
  static constexpr int height = 640;

  SignInWindows();
  ~SignInWindows();

  // Shows `view` in a new "Sign in" window over the window of `opener`.
  void open(WebKitWebView* view, WebKitWebView* opener);
  // Closes the window that shows `view`; false when there is none.
  bool closeFor(WebKitWebView* view);
  [[nodiscard]] std::size_t count() const { return windows_.size(); }
  [[nodiscard]] Gtk::Window* windowFor(WebKitWebView* view) const;
  [[nodiscard]] std::vector<Gtk::Window*> windows() const;

 private:
  struct Entry;
  std::vector<std::unique_ptr<Entry>> windows_;
};

}  // namespace vellora
