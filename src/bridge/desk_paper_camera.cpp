/*
 * Adapts a shared DeskCamera to the PaperCamera interface. Most methods forward straight to the
 * camera. report copies its observable values into a PaperReport, and capture turns each photo
 * result into page JSON or an error sentence.
 */
#include "bridge/desk_paper_camera.h"

namespace vellora {

DeskPaperCamera::DeskPaperCamera(std::shared_ptr<DeskCamera> camera, const Clock& clock)
    : camera_(std::move(camera)), clock_(clock) {}

void DeskPaperCamera::setOpen(bool open, bool automatic) { camera_->setOpen(open, automatic); }

void DeskPaperCamera::setOnChange(std::function<void()> callback) {
  camera_->setOnChange(std::move(callback));
}

void DeskPaperCamera::setOnPage(std::function<void()> callback) {
  camera_->setOnPage(std::move(callback));
}

PaperReport DeskPaperCamera::report() const {
  const DeskCamera& c = *camera_;
  // paused is derived from the status rather than stored; the order follows PaperReport's fields.
  return {*c.open,          *c.automatic, *c.status == CameraStatus::paused,
          *c.setUp(),       *c.pinned(),  c.source->name(),
          c.source->label()};
}

nlohmann::json DeskPaperCamera::pageFlags() const { return camera_->page->json(); }

// The completion lambda holds a copy of camera_ but the Clock only by reference. The photo's JSON
// is stamped with the monotonic time at completion, not at request.
void DeskPaperCamera::capture(bool fresh, bool quiet,
                              std::function<void(Result<nlohmann::json>)> done) {
  // The request keeps the camera alive until its photo is done.
  camera_->capture(
      fresh, quiet,
      [camera = camera_, &clock = clock_, done = std::move(done)](const PhotoResult& result) {
        if (const auto* photo = std::get_if<PhotoPtr>(&result)) {
          done((*photo)->json(clock.monotonicNow()));
        } else {
          // The non-photo case is read as a PaperError and turned into its sentence.
          done(Error{sentence(std::get<PaperError>(result))});
        }
      });
}

void DeskPaperCamera::seen(std::int64_t photo) { camera_->seen(photo); }

void DeskPaperCamera::setPinned(bool on) { camera_->setPinned(on); }

}  // namespace vellora
