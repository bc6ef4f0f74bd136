/*
 * Shows the flat renderer's pictures as textures fitted snugly. The renderer is started on map and
 * stopped on unmap and on destruction.
 */
#include "views/paper/flat_preview.h"

#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

#include "views/paper/picture_texture.h"

namespace vellora {

FlatPreview::FlatPreview(std::shared_ptr<DeskCamera> camera, const PaperViewServices& services)
    : Glib::ObjectBase("VelloraFlatPreview"),
      TextureView(Fit::snug),
      renderer_(FlatRenderer::create(std::move(camera), services.loop, services.workers)) {}

// The start callback captures this, so the renderer is stopped before the view goes.
FlatPreview::~FlatPreview() { renderer_->stop(); }

void FlatPreview::on_map() {
  TextureView::on_map();
  renderer_->start([this](const cv::Mat& picture) {
    // The shared Mat header given to textureOf as the keeper holds a reference to the picture's
    // pixels.
    setTexture(textureOf(picture, std::make_shared<const cv::Mat>(picture)));
  });
}

void FlatPreview::on_unmap() {
  renderer_->stop();
  TextureView::on_unmap();
}

// Black before the first picture; once there is one, the picture and the
// black around it fill the view.
void FlatPreview::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  if (!texture()) {
    const GdkRGBA black{0, 0, 0, 1};
    graphene_rect_t all{{0, 0},
                        {static_cast<float>(get_width()), static_cast<float>(get_height())}};
    gtk_snapshot_append_color(snapshot->gobj(), &black, &all);
  }
  TextureView::snapshot_vfunc(snapshot);
}

}  // namespace vellora
