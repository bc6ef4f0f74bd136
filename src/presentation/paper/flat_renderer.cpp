/*
 * Runs the flat-preview loop. render() checks its round and inputs, then hands one flattening to
 * the workers. The result is posted back to the loop, shown, and followed by rest(), whose timer
 * calls render() again. Only one step is ever pending per round. Callbacks hold weak pointers, so
 * any that arrive after the renderer is gone do nothing.
 */
#include "presentation/paper/flat_renderer.h"

#include "camera/page_photo.h"

namespace vellora {

std::shared_ptr<FlatRenderer> FlatRenderer::create(std::shared_ptr<DeskCamera> camera, Loop& loop,
                                                   Workers& workers) {
  // The constructor is private, so make_shared can't reach it. Shared ownership is still needed
  // for weak_from_this.
  return std::shared_ptr<FlatRenderer>(new FlatRenderer(std::move(camera), loop, workers));
}

FlatRenderer::FlatRenderer(std::shared_ptr<DeskCamera> camera, Loop& loop, Workers& workers)
    : camera_(std::move(camera)), loop_(loop), workers_(workers) {}

void FlatRenderer::start(Show show) {
  stop();
  show_ = std::move(show);
  render(round_);
}

void FlatRenderer::stop() {
  // A new round makes every pending timer and worker result of the old loop return early.
  round_ += 1;
  last_.reset();  // a view shown again gets a picture at once
  show_ = nullptr;
  timer_.cancel();
}

void FlatRenderer::render(std::uint64_t round) {
  if (round != round_ || !show_) return;
  const FramePtr picture = camera_->shownImage();
  const auto quad = *camera_->quad;
  if (!picture || picture->bgra.empty() || !quad) {
    rest(round);
    return;
  }
  const bool upsideDown = *camera_->upsideDown();
  Input input{picture, *quad, upsideDown};
  // If the picture, outline and turn are all unchanged, it skips the workers and waits again.
  if (input == last_) {
    rest(round);
    return;
  }
  last_ = std::move(input);
  renders_ += 1;
  std::weak_ptr<FlatRenderer> weak = weak_from_this();
  Loop& loop = loop_;
  workers_.run([picture, quad = *quad, upsideDown, weak, round, &loop] {
    cv::Mat flat = pagePhoto::preview(picture->bgra, quad, upsideDown, widest);
    loop.post([weak, round, flat = std::move(flat)] {
      auto self = weak.lock();
      // Results from a stopped or restarted loop are dropped, and they don't schedule another
      // rest.
      if (!self || round != self->round_) return;
      if (!flat.empty()) self->show_(flat);
      self->rest(round);
    });
  });
}

void FlatRenderer::rest(std::uint64_t round) {
  std::weak_ptr<FlatRenderer> weak = weak_from_this();
  timer_ = loop_.after(pause, [weak, round] {
    if (auto self = weak.lock()) self->render(round);
  });
}

}  // namespace vellora
