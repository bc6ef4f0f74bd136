#pragma once
// The camera's live picture: each frame that shows something new (or the
// test picture) becomes the texture, stretched over the widget, which the
// card keeps at the picture's proportions. Never mirrored. It follows the
// camera only while on screen. A frame larger than twice the widget's pixels
// is first scaled down on the workers, so the renderer never scales a full
// camera picture into a small card; a frame that comes while one is being
// scaled waits, and only the newest is shown.

#include <cstdint>
#include <memory>

#include "camera/desk_camera.h"
#include "views/paper/paper_view_services.h"
#include "views/paper/texture_view.h"

namespace vellora {

class CameraPicture : public TextureView {
 public:
  CameraPicture(std::shared_ptr<DeskCamera> camera, const PaperViewServices& services);
  // Pictures shown so far (each is one texture upload).
  [[nodiscard]] std::uint64_t framesShown() const { return framesShown_; }

  // The largest picture a widget of `width` × `height` pixels is given: its
  // size twice over, with the frame's proportions; the frame's own size when
  // that is no larger.
  static cv::Size shownSize(cv::Size frame, int width, int height);

 protected:
  void on_map() override;
  void on_unmap() override;

 private:
  void showLatest();
  void show(const cv::Mat& picture, std::shared_ptr<const void> keeper);

  std::shared_ptr<DeskCamera> camera_;
  Loop& loop_;
  Workers& workers_;
  FramePtr shown_;
  bool scaling_ = false;
  std::uint64_t framesShown_ = 0;
  Subscription frames_;
  Subscription fixture_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vellora
