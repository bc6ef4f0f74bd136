/*
 * Decodes avatar pictures and shows them in a toolkit avatar circle. setAccount refreshes the
 * initials and, when the photo address changes, drops the old picture, cancels any fetch or decode
 * in flight, and starts a fetch. Every redirect hop is checked against the server. Fetched bytes
 * are decoded on a worker thread through a GTask. decoded runs back on the main thread and shows
 * the picture only if the Avatar is still alive and the decode was not cancelled.
 */
#include "views/account/avatar.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include "views/accessible.h"

#include "presentation/account_text.h"
#include "presentation/characters.h"
#include "presentation/picture_header.h"

namespace vellora {
namespace {

constexpr int avatarPixels = 256;

}  // namespace

GdkPixbuf* decodeAvatar(std::span<const unsigned char> bytes) {
  // The header is checked before any decoding. A picture is refused with no declared size, with
  // width × height over maxAvatarPixels, or with too many JPEG scans. The product is taken in long
  // long, so large dimensions cannot overflow int.
  const auto declared = declaredPictureSize(bytes);
  if (!declared || static_cast<long long>(declared->width) * declared->height > maxAvatarPixels ||
      jpegScanCount(bytes) > maxAvatarScans) {
    return nullptr;
  }
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  g_signal_connect(loader, "size-prepared",
                   G_CALLBACK(+[](GdkPixbufLoader* self, int width, int height, gpointer) {
                     // Only shrinks, never enlarges: 1024×512 gives scale 0.25 and 256×128; 100×50
                     // keeps scale 1. The max(1, …) floor turns 2560×2 into 256×1 instead of a
                     // zero height.
                     const double scale =
                         std::min(1.0, double(avatarPixels) / std::max(width, height));
                     gdk_pixbuf_loader_set_size(self, std::max(1, int(width * scale)),
                                                std::max(1, int(height * scale)));
                   }),
                   nullptr);
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The loader owns its pixbuf, so an extra reference keeps it past the loader's unref; the caller
  // owns the returned reference.
  if (pixbuf != nullptr) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

Glib::RefPtr<Gdk::Texture> avatarTexture(std::span<const unsigned char> bytes) {
  GdkPixbuf* pixbuf = decodeAvatar(bytes);
  if (pixbuf == nullptr) return {};
  auto texture = Glib::wrap(gdk_texture_new_for_pixbuf(pixbuf));
  // Releases the reference that decodeAvatar handed over.
  g_object_unref(pixbuf);
  return texture;
}

Avatar::Avatar(const ChromeTheme&, int size)
    : circle_(ADW_AVATAR(adw_avatar_new(size, nullptr, TRUE))) {
  set_halign(Gtk::Align::CENTER);
  set_valign(Gtk::Align::CENTER);
  gtk_widget_add_css_class(GTK_WIDGET(circle_), "vellora-avatar");
  gtk_box_append(gobj(), GTK_WIDGET(circle_));
  hideFromAssistiveTechnologies(*this);
  // The inner circle is hidden from assistive technologies as well as the box.
  gtk_accessible_update_state(GTK_ACCESSIBLE(circle_), GTK_ACCESSIBLE_STATE_HIDDEN, TRUE, -1);
  adw_avatar_set_text(circle_, "");
}

void Avatar::setAccount(const std::optional<WorkspaceState::Account>& account, const Url& server) {
  // The text is rebuilt only when the initials change. For "AB", the loop gives "A B", so the
  // toolkit's first-and-last-word rule shows both letters; each step takes one whole character,
  // even when it is several bytes.
  if (auto text = vellora::initials(account); text != initials_) {
    initials_ = std::move(text);
    // The toolkit takes the first letters of the first and last words: our
    // initials, one letter a word, are what it shows.
    std::string spaced;
    for (std::string_view rest = initials_; !rest.empty();) {
      const auto character = leadingCharacters(rest, 1);
      if (!spaced.empty()) spaced += ' ';
      spaced += character;
      rest.remove_prefix(character.size());
    }
    adw_avatar_set_text(circle_, spaced.c_str());
  }
  // No account, or no photo, gives an empty address; an unchanged address keeps the current
  // picture and fetch.
  const std::string address = account && account->photo ? *account->photo : "";
  if (address == address_) return;
  address_ = address;
  // The old picture goes at once: it belonged to another address.
  showPicture({});
  // The cancellation and the fresh cancellable make an older fetch or decode unable to show its
  // picture under the new address.
  fetcher_.cancel();
  decoding_->cancel();
  decoding_ = Gio::Cancellable::create();
  const auto url = Url::parse(address);
  // An unparseable or refused address leaves the initials showing.
  if (!url || !isFetchablePicture(address, server)) return;
  fetcher_.fetch(
      *url, [server](const Url& hop) { return isFetchablePicture(hop.text(), server); },
      [this](std::optional<std::vector<unsigned char>> bytes) { pictureArrived(std::move(bytes)); });
}

void Avatar::showPicture(Glib::RefPtr<Gdk::Texture> picture) {
  picture_ = std::move(picture);
  adw_avatar_set_custom_image(circle_, picture_ ? GDK_PAINTABLE(picture_->gobj()) : nullptr);
}

namespace {

// A decode on its way back to the avatar that asked for it.
struct Decode {
  std::weak_ptr<bool> alive;
  Avatar* avatar;
};

}  // namespace

void Avatar::pictureArrived(std::optional<std::vector<unsigned char>> bytes) {
  // A failed fetch arrives as nullopt and leaves the initials.
  if (!bytes) return;
  // Decoded on a worker thread: however a picture is made, the window goes on.
  GTask* task = g_task_new(nullptr, decoding_->gobj(), &Avatar::decoded, new Decode{alive_, this});
  // The bytes move into the task data and are freed with the task, whichever thread finishes last.
  g_task_set_task_data(task, new std::vector<unsigned char>(std::move(*bytes)), [](gpointer data) {
    delete static_cast<std::vector<unsigned char>*>(data);
  });
  g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
    const auto& picture = *static_cast<std::vector<unsigned char>*>(data);
    g_task_return_pointer(running, decodeAvatar(picture), g_object_unref);
  });
  // Drops this function's reference; the running task keeps itself alive until it has returned.
  g_object_unref(task);
}

void Avatar::decoded(GObject*, GAsyncResult* result, gpointer data) {
  // unique_ptr frees the Decode on every return path.
  const std::unique_ptr<Decode> decode(static_cast<Decode*>(data));
  // A cancelled task returns nothing: its address was replaced meanwhile.
  auto* pixbuf = static_cast<GdkPixbuf*>(g_task_propagate_pointer(G_TASK(result), nullptr));
  if (pixbuf == nullptr) return;
  // The weak pointer expires with the Avatar's alive_, so a widget destroyed mid-decode is never
  // touched.
  if (auto live = decode->alive.lock(); live && *live) {
    decode->avatar->showPicture(Glib::wrap(gdk_texture_new_for_pixbuf(pixbuf)));
  }
  g_object_unref(pixbuf);
}

}  // namespace vellora
