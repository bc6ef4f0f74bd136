#include "views/paper/camera_picture.h"

#include "views/paper/picture_texture.h"

namespace vellora {

CameraPicture::CameraPicture(std::shared_ptr<DeskCamera> camera)
    : Glib::ObjectBase("VelloraCameraPicture"),
      TextureView(Fit::stretch),
      camera_(std::move(camera)) {}

void CameraPicture::on_map() {
  TextureView::on_map();
  frames_ = camera_->frameArrived.connect([this] { showLatest(); });
  fixture_ = camera_->fixtureImage.observe([this](const FramePtr&) { showLatest(); });
  showLatest();
}

void CameraPicture::on_unmap() {
  frames_.reset();
  fixture_.reset();
  TextureView::on_unmap();
}

void CameraPicture::showLatest() {
  FramePtr frame = camera_->currentImage();
  if (frame == shown_) return;
  shown_ = frame;
  if (!frame) return;  // the last picture stays until a new one comes
  framesShown_ += 1;
  setTexture(textureOf(frame->bgra, frame));
}

}  // namespace vellora
