#include "camera/frame_sink.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <utility>

#include "analysis/image_ops.h"
#include "analysis/picture_space.h"
#include "core/log.h"

namespace vellora {

std::shared_ptr<FrameSink> FrameSink::create(const Clock& clock, Loop& timers,
                                             std::shared_ptr<const PageAnalyzer> analyzer) {
  return std::shared_ptr<FrameSink>(new FrameSink(clock, timers, std::move(analyzer)));
}

FrameSink::FrameSink(const Clock& clock, Loop& timers, std::shared_ptr<const PageAnalyzer> analyzer)
    : clock_(clock), timers_(timers), analyzer_(std::move(analyzer)) {}

void FrameSink::receive(FramePtr frame) {
  if (!frame || frame->bgra.empty()) return;
  const MonoTime now = clock_.monotonicNow();
  std::optional<Burst> running;
  {
    std::lock_guard lock(mutex_);
    latest_ = frame;
    if (burst_) running = Burst{burst_->until, burst_->region, nullptr, 0, nullptr};
  }
  if (running) {
    if (onFrame_) onFrame_(true);
    float score = -1;
    try {
      score = sharpness(*frame, running->region);
    } catch (const std::exception& e) {
      trouble("a frame's sharpness", e);
    }
    {
      std::lock_guard lock(mutex_);
      // Only a strictly sharper frame replaces the best one.
      if (burst_ && burst_->score < score) {
        burst_->best = frame;
        burst_->score = score;
      }
    }
    if (now >= running->until) finishBurst();
    return;  // no page analysis while a burst runs
  }
  const bool due = !lastLook_ || now - *lastLook_ > lookInterval;
  if (due) lastLook_ = now;
  if (!due || !onLook_ || !analyzer_) {
    if (onFrame_) onFrame_(true);
    return;
  }
  PageLook look;
  bool still = false;
  try {
    PictureGlance glance = PictureGlance::of(frame->bgra);
    // A picture that held still shows what it showed.
    still = lastAnalysed_ && glance.sameAs(lastAnalysed_->glance);
    if (onFrame_) onFrame_(!still);
    if (still) {
      look = lastAnalysed_->look;
    } else {
      cv::Mat bgr;
      cv::cvtColor(frame->bgra, bgr, cv::COLOR_BGRA2BGR);
      lastAnalysed_ = Analysed{std::move(glance), analyzer_->look(bgr, true)};
      look = lastAnalysed_->look;
    }
  } catch (const std::exception& e) {
    // The frame is skipped; the next one gets its chance.
    trouble("a frame's analysis", e);
    return;
  }
  troubled_ = false;
  pace(still);
  onLook_(look);
}

void FrameSink::trouble(const char* what, const std::exception& e) {
  // One line for a run of failures, not one a frame.
  if (std::exchange(troubled_, true)) return;
  log::paper(std::string(what) + " failed: " + e.what());
}

void FrameSink::pace(bool still) {
  // One decision at a time, and a burst always gets every frame: whichever
  // of a look and a starting burst comes last sees the other.
  std::lock_guard paceLock(paceMutex_);
  if (still) {
    std::lock_guard lock(mutex_);
    still = !burst_;
  }
  if (paced_ == still || !onPace_) return;
  paced_ = still;
  onPace_(still ? lookInterval : Seconds{0});
}

void FrameSink::burst(Seconds seconds, std::optional<Rect> region, Done done) {
  finishBurst();  // a running burst ends with what it has
  std::uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    const auto until =
        clock_.monotonicNow() + std::chrono::duration_cast<MonoTime::duration>(seconds);
    burst_ = Burst{until, region, nullptr, -1, std::move(done)};
    number = ++burstNumber_;
  }
  pace(false);  // every frame, for the sharpest
  // Ends the burst when frames stop coming; it finds nothing to do when the
  // frame path ended it first.
  std::weak_ptr<FrameSink> weak = weak_from_this();
  timers_.after(seconds + fallback, [weak, number] {
    auto sink = weak.lock();
    if (!sink) return;
    bool same = false;
    {
      std::lock_guard lock(sink->mutex_);
      same = sink->burst_ && sink->burstNumber_ == number;
    }
    if (same) sink->finishBurst();
  });
}

void FrameSink::finishBurst() {
  std::optional<Burst> ended;
  FramePtr latest;
  {
    std::lock_guard lock(mutex_);
    ended.swap(burst_);
    latest = latest_;
  }
  if (!ended) return;
  ended->done(ended->best ? ended->best : latest);
}

FramePtr FrameSink::latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void FrameSink::dropLatest() {
  std::lock_guard lock(mutex_);
  latest_.reset();
}

float FrameSink::sharpness(const Frame& frame, const std::optional<Rect>& region) {
  // The region and the scaling work on the 8-bit pixels in place; only the
  // at most 640 columns that are scored become floats.
  cv::Mat pixels = frame.bgra;
  if (region && region->width > 0.05 && region->height > 0.05) {
    const cv::Point2d topLeft =
        pictureSpace::toPixel({region->x, region->y + region->height}, pixels.size());
    const cv::Rect part =
        cv::Rect(static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                 static_cast<int>(std::lround(region->width * pixels.cols)),
                 static_cast<int>(std::lround(region->height * pixels.rows))) &
        cv::Rect(0, 0, pixels.cols, pixels.rows);
    if (part.area() > 0) pixels = pixels(part);
  }
  if (pixels.cols > 640) pixels = imageOps::scaled(pixels, 640.0 / pixels.cols, false);
  const cv::Mat image = imageOps::fromPicture(pixels);
  const cv::Scalar mean = imageOps::areaAverage(imageOps::edges(image, 4.0));
  return static_cast<float>(mean[0] + mean[1] + mean[2]);
}

}  // namespace vellora
