/*
 * While mapped, follows the camera's frame signal and its fixture image, and shows the camera's
 * current shown image as a texture. showLatest skips a frame that is already shown. A frame that
 * is small enough is shown directly. A larger one is resized on the workers with area averaging
 * and posted back to the loop. scaling_ lets only one resize run at a time, and each finished
 * resize calls showLatest again to catch the newest frame. Only a weak copy of alive_ reaches the
 * posted task, so a resize that finishes after the widget is gone finds nothing to lock and does
 * nothing.
 */
#include "views/paper/camera_picture.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "views/paper/picture_texture.h"

namespace vellora {

CameraPicture::CameraPicture(std::shared_ptr<DeskCamera> camera, const PaperViewServices& services)
    : Glib::ObjectBase("VelloraCameraPicture"),
      TextureView(Fit::stretch),
      camera_(std::move(camera)),
      loop_(services.loop),
      workers_(services.workers) {}

cv::Size CameraPicture::shownSize(cv::Size frame, int width, int height) {
  if (frame.width <= 0 || frame.height <= 0 || width <= 0 || height <= 0) return frame;
  // The scale is capped at 1, so frames are never enlarged. For example, a 1920×1080 frame in a
  // widget of 320×180 device pixels gives min(1, 0.333, 0.333), which is 640×360.
  const double scale = std::min({1.0, 2.0 * width / frame.width, 2.0 * height / frame.height});
  // Each side is kept at one pixel or more, however small the scale.
  return {std::max(1, static_cast<int>(std::lround(frame.width * scale))),
          std::max(1, static_cast<int>(std::lround(frame.height * scale)))};
}

void CameraPicture::on_map() {
  TextureView::on_map();
  frames_ = camera_->frameArrived.connect([this] { showLatest(); });
  fixture_ = camera_->fixtureImage.observe([this](const FramePtr&) { showLatest(); });
  showLatest();
}

void CameraPicture::on_unmap() {
  frames_.reset();
  fixture_.reset();
  shown_.reset();  // mapped again, it shows the latest at once
  TextureView::on_unmap();
}

void CameraPicture::showLatest() {
  FramePtr frame = camera_->shownImage();
  if (frame == shown_ || !frame) return;  // the last picture stays until a new one comes
  if (scaling_) return;                   // the newest is looked for once this one is done
  shown_ = frame;
  // Sizes are in device pixels, so the frame is compared with the widget's real pixel count on
  // scaled displays.
  const int scale = std::max(1, get_scale_factor());
  const cv::Size size = shownSize(frame->bgra.size(), get_width() * scale, get_height() * scale);
  if (size == frame->bgra.size()) {
    show(frame->bgra, frame);
    return;
  }
  scaling_ = true;
  std::weak_ptr<bool> alive = alive_;
  Loop& loop = loop_;
  workers_.run([frame, size, alive, &loop, this] {
    auto picture = std::make_shared<cv::Mat>();
    cv::resize(frame->bgra, *picture, size, 0, 0, cv::INTER_AREA);
    loop.post([alive, picture, this] {
      if (auto live = alive.lock(); !live || !*live) return;
      scaling_ = false;
      // scaling_ is cleared even when the widget is unmapped, so the next map can start a new
      // resize.
      if (get_mapped()) show(*picture, picture);
      showLatest();  // a newer frame may have come meanwhile
    });
  });
}

void CameraPicture::show(const cv::Mat& picture, std::shared_ptr<const void> keeper) {
  framesShown_ += 1;
  setTexture(textureOf(picture, std::move(keeper)));
}

}  // namespace vellora
