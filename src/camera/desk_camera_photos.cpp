// Photos of the page: the warm photo kept in the background, the photos the
// tutor asks for, and what happens when the tutor has looked at one.

#include <algorithm>

#include "analysis/page_diff.h"
#include "camera/desk_camera.h"
#include "camera/page_photo.h"
#include "core/animation.h"
#include "core/log.h"

namespace vellora {
namespace {}  // namespace

void DeskCamera::capture(bool fresh, bool quiet, std::function<void(const PhotoResult&)> reply) {
  // A camera that cannot give a photo says so at once, and shows nothing.
  if (!*open) return reply(PaperError::closed);
  switch (*status) {
    case CameraStatus::denied:
      return reply(PaperError::denied);
    case CameraStatus::noCamera:
      return reply(*fault ? photoError(**fault) : PaperError::noCamera);
    case CameraStatus::paused:
      return reply(*chosen ? PaperError::paused : PaperError::notChosen);
    default:
      break;
  }
  if (!fresh && *status != CameraStatus::hand) {
    if (taking_) return waitForWarm(0, fresh, quiet, std::move(reply));
    if (*warm) return reply(handOut(*warm));
  }
  proceedCapture(fresh, quiet, std::move(reply));
}

// A warm photo on its way is worth a short wait, but not a long one.
void DeskCamera::waitForWarm(int polls, bool fresh, bool quiet, Reply reply) {
  services_.loop.after(warmPoll, [self = shared_from_this(), polls, fresh, quiet,
                                  reply = std::move(reply)]() mutable {
    if (self->taking_ && polls + 1 < warmPolls) {
      self->waitForWarm(polls + 1, fresh, quiet, std::move(reply));
    } else if (*self->warm && !self->taking_) {
      reply(self->handOut(*self->warm));
    } else {
      self->proceedCapture(fresh, quiet, std::move(reply));
    }
  });
}

void DeskCamera::proceedCapture(bool fresh, bool quiet, Reply reply) {
  if (*looking) {
    if (*warm) return reply(handOut(*warm));
    return reply(PaperError::noFrame);
  }
  looking.set(true);
  failure.set(std::nullopt);
  const Seconds seconds = *steady && !fresh ? Seconds(0) : burstLength;
  takePhoto(seconds, [self = shared_from_this(), fresh, quiet,
                      reply = std::move(reply)](std::variant<PaperCapture, PaperError> taken) {
    if (auto* error = std::get_if<PaperError>(&taken)) {
      if (!quiet) self->showFailure(sentence(*error));
      self->looking.set(false);
      return reply(*error);
    }
    auto& made = std::get<PaperCapture>(taken);
    made.hand = *self->status == CameraStatus::hand;
    auto photo = std::make_shared<const PaperCapture>(std::move(made));
    if (!photo->hand) self->warm.set(photo);
    self->handOut(photo);
    self->judge(*photo);
    // Test pictures: a fresh photo moves on to the next picture.
    if (std::holds_alternative<PaperSource::Fixture>(self->source->kind) && fresh &&
        self->fixtureIndex_ + 1 < self->fixtures_.size()) {
      ++self->fixtureIndex_;
      self->showFixture();
    }
    self->looking.set(false);
    reply(photo);
  });
}

PhotoPtr DeskCamera::handOut(PhotoPtr photo) {
  handed_[photo->id] = photo;
  // Each holds a megabyte or so: a page that never acknowledges photos
  // does not get to keep them all.
  while (handed_.size() > mostHanded) {
    log::paper("photo " + std::to_string(handed_.begin()->first) +
               " was never acknowledged; let go");
    handed_.erase(handed_.begin());
  }
  return photo;
}

void DeskCamera::takeWarm(std::function<void()> done) {
  if (taking_ || *looking) {
    done();
    return;
  }
  taking_ = true;
  const Seconds seconds = *steady ? Seconds(0) : burstLength;
  takePhoto(seconds, [weak = weak_from_this(),
                      done = std::move(done)](std::variant<PaperCapture, PaperError> taken) {
    auto self = weak.lock();
    if (!self) return;
    self->taking_ = false;
    if (auto* error = std::get_if<PaperError>(&taken)) {
      log::paper(std::string("warm photo failed: ") + sentence(*error));
    } else if (*self->open && *self->status != CameraStatus::paused) {
      auto photo = std::make_shared<const PaperCapture>(std::move(std::get<PaperCapture>(taken)));
      self->warm.set(photo);
      log::paper("warm photo " + std::to_string(photo->id) + " (" + std::to_string(photo->width) +
                 "x" + std::to_string(photo->height) + (photo->page ? "" : ", no page found") +
                 ")");
      self->judge(*photo);
    }
    done();
  });
}

void DeskCamera::takePhoto(Seconds seconds, PhotoDone done) {
  if (std::holds_alternative<PaperSource::Fixture>(source->kind)) {
    if (!*fixtureImage) return done(PaperError::noFrame);
    return flattenPicture(*fixtureImage, std::move(done));
  }
  if (seconds <= Seconds(0)) {
    if (auto latest = sink_->latest()) return flattenPicture(std::move(latest), std::move(done));
  }
  // The sharpest frame of a short burst, measured over the page.
  std::optional<Rect> region;
  if (*quad) region = (*quad)->bounds();
  std::weak_ptr<DeskCamera> weak = weak_from_this();
  Loop& loop = services_.loop;
  sink_->burst(std::max(seconds, Seconds(shortestBurst)), region,
               [weak, &loop, done = std::move(done)](FramePtr frame) mutable {
                 // The burst may end on the frames thread.
                 loop.post([weak, frame = std::move(frame), done = std::move(done)] {
                   auto self = weak.lock();
                   if (!self) return;
                   if (!frame) return done(PaperError::noFrame);
                   self->flattenPicture(frame, done);
                 });
               });
}

void DeskCamera::flattenPicture(FramePtr picture, PhotoDone done) {
  const auto outline = *quad;
  const bool up = *upsideDown_;
  const std::int64_t id = ++captureIds_;  // used up even if flattening fails
  std::weak_ptr<DeskCamera> weak = weak_from_this();
  Loop& loop = services_.loop;
  services_.workers.run([weak, &loop, picture = std::move(picture), outline, up, id,
                         analyzer = services_.analyzer, done = std::move(done)] {
    std::optional<PaperCapture> photo;
    try {
      photo = pagePhoto::flatten(picture->bgra, id, outline, up, *analyzer, MonoTime{});
    } catch (const std::exception& e) {
      log::paper(std::string("photo ") + std::to_string(id) + " failed: " + e.what());
    }
    loop.post([weak, photo = std::move(photo), done]() mutable {
      auto self = weak.lock();
      if (!self) return;
      if (!photo) return done(PaperError::encode);
      // Its age counts from now, when it is finished, not from when it was asked for.
      photo->takenAt = self->services_.clock.monotonicNow();
      done(std::move(*photo));
    });
  });
}

void DeskCamera::seen(std::int64_t id) {
  PhotoPtr photo;
  if (auto known = handed_.find(id); known != handed_.end()) {
    photo = known->second;
  } else if (*warm && (*warm)->id == id) {
    photo = *warm;
  }
  // The acknowledged photo and the one before it stay, with all later ones.
  std::erase_if(handed_, [id](const auto& entry) { return entry.first < id - 1; });

  if (photo && photo->grey) {
    seenGrey_ = photo->grey;
    const PhotoPtr current = *warm;
    const bool still = current && current->id != photo->id && current->grey &&
                       PageDiff::between(*photo->grey, *current->grey).differs;
    PageState next = *page;
    next.changed = next.changed && still;
    next.newPage = next.newPage && still;
    next.touched = false;
    setPage(next, true);
  }
  lookPulse.set(*lookPulse + 1);

  if (photo && !photo->thumbnail.empty()) {
    const std::uint64_t n = ++notice_;
    withAnimation(Animation::spring(0.25),
                  [&] { sent.set(std::make_shared<const cv::Mat>(photo->thumbnail)); });
    services_.loop.after(sentDuration, [self = shared_from_this(), n] {
      if (self->notice_ != n) return;
      withAnimation(Animation::spring(0.35), [&] { self->sent.set(nullptr); });
    });
  }
}

void DeskCamera::showFailure(const std::string& text) {
  const std::uint64_t n = ++notice_;
  failure.set(text);
  services_.loop.after(failureDuration, [self = shared_from_this(), n] {
    if (self->notice_ == n) self->failure.set(std::nullopt);
  });
}

}  // namespace vellora
