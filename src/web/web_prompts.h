#pragma once
// The questions the web host puts to the student: whether a site may use the
// camera or the screen, and whether a file a page offers may be saved. Each
// question is answered once; a dismissed question counts as "no".

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

namespace vellora {

class WebPrompts {
 public:
  using Answer = std::function<void(bool allowed)>;
  virtual ~WebPrompts() = default;

  // `site`: the host of the page that asks, or empty when it is not known.
  // `screen`: it asks to record the screen rather than the camera and microphone.
  virtual void askForMedia(GtkWidget* over, const std::string& site, bool screen,
                           Answer answer) = 0;
  // `site` as above; `fileName`: the plain name it would be saved under.
  virtual void askForDownload(GtkWidget* over, const std::string& site, const std::string& fileName,
                              Answer answer) = 0;
};

// The questions as dialogs over the window that holds `over`.
std::unique_ptr<WebPrompts> dialogPrompts();

}  // namespace vellora
