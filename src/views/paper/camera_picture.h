#pragma once
// The camera's live picture: each new frame (or the test picture) becomes
// the texture, stretched over the widget, which the card keeps at the
// picture's proportions. Never mirrored. It follows the camera only while on
// screen, and uploads each frame once.

#include <memory>

#include "camera/desk_camera.h"
#include "views/paper/texture_view.h"

namespace vellora {

class CameraPicture : public TextureView {
 public:
  explicit CameraPicture(std::shared_ptr<DeskCamera> camera);
  // Frames shown so far (each is one texture upload).
  [[nodiscard]] std::uint64_t framesShown() const { return framesShown_; }

 protected:
  void on_map() override;
  void on_unmap() override;

 private:
  void showLatest();

  std::shared_ptr<DeskCamera> camera_;
  FramePtr shown_;
  std::uint64_t framesShown_ = 0;
  Subscription frames_;
  Subscription fixture_;
};

}  // namespace vellora
