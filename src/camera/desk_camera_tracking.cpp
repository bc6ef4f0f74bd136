// Following the page: analysed frames into the tracked outline and the page
// flags, the watch loop that keeps the warm photo matched to the page, and
// the hints each new photo may earn.

#include <cstdio>

#include "analysis/page_diff.h"
#include "camera/desk_camera.h"
#include "camera/page_photo.h"
#include "core/animation.h"
#include "core/log.h"

namespace vellora {

void DeskCamera::apply(const PageLook& look) {
  if (!*open || *status == CameraStatus::off || *status == CameraStatus::paused) return;
  const WallTime now = services_.clock.wallNow();
  const PageState old = *page;
  const bool plainCamera = std::holds_alternative<PaperSource::Camera>(source->kind);
  const auto step = tracker_.apply(look, now, plainCamera);

  bool touched = old.touched;
  // A page taken away a while after the tutor saw it, and put back.
  if (step.reappeared && seenGrey_ && step.sinceLastSeen > touchedAfter) touched = true;
  quad.set(tracker_.quad());
  steady.set(tracker_.steady());
  status.set(!tracker_.quad()  ? CameraStatus::noPage
             : tracker_.hand() ? CameraStatus::hand
                               : CameraStatus::page);
  if (*status == CameraStatus::hand && seenGrey_) touched = true;

  PageState next = old;
  next.touched = touched;
  setPage(next, false);
  if (*quad && (*status == CameraStatus::page || *status == CameraStatus::hand)) {
    flatAspect.set((*quad)->flatAspect(*aspect));
  }
  updatePage();
}

void DeskCamera::setPage(const PageState& next, bool announce) {
  if (next == *page) return;
  page.set(next);
  if (announce) pageRepublished();
}

void DeskCamera::updatePage() {
  const bool found =
      quad->has_value() && (*status == CameraStatus::page || *status == CameraStatus::hand);
  PageState next = *page;
  next.found = found;
  next.steady = found && *steady;
  next.hand = *status == CameraStatus::hand;
  next.cutOff = page->cutOff && found;
  setPage(next, true);
}

void DeskCamera::forgetPage() {
  tracker_.forget();
  quad.set(std::nullopt);
  steady.set(false);
  warm.set(nullptr);
  updatePage();
}

void DeskCamera::startWatching() {
  if (watching_) return;
  watching_ = true;
  scheduleWatch(++watchRound_);
}

// One step at a time: the next wait starts when the step has finished. A newer
// round (after closing) ends this one.
void DeskCamera::scheduleWatch(std::uint64_t round) {
  std::weak_ptr<DeskCamera> weak = weak_from_this();
  watchTimer_ = services_.loop.after(watchInterval, [weak, round] {
    auto camera = weak.lock();
    if (!camera || camera->watchRound_ != round) return;
    camera->watchOnce([weak, round] {
      auto again = weak.lock();
      if (again && again->watchRound_ == round) again->scheduleWatch(round);
    });
  });
}

void DeskCamera::watchOnce(std::function<void()> done) {
  if (!*open || *status != CameraStatus::page || !*steady || *looking || taking_ || !*quad) {
    done();
    return;
  }
  if (!*warm) {
    takeWarm(std::move(done));
    return;
  }
  const FramePtr image = currentImage();
  if (!image) {
    done();
    return;
  }
  const PhotoPtr reference = *warm;
  const PageQuad outline = reference->quad.value_or(**quad);
  const bool up = *upsideDown_;
  // A picture that held still since its page last matched the warm photo
  // still matches it.
  std::optional<PictureGlance> matched;
  if (matchedWarm_ && matchedWarm_->photo == reference) matched = matchedWarm_->glance;
  std::weak_ptr<DeskCamera> weak = weak_from_this();
  Loop& loop = services_.loop;
  services_.workers.run([weak, &loop, image, outline, up, reference, matched,
                         done = std::move(done)] {
    try {
      // As fine as the grey the comparison makes, so that nothing the
      // comparison would see slips past.
      PictureGlance glance = PictureGlance::ofPage(image->bgra, outline);
      if (matched && glance.sameAs(*matched)) {
        loop.post(done);
        return;
      }
      auto live = pagePhoto::liveGrey(image->bgra, outline, up);
      loop.post([weak, image, live = std::move(live), glance = std::move(glance), reference, done] {
        if (auto camera = weak.lock()) {
          camera->compareWithWarm(reference, image, live, glance, done);
        }
      });
    } catch (const std::exception& e) {
      log::paper(std::string("the page could not be compared: ") + e.what());
      loop.post(done);
    }
  });
}

void DeskCamera::compareWithWarm(const PhotoPtr& reference, const FramePtr& image,
                                 const std::optional<PageGrey>& live, const PictureGlance& glance,
                                 std::function<void()> done) {
  if (!live || !reference->grey) {
    done();
    return;
  }
  const auto d = PageDiff::between(*reference->grey, *live);
  if (d.differs) {
    char line[120];
    std::snprintf(line, sizeof line, "page differs from the warm photo (marks %lld, vanished %.2f)",
                  static_cast<long long>(d.marks), static_cast<double>(d.vanished));
    log::paper(line);
    // New marks too small for the glance of the frame path: the views show them.
    if (shown_ != image && !std::holds_alternative<PaperSource::Fixture>(source->kind)) {
      shown_ = image;
      frameArrived.emit();
    }
    takeWarm(std::move(done));
    return;
  }
  matchedWarm_ = MatchedWarm{reference, glance};
  done();
}

void DeskCamera::judge(const PaperCapture& photo) {
  bool changedNow = page->changed;
  bool newPage = page->newPage;
  if (photo.grey) {
    if (!seenGrey_) {
      changedNow = true;
    } else {
      const auto d = PageDiff::between(*seenGrey_, *photo.grey);
      if (d.vanished > 0.5f) {
        // Most of the ink the tutor saw is gone: a different sheet.
        seenGrey_.reset();
        changedNow = true;
        newPage = true;
      } else {
        changedNow = changedNow || d.differs;
      }
    }
  }
  PageState next = *page;
  next.changed = changedNow;
  next.newPage = newPage;
  next.cutOff = photo.cutOff;
  next.dark = photo.dark;
  next.glare = photo.glare;
  setPage(next, true);

  const bool plainCamera = std::holds_alternative<PaperSource::Camera>(source->kind);
  if (photo.quad && !photo.quad->cutEdges().empty() && !plainCamera) {
    showHint("cutOff", slideHint(photo.quad->cutEdges()));
  } else if (photo.dark) {
    showHint("dark", "A bit more light would help");
  } else if (photo.glare) {
    showHint("glare", "Tilt the page away from the light");
  }
}

const char* DeskCamera::slideHint(const std::set<PageQuad::CutEdge>& edges) {
  using Edge = PageQuad::CutEdge;
  const bool top = edges.contains(Edge::top), bottom = edges.contains(Edge::bottom);
  const bool left = edges.contains(Edge::left), right = edges.contains(Edge::right);
  if (top && !bottom) return "Slide your page toward you a little";
  if (bottom && !top) return "Slide your page away from you a little";
  if (left != right) return "Slide your page toward the middle";
  return "Move your page so the camera sees all of it";
}

void DeskCamera::showHint(const std::string& key, const std::string& text) {
  if (!hintsShown_.insert(key).second) return;
  const std::uint64_t n = ++hintNotice_;
  withAnimation(Animation::spring(0.25), [&] { hint.set(text); });
  // A newer hint gets its own full time; this timer then leaves it alone.
  services_.loop.after(hintDuration, [self = shared_from_this(), n] {
    if (self->hintNotice_ != n) return;
    withAnimation(Animation::spring(0.3), [&] { self->hint.set(std::nullopt); });
  });
}

}  // namespace vellora
