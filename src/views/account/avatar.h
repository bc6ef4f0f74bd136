#pragma once
// The account's circle: initials on `faint`, and the account's picture over
// them once it has arrived. A missing, refused or broken picture leaves the
// initials. Decoration for assistive technologies: the button or header that
// holds it names the account.

#include <gdkmm/texture.h>
#include <giomm/cancellable.h>
#include <gtkmm/widget.h>

#include <optional>
#include <string>

#include "core/signal.h"
#include "core/url.h"
#include "model/workspace_state.h"
#include "platform/picture_fetcher.h"
#include "views/shell/chrome_theme.h"
#include "views/widget_class.h"

namespace vellora {

class Avatar : public WidgetClass, public Gtk::Widget {
 public:
  Avatar(const ChromeTheme& theme, int size);

  // `server`: the service's origin, whose development server may serve
  // pictures over plain http.
  void setAccount(const std::optional<WorkspaceState::Account>& account, const Url& server);
  [[nodiscard]] const std::string& initials() const { return initials_; }
  [[nodiscard]] bool showsPicture() const { return static_cast<bool>(picture_); }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  void pictureArrived(std::optional<std::vector<unsigned char>> bytes);
  static void decoded(GObject*, GAsyncResult* result, gpointer data);

  const ChromeTheme& theme_;
  int size_;
  std::string initials_;
  std::string address_;
  Glib::RefPtr<Gdk::Texture> picture_;
  PictureFetcher fetcher_;
  Glib::RefPtr<Gio::Cancellable> decoding_ = Gio::Cancellable::create();
  Subscription themeChanged_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A picture decoded small enough for an avatar (at most 256 pixels across),
// after its header declared an acceptable size and scan count; nothing
// otherwise. Safe on any thread.
GdkPixbuf* decodeAvatar(std::span<const unsigned char> bytes);
Glib::RefPtr<Gdk::Texture> avatarTexture(std::span<const unsigned char> bytes);

}  // namespace vellora
