#pragma once
// The account's circle, the toolkit's avatar: initials on `faint`, and the
// account's picture in their place once it has arrived. A missing, refused
// or broken picture leaves the initials. Decoration for assistive
// technologies: the button or header that holds it names the account.

#include <adwaita.h>
#include <gdkmm/texture.h>
#include <giomm/cancellable.h>
#include <gtkmm/box.h>

#include <optional>
#include <string>

#include "core/signal.h"
#include "core/url.h"
#include "model/workspace_state.h"
#include "platform/picture_fetcher.h"
#include "views/shell/chrome_theme.h"

namespace vellora {

class Avatar : public Gtk::Box {
 public:
  Avatar(const ChromeTheme& theme, int size);

  // `server`: the service's origin, whose development server may serve
  // pictures over plain http.
  void setAccount(const std::optional<WorkspaceState::Account>& account, const Url& server);
  [[nodiscard]] const std::string& initials() const { return initials_; }
  [[nodiscard]] bool showsPicture() const { return static_cast<bool>(picture_); }
  [[nodiscard]] AdwAvatar* circle() const { return circle_; }

 private:
  void showPicture(Glib::RefPtr<Gdk::Texture> picture);

  void pictureArrived(std::optional<std::vector<unsigned char>> bytes);
  static void decoded(GObject*, GAsyncResult* result, gpointer data);

  AdwAvatar* circle_;
  std::string initials_;
  std::string address_;
  Glib::RefPtr<Gdk::Texture> picture_;
  PictureFetcher fetcher_;
  Glib::RefPtr<Gio::Cancellable> decoding_ = Gio::Cancellable::create();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A picture decoded small enough for an avatar (at most 256 pixels across),
// after its header declared an acceptable size and scan count; nothing
// otherwise. Safe on any thread.
GdkPixbuf* decodeAvatar(std::span<const unsigned char> bytes);
Glib::RefPtr<Gdk::Texture> avatarTexture(std::span<const unsigned char> bytes);

}  // namespace vellora
