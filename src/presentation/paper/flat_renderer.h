#pragma once
// Keeps the card's flat preview fresh: over and over, takes the camera's
// latest picture and tracked outline, flattens the page on the workers
// straight into a picture at most 420 pixels wide, and hands it to the view;
// then rests 66 ms. Renders never overlap, so the camera's frame rate drives
// no extra work. Without a picture or an outline nothing is handed over and
// the view keeps its last picture; nor when neither the picture, the
// outline nor the turn changed since the last render. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <opencv2/core/mat.hpp>

#include "camera/desk_camera.h"
#include "core/loop.h"
#include "core/workers.h"

namespace vellora {

class FlatRenderer : public std::enable_shared_from_this<FlatRenderer> {
 public:
  static constexpr Seconds pause{0.066};
  static constexpr int widest = 420;

  // `picture`: 8-bit BGR or BGRA, rows from the top.
  using Show = std::function<void(const cv::Mat& picture)>;

  static std::shared_ptr<FlatRenderer> create(std::shared_ptr<DeskCamera> camera, Loop& loop,
                                              Workers& workers);

  // Starts the loop with a render now; `show` runs on the main thread.
  void start(Show show);
  // Ends the loop; a render under way is dropped when it comes back.
  void stop();
  [[nodiscard]] bool running() const { return show_ != nullptr; }
  // Renders sent to the workers so far.
  [[nodiscard]] std::uint64_t renders() const { return renders_; }

 private:
  FlatRenderer(std::shared_ptr<DeskCamera> camera, Loop& loop, Workers& workers);
  void render(std::uint64_t round);
  void rest(std::uint64_t round);

  std::shared_ptr<DeskCamera> camera_;
  Loop& loop_;
  Workers& workers_;
  Show show_;
  std::uint64_t round_ = 0;  // a newer round ends the older loop
  std::uint64_t renders_ = 0;
  Timer timer_;
  struct Input {
    FramePtr picture;
    PageQuad quad;
    bool upsideDown = false;
    bool operator==(const Input&) const = default;
  };
  std::optional<Input> last_;
};

}  // namespace vellora
