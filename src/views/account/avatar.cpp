#include "views/account/avatar.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtkmm/snapshot.h>
#include <pango/pangocairo.h>

#include <numbers>

#include "presentation/account_text.h"
#include "presentation/picture_header.h"

namespace vellora {
namespace {

constexpr int avatarPixels = 256;

}  // namespace

GdkPixbuf* decodeAvatar(std::span<const unsigned char> bytes) {
  const auto declared = declaredPictureSize(bytes);
  if (!declared || static_cast<long long>(declared->width) * declared->height > maxAvatarPixels ||
      jpegScanCount(bytes) > maxAvatarScans) {
    return nullptr;
  }
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  g_signal_connect(loader, "size-prepared",
                   G_CALLBACK(+[](GdkPixbufLoader* self, int width, int height, gpointer) {
                     const double scale =
                         std::min(1.0, double(avatarPixels) / std::max(width, height));
                     gdk_pixbuf_loader_set_size(self, std::max(1, int(width * scale)),
                                                std::max(1, int(height * scale)));
                   }),
                   nullptr);
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixbuf != nullptr) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

Glib::RefPtr<Gdk::Texture> avatarTexture(std::span<const unsigned char> bytes) {
  GdkPixbuf* pixbuf = decodeAvatar(bytes);
  if (pixbuf == nullptr) return {};
  auto texture = Glib::wrap(gdk_texture_new_for_pixbuf(pixbuf));
  g_object_unref(pixbuf);
  return texture;
}

Avatar::Avatar(const ChromeTheme& theme, int size)
    : Glib::ObjectBase("VelloraAvatar"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_PRESENTATION, "avatar"),
      theme_(theme),
      size_(size),
      initials_(vellora::initials(std::nullopt)),
      themeChanged_(theme.changed().connect([this] { queue_draw(); })) {
  set_halign(Gtk::Align::CENTER);
  set_valign(Gtk::Align::CENTER);
}

void Avatar::setAccount(const std::optional<WorkspaceState::Account>& account, const Url& server) {
  if (auto text = vellora::initials(account); text != initials_) {
    initials_ = std::move(text);
    queue_draw();
  }
  const std::string address = account && account->photo ? *account->photo : "";
  if (address == address_) return;
  address_ = address;
  // The old picture goes at once: it belonged to another address.
  picture_.reset();
  queue_draw();
  fetcher_.cancel();
  decoding_->cancel();
  decoding_ = Gio::Cancellable::create();
  const auto url = Url::parse(address);
  if (!url || !isFetchablePicture(address, server)) return;
  fetcher_.fetch(
      *url, [server](const Url& hop) { return isFetchablePicture(hop.text(), server); },
      [this](std::optional<std::vector<unsigned char>> bytes) {
        pictureArrived(std::move(bytes));
      });
}

namespace {

// A decode on its way back to the avatar that asked for it.
struct Decode {
  std::weak_ptr<bool> alive;
  Avatar* avatar;
};

}  // namespace

void Avatar::pictureArrived(std::optional<std::vector<unsigned char>> bytes) {
  if (!bytes) return;
  // Decoded on a worker thread: however a picture is made, the window goes on.
  GTask* task = g_task_new(nullptr, decoding_->gobj(), &Avatar::decoded, new Decode{alive_, this});
  g_task_set_task_data(task, new std::vector<unsigned char>(std::move(*bytes)), [](gpointer data) {
    delete static_cast<std::vector<unsigned char>*>(data);
  });
  g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
    const auto& picture = *static_cast<std::vector<unsigned char>*>(data);
    g_task_return_pointer(running, decodeAvatar(picture), g_object_unref);
  });
  g_object_unref(task);
}

void Avatar::decoded(GObject*, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Decode> decode(static_cast<Decode*>(data));
  // A cancelled task returns nothing: its address was replaced meanwhile.
  auto* pixbuf = static_cast<GdkPixbuf*>(g_task_propagate_pointer(G_TASK(result), nullptr));
  if (pixbuf == nullptr) return;
  if (auto live = decode->alive.lock(); live && *live) {
    decode->avatar->picture_ = Glib::wrap(gdk_texture_new_for_pixbuf(pixbuf));
    decode->avatar->queue_draw();
  }
  g_object_unref(pixbuf);
}

void Avatar::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural, int& minimumBaseline,
                           int& naturalBaseline) const {
  minimum = natural = size_;
  minimumBaseline = naturalBaseline = -1;
}

void Avatar::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const float size = static_cast<float>(size_);
  const float x = (get_width() - size) / 2.f, y = (get_height() - size) / 2.f;
  graphene_rect_t bounds;
  graphene_rect_init(&bounds, x, y, size, size);
  {
    auto cr = snapshot->append_cairo(&bounds);
    const auto& faint = theme_.palette().faint;
    cr->set_source_rgba(faint.red, faint.green, faint.blue, faint.alpha);
    cr->arc(x + size / 2.0, y + size / 2.0, size / 2.0, 0, 2 * std::numbers::pi);
    cr->fill();
    if (!initials_.empty()) {
      // The interface's own font, semibold at 0.38 of the circle.
      PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(gobj()), nullptr);
      PangoFontDescription* font = pango_font_description_copy(
          pango_context_get_font_description(pango_layout_get_context(layout)));
      pango_font_description_set_weight(font, PANGO_WEIGHT_SEMIBOLD);
      pango_font_description_set_absolute_size(font, size * 0.38 * PANGO_SCALE);
      pango_layout_set_font_description(layout, font);
      pango_layout_set_text(layout, initials_.c_str(), -1);  // plain text, never markup
      int width = 0, height = 0;
      pango_layout_get_pixel_size(layout, &width, &height);
      cr->set_source_rgba(1, 1, 1, 0.95);
      cr->move_to(x + (size - width) / 2.0, y + (size - height) / 2.0);
      pango_cairo_show_layout(cr->cobj(), layout);
      pango_font_description_free(font);
      g_object_unref(layout);
    }
  }  // the drawing ends before the picture goes over it
  if (!picture_) return;
  // The picture fills the circle, cropped to it.
  GskRoundedRect circle;
  gsk_rounded_rect_init_from_rect(&circle, &bounds, size / 2.f);
  gtk_snapshot_push_rounded_clip(snapshot->gobj(), &circle);
  const float scale = size / std::min(picture_->get_width(), picture_->get_height());
  graphene_rect_t fill;
  graphene_rect_init(&fill, x + (size - picture_->get_width() * scale) / 2.f,
                     y + (size - picture_->get_height() * scale) / 2.f,
                     picture_->get_width() * scale, picture_->get_height() * scale);
  gtk_snapshot_append_texture(snapshot->gobj(), picture_->gobj(), &fill);
  gtk_snapshot_pop(snapshot->gobj());
}

}  // namespace vellora
