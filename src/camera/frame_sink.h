#pragma once
// Receives every frame of the paper camera. It keeps the latest one, hands
// about six looks a second to page tracking, and during a burst keeps the
// sharpest frame for a photo. A frame that shows what the last analysed one
// showed, within camera noise, is not analysed again: its look is that one's.
// While the picture holds still and no burst runs, one frame a look is enough.
//
// Frames arrive on the camera's frames thread; bursts start on the main
// thread. One mutex guards the latest frame and the running burst, and is
// never held while scoring, analysing or calling back; another, taken first,
// puts the pace decisions in order.

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "analysis/page_look.h"
#include "analysis/picture_glance.h"
#include "camera/frame.h"
#include "core/loop.h"

namespace vellora {

class FrameSink : public std::enable_shared_from_this<FrameSink> {
 public:
  using Done = std::function<void(FramePtr)>;
  using OnLook = std::function<void(const PageLook&)>;

  static constexpr Seconds lookInterval{0.16};
  static constexpr Seconds fallback{1.0};

  // `clock` times frames and bursts; `timers` runs the fallback that ends a
  // burst when frames stop.
  static std::shared_ptr<FrameSink> create(const Clock& clock, Loop& timers,
                                           std::shared_ptr<const PageAnalyzer> analyzer);

  // Set once, before frames arrive. Called on the frames thread.
  void setOnLook(OnLook onLook) { onLook_ = std::move(onLook); }
  // Set once, before frames arrive. Told the least gap between frames the
  // sink needs whenever it changes: one look's interval while the picture
  // holds still, else zero. Called on the frames thread, or on the thread
  // that starts a burst, one call at a time: it must be quick and must not
  // call the sink.
  void setOnPace(std::function<void(Seconds)> onPace) { onPace_ = std::move(onPace); }
  // Set once, before frames arrive. Called on the frames thread after each
  // frame became the latest, never under the lock, with whether it shows
  // anything new: false for a frame whose glance found the picture as the
  // last analysed one showed it (within camera noise), true otherwise.
  void setOnFrame(std::function<void(bool changed)> onFrame) { onFrame_ = std::move(onFrame); }

  // One frame from the camera (frames thread).
  void receive(FramePtr frame);

  // Keeps the sharpest frame of the next `seconds` (sharpness measured over
  // `region`, normalised, origin lower left) and hands it to `done`, exactly
  // once, never under the lock. A burst already running ends first, with its
  // best frame.
  void burst(Seconds seconds, std::optional<Rect> region, Done done);

  [[nodiscard]] FramePtr latest() const;
  void dropLatest();

  // Mean edge strength over `region` (or the whole frame when the region is
  // absent or 0.05 or less either way), on at most 640 columns.
  static float sharpness(const Frame& frame, const std::optional<Rect>& region);

 private:
  struct Burst {
    MonoTime until;
    std::optional<Rect> region;
    FramePtr best;
    float score = -1;
    Done done;
  };

  struct Analysed {
    PictureGlance glance;
    PageLook look;
  };

  FrameSink(const Clock& clock, Loop& timers, std::shared_ptr<const PageAnalyzer> analyzer);
  void finishBurst();
  void pace(bool still);
  // Logs a failure of a library on the frames thread; the frame is skipped.
  void trouble(const char* what, const std::exception& e);

  const Clock& clock_;
  Loop& timers_;
  std::shared_ptr<const PageAnalyzer> analyzer_;
  OnLook onLook_;
  std::function<void(bool changed)> onFrame_;
  std::function<void(Seconds)> onPace_;

  std::mutex paceMutex_;  // taken before `mutex_`, never after
  bool paced_ = false;    // under paceMutex_

  mutable std::mutex mutex_;
  FramePtr latest_;
  std::optional<Burst> burst_;
  std::uint64_t burstNumber_ = 0;  // under the mutex

  // Frames thread only.
  std::optional<MonoTime> lastLook_;
  std::optional<Analysed> lastAnalysed_;
  bool troubled_ = false;  // the last look failed and was logged
};

}  // namespace vellora
