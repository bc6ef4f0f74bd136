// The camera's life: opening and closing, access, the choice of camera, the
// session, test pictures and the saved settings.

#include "camera/desk_camera.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <atomic>

#include "core/log.h"

namespace vellora {
namespace {

// Scans the short list for an equal status; an empty list always gives false.
bool isOneOf(CameraStatus status, std::initializer_list<CameraStatus> cases) {
  return std::find(cases.begin(), cases.end(), status) != cases.end();
}

}  // namespace

// The constructor is private, so every camera is made here inside a shared_ptr. connect() runs
// only after that, because weak_from_this() in it needs an owning shared_ptr; called from the
// constructor it would give an empty weak pointer and no hook would ever reach the camera.
std::shared_ptr<DeskCamera> DeskCamera::create(DeskCameraServices services,
                                               std::vector<std::filesystem::path> fixtures) {
  std::shared_ptr<DeskCamera> camera(new DeskCamera(std::move(services), std::move(fixtures)));
  camera->connect();
  return camera;
}

// Members are built in declaration order, and services_ comes before sink_, so the sink can use
// the clock, loop and analyzer moved in just above. The saved settings seed the pinned, set-up and
// upside-down flags and the chosen camera's name.
DeskCamera::DeskCamera(DeskCameraServices services, std::vector<std::filesystem::path> fixtures)
    : services_(std::move(services)),
      sink_(FrameSink::create(services_.clock, services_.loop, services_.analyzer)),
      pinned_(services_.settings.get(setting::paperPinned)),
      setUp_(services_.settings.get(setting::paperSetUp)),
      upsideDown_(services_.settings.get(setting::paperUpsideDown)),
      chosenName_(services_.settings.get(setting::paperCameraName)),
      fixtures_(std::move(fixtures)) {
  // An empty saved id stands for "Automatic", so chosen stays absent rather than holding an empty
  // string; remember() writes absent back the same way.
  if (auto saved = services_.settings.get(setting::paperCamera); !saved.empty()) {
    chosen.set(std::move(saved));
  }
}

DeskCamera::~DeskCamera() {
  // The service outlives us only by the application's order of teardown;
  // it must not call into a camera that is gone.
  services_.cameras->setDevicesChanged(nullptr);
  services_.cameras->setFrameHandler(nullptr);
  services_.cameras->setFaultHandler(nullptr);
  // The handlers are cleared before stopping, so whatever the stop raises finds no handler set.
  services_.cameras->stop();
}

// Hooks that hold the camera weakly, so they do nothing once it is gone.
void DeskCamera::connect() {
  std::weak_ptr<DeskCamera> weak = weak_from_this();
  Loop& loop = services_.loop;
  // The look is copied into the posted task so that apply() runs on the main loop; once the camera
  // is gone the task does nothing.
  sink_->setOnLook([weak, &loop](const PageLook& look) {
    loop.post([weak, look] {
      if (auto camera = weak.lock()) camera->apply(look);
    });
  });
  // One notice at a time: frames that arrive before the loop runs it share it.
  auto noticePending = std::make_shared<std::atomic<bool>>(false);
  // Frames that show nothing new make no notice: a still page costs the
  // views nothing.
  sink_->setOnFrame([weak, &loop, noticePending](bool changed) {
    // exchange() returns the old flag. With three changed frames before the loop runs, the first
    // sets the flag and posts, and the other two see true and return, so the views get one notice.
    if (!changed || noticePending->exchange(true)) return;
    loop.post([weak, noticePending] {
      // The flag is cleared before frameNoticed(), so a frame arriving after this point posts a
      // new notice instead of being lost.
      noticePending->store(false);
      if (auto camera = weak.lock()) camera->frameNoticed();
    });
  });
  // The camera is asked for fewer frames while the picture holds still.
  std::weak_ptr<CameraService> service = services_.cameras;
  // The service is held weakly too; pace changes that come after it is gone are dropped.
  sink_->setOnPace([service](Seconds gap) {
    if (auto s = service.lock()) s->setLeastFrameGap(gap);
  });
  std::weak_ptr<FrameSink> sink = sink_;
  // Frames go straight to the sink, not to the camera, on whatever thread the service calls from;
  // only what the sink reports comes back through the loop.
  services_.cameras->setFrameHandler([sink](FramePtr frame) {
    if (auto s = sink.lock()) s->receive(std::move(frame));
  });
  services_.cameras->setDevicesChanged([weak] {
    if (auto camera = weak.lock()) camera->devicesChanged();
  });
  services_.cameras->setFaultHandler([weak](CameraFault what, const std::string& detail) {
    if (auto camera = weak.lock()) camera->faulted(what, detail);
  });
}

// The setting is written before the observed value. changed() follows because pinned_ feeds
// showsCard(). setUpsideDown() makes no such call.
void DeskCamera::setPinned(bool on) {
  services_.settings.setFlag(setting::paperPinned.key, on);
  pinned_.set(on);
  changed();
}

// No notice here; finishSetUp() adds one, so callers that only restore the flag stay quiet.
void DeskCamera::setSetUp(bool done) {
  services_.settings.setFlag(setting::paperSetUp.key, done);
  setUp_.set(done);
}

void DeskCamera::finishSetUp() {
  setSetUp(true);
  changed();
}

// The name is looked up in the last device list. An id not in it keeps an empty name, so it cannot
// later be found again by name. Only an open camera without test pictures restarts, and begin()
// then picks again.
void DeskCamera::choose(std::optional<std::string> cameraId) {
  std::string name;
  if (cameraId) {
    const auto& known = *cameras;
    auto found = std::find_if(known.begin(), known.end(),
                              [&](const CameraDevice& d) { return d.id == *cameraId; });
    if (found != known.end()) name = found->name;
  }
  remember(cameraId, name);
  if (*open && fixtures_.empty()) begin();
}

void DeskCamera::remember(const std::optional<std::string>& cameraId, const std::string& name) {
  services_.settings.setText(setting::paperCamera.key, cameraId.value_or(""));
  services_.settings.setText(setting::paperCameraName.key, name);
  chosenName_ = name;
  chosen.set(cameraId);
}

bool DeskCamera::offersDeskViewSetUp() const { return services_.cameras->offersDeskViewSetUp(); }

void DeskCamera::setUpsideDown(bool on) {
  services_.settings.setFlag(setting::paperUpsideDown.key, on);
  upsideDown_.set(on);
}

// Example: open automatically, set-up not done, source an ordinary camera, status denied gives
// true. The same with status page gives false, unless the source is a desk view or a test picture.
bool DeskCamera::needsSetUp() const {
  const bool deskSource = std::holds_alternative<PaperSource::DeskView>(source->kind) ||
                          std::holds_alternative<PaperSource::Fixture>(source->kind);
  return *open && *automatic && !*setUp_ &&
         (deskSource ||
          isOneOf(*status, {CameraStatus::asking, CameraStatus::denied, CameraStatus::paused}));
}

// These are the statuses that carry a message of their own; a hint or a failure also counts.
bool DeskCamera::speaks() const {
  return isOneOf(*status, {CameraStatus::asking, CameraStatus::denied, CameraStatus::noCamera,
                           CameraStatus::paused}) ||
         hint->has_value() || failure->has_value();
}

// While the set-up guide is due, the card is hidden whatever else holds.
bool DeskCamera::showsCard() const {
  return *open && !needsSetUp() && (*pinned_ || *sent != nullptr || speaks());
}

bool DeskCamera::flatReady() const {
  return quad->has_value() && *steady && isOneOf(*status, {CameraStatus::page, CameraStatus::hand});
}

void DeskCamera::changed() const {
  if (onChange_) onChange_();
}

void DeskCamera::pageRepublished() const {
  if (onPage_) onPage_();
}

// If the camera is already open, a second open only matters when a requested opening replaces an
// automatic one. Then begin() picks again, and pickDevice() may now fall back to any camera. A
// request to go from requested to automatic is ignored.
void DeskCamera::setOpen(bool wantOpen, bool wantAutomatic) {
  if (*open) {
    if (wantOpen) {
      // The student now asks for the camera, so any camera will do.
      if (!wantAutomatic && *automatic) {
        automatic.set(false);
        begin();
      }
      return;
    }
    // automatic is cleared before closing, so a later opening starts from the mode it asks for.
    automatic.set(false);
    open.set(false);
    stop();
    changed();
    return;
  }
  if (!wantOpen) return;
  automatic.set(wantAutomatic);
  open.set(true);
  start();
  changed();
}

void DeskCamera::start() {
  // Hints already shown are forgotten, so each opening may show them again.
  hintsShown_.clear();
  hint.set(std::nullopt);
  // Test pictures bypass both the device list and the permission.
  if (!fixtures_.empty()) {
    showFixture();
    return;
  }
  status.set(CameraStatus::starting);
  // The guide lists them to choose from, also before access is granted.
  cameras.set(services_.cameras->devices());
  switch (services_.cameras->permission()) {
    case CameraPermission::granted:
      begin();
      break;
    case CameraPermission::notDetermined:
      status.set(CameraStatus::asking);
      // An automatic opening before the set-up guide leaves the asking to it.
      if (!*automatic || *setUp_) requestAccess();
      break;
    case CameraPermission::denied:
      status.set(CameraStatus::denied);
      break;
  }
}

void DeskCamera::requestAccess() {
  // The request only goes out while asking or denied. Once the desktop has refused, it opens the
  // privacy settings instead, because asking again gives no prompt.
  if (!isOneOf(*status, {CameraStatus::asking, CameraStatus::denied})) return;
  if (services_.cameras->permission() == CameraPermission::denied) {
    services_.cameras->openPrivacySettings();
    return;
  }
  // The answer may take as long as the student likes; the camera waits for it.
  services_.cameras->requestPermission([self = shared_from_this()](bool granted) {
    if (!*self->open) return;
    if (granted) {
      self->begin();
    } else {
      self->status.set(CameraStatus::denied);
    }
    self->changed();
  });
}

void DeskCamera::begin() {
  if (!*open) return;
  // Test pictures stay the source for as long as the camera lives.
  if (!fixtures_.empty()) {
    // The fixture is only shown again when the source is not already the fixture, so a repeated
    // begin() neither reloads the file nor resets the page.
    if (!std::holds_alternative<PaperSource::Fixture>(source->kind)) showFixture();
    return;
  }
  auto pick = pickDevice();
  if (!pick) {
    // With nothing to pick, an automatic opening waits as paused for the chosen camera or a desk
    // view; a requested one reports noCamera.
    pause(*automatic ? CameraStatus::paused : CameraStatus::noCamera);
    return;
  }
  fault.set(std::nullopt);
  // Example: status page and the same device gives false, so no new first-frame timer. A different
  // device, or a status that is not yet running, gives true.
  const bool restarting = !device_ || device_->id != pick->device.id ||
                          isOneOf(*status, {CameraStatus::starting, CameraStatus::asking,
                                            CameraStatus::noCamera, CameraStatus::paused});
  if (!device_ || device_->id != pick->device.id) {
    services_.cameras->configure(pick->device.id);
    device_ = pick->device;
    const int w = pick->device.width, h = pick->device.height;
    // The aspect changes only for positive sizes; a device that reports 0x0 keeps the previous
    // ratio and avoids dividing by zero.
    if (w >= 1 && h >= 1) aspect.set(static_cast<double>(w) / h);
    log::paper(pick->device.name + " at " + std::to_string(w) + "x" + std::to_string(h));
    // The tracked page belongs to the old camera's picture, so it is dropped.
    forgetPage();
  }
  // Notify unless the source is the same and the camera was already running. Example: same source
  // but status paused gives a notice.
  const bool notify = !(pick->source == *source &&
                        !isOneOf(*status, {CameraStatus::paused, CameraStatus::noCamera}));
  source.set(pick->source);
  if (isOneOf(*status, {CameraStatus::starting, CameraStatus::asking, CameraStatus::noCamera,
                        CameraStatus::paused})) {
    status.set(CameraStatus::noPage);
  }
  services_.cameras->start();
  if (restarting) {
    // A camera that starts but never sends a picture says nothing itself.
    framesSinceStart_ = false;
    firstFrameTimer_.cancel();
    std::weak_ptr<DeskCamera> weak = weak_from_this();
    // After firstFrameTimeout (5 s) with no noticed frame, the camera faults as silent.
    // frameNoticed() sets the flag and cancels the timer.
    firstFrameTimer_ = services_.loop.after(firstFrameTimeout, [weak] {
      auto camera = weak.lock();
      if (camera && !camera->framesSinceStart_) camera->faulted(CameraFault::silent);
    });
  }
  startWatching();
  if (notify) changed();
}

void DeskCamera::frameNoticed() {
  framesSinceStart_ = true;
  firstFrameTimer_.cancel();
  // shown_ moves only on noticed frames, so a still page keeps the same frame.
  shown_ = sink_->latest();
  frameArrived.emit();
}

void DeskCamera::faulted(CameraFault what, const std::string& detail) {
  // Because a fault resets device_, further faults are ignored until begin() configures a device
  // again.
  if (!*open || !fixtures_.empty() || !device_) return;
  log::paper(device_->name + ": " + sentence(photoError(what)) +
             (detail.empty() ? "" : " (" + detail + ")"));
  firstFrameTimer_.cancel();
  stopSession();
  device_.reset();            // the next start configures the camera afresh
  failure.set(std::nullopt);  // the fault says it better
  fault.set(what);
  status.set(CameraStatus::noCamera);
  forgetPage();
  changed();
}

PaperError DeskCamera::photoError(CameraFault fault) {
  switch (fault) {
    case CameraFault::busy:
      return PaperError::cameraBusy;
    case CameraFault::couldNotStart:
      return PaperError::cameraCouldNotStart;
    case CameraFault::stopped:
      return PaperError::cameraStopped;
    case CameraFault::silent:
      return PaperError::cameraSilent;
  }
  // Reached only for a value outside the listed cases.
  return PaperError::noCamera;
}

std::optional<DeskCamera::Pick> DeskCamera::pickDevice() {
  // The list is refreshed on each pick, so the guide shows what was actually found.
  const auto found = services_.cameras->devices();
  cameras.set(found);
  const auto isDeskView = [](const CameraDevice& d) { return d.deskView || namesDeskView(d.name); };
  std::string list;
  for (const auto& d : found) {
    if (!list.empty()) list += ", ";
    list += d.name + (isDeskView(d) ? " [desk view" : " [camera") +
            (d.picture.empty() ? "" : ", " + d.picture) + "]";
  }
  log::paper("cameras " + list);

  const auto withId = [&](const std::string& id) {
    return std::find_if(found.begin(), found.end(), [&](const auto& d) { return d.id == id; });
  };
  auto picked = found.end();
  if (*chosen) {
    picked = withId(**chosen);
    // The chosen camera may come back under another id (another port, or
    // another device node): its name finds it, and it is kept by the new id.
    if (picked == found.end() && !chosenName_.empty()) {
      picked = std::find_if(found.begin(), found.end(),
                            [&](const CameraDevice& d) { return d.name == chosenName_; });
      // The camera found by name is stored under its new id, in the settings too, so the next pick
      // finds it by id.
      if (picked != found.end()) remember(picked->id, picked->name);
    }
  }
  if (picked == found.end()) picked = std::find_if(found.begin(), found.end(), isDeskView);
  if (picked == found.end()) {
    // An automatic opening uses only the chosen camera or a desk view.
    if (*automatic) return std::nullopt;
    if (auto fallback = services_.cameras->defaultDevice()) picked = withId(*fallback);
    // For an empty list begin() equals end(), so the check below returns nullopt.
    if (picked == found.end()) picked = found.begin();
  }
  if (picked == found.end()) return std::nullopt;
  PaperSource pickedSource;
  // A camera counts as a desk view by its flag or by its name, the same test the ordering above
  // used.
  if (isDeskView(*picked)) {
    pickedSource.kind = PaperSource::DeskView{picked->name};
  } else {
    pickedSource.kind = PaperSource::Camera{picked->name};
  }
  return Pick{*picked, pickedSource};
}

void DeskCamera::pause(CameraStatus reason) {
  stopSession();
  firstFrameTimer_.cancel();
  fault.set(std::nullopt);
  device_.reset();
  source.set(PaperSource{});
  // The session, the device and the source are dropped on every call; the status, the page and the
  // notice change only when the reason is new.
  if (reason == *status) return;
  // While the phone is away the card keeps showing the page.
  if (reason == CameraStatus::paused &&
      isOneOf(*status, {CameraStatus::page, CameraStatus::hand, CameraStatus::noPage})) {
    // The warm photo's thumbnail is kept when one exists, otherwise the paused image is cleared.
    // From any other status the paused image is left as it was.
    pausedImage.set(*warm && !(*warm)->thumbnail.empty()
                        ? std::make_shared<const cv::Mat>((*warm)->thumbnail)
                        : nullptr);
  }
  status.set(reason);
  forgetPage();
  changed();
}

void DeskCamera::stopSession() { services_.cameras->stop(); }

void DeskCamera::stop() {
  watchTimer_.cancel();
  firstFrameTimer_.cancel();
  fault.set(std::nullopt);
  watching_ = false;
  // A new round number ends any watch loop scheduled under an older one.
  ++watchRound_;
  stopSession();
  sink_->dropLatest();
  shown_.reset();
  forgetPage();
  looking.set(false);
  taking_ = false;
  failure.set(std::nullopt);
  hint.set(std::nullopt);
  pausedImage.set(nullptr);
  seenGrey_.reset();
  handed_.clear();
  status.set(CameraStatus::off);
  source.set(PaperSource{});
  updatePage();
}

void DeskCamera::showFixture() {
  const auto& file = fixtures_[fixtureIndex_];
  cv::Mat picture = cv::imread(file.string(), cv::IMREAD_COLOR);
  // An unreadable picture sets noCamera without a fault or a notice, and leaves the source as it
  // was.
  if (picture.empty()) {
    log::paper("can't read " + file.string());
    status.set(CameraStatus::noCamera);
    return;
  }
  auto frame = std::make_shared<const Frame>(Frame{picture, nullptr});
  fixtureImage.set(frame);
  // A picture read successfully is not empty, so rows is at least 1.
  aspect.set(static_cast<double>(picture.cols) / picture.rows);
  source.set(PaperSource{PaperSource::Fixture{}});
  status.set(CameraStatus::noPage);
  forgetPage();
  changed();
  startWatching();

  // The same look twice, a little apart, so the page can become steady.
  std::weak_ptr<DeskCamera> weak = weak_from_this();
  Loop& loop = services_.loop;
  // The analysis runs on a worker. The frame and the analyzer are captured by value, so they
  // outlive the camera if they must; an exception is logged and no look is applied.
  services_.workers.run([weak, &loop, frame, analyzer = services_.analyzer] {
    PageLook look;
    try {
      look = analyzer->look(frame->bgra, true);
    } catch (const std::exception& e) {
      log::paper(std::string("the test picture could not be looked at: ") + e.what());
      return;
    }
    loop.post([weak, &loop, look] {
      auto camera = weak.lock();
      if (!camera) return;
      camera->apply(look);
      // The second look comes fixtureSecondLook (0.55 s) later and reaches the camera again
      // through the weak pointer.
      loop.after(fixtureSecondLook, [weak, look] {
        if (auto again = weak.lock()) again->apply(look);
      });
    });
  });
}

void DeskCamera::devicesChanged() {
  if (*open && fixtures_.empty()) cameras.set(services_.cameras->devices());
  // While waiting on access the session is not restarted. Otherwise a change may pick up a newly
  // plugged desk view or the chosen camera, or pause when none is left.
  if (*open && fixtures_.empty() &&
      !isOneOf(*status, {CameraStatus::denied, CameraStatus::asking})) {
    begin();
  }
}

void DeskCamera::adjustDeskView() {
  // A non-empty result is the reason the desktop gave, and it is only logged.
  if (auto failed = services_.cameras->presentDeskViewSetUp()) {
    log::paper("Desk View didn't open: " + *failed);
  }
}

FramePtr DeskCamera::currentImage() const {
  // For test pictures both accessors give the fixture, whatever the sink holds.
  if (std::holds_alternative<PaperSource::Fixture>(source->kind)) return *fixtureImage;
  return sink_->latest();
}

FramePtr DeskCamera::shownImage() const {
  if (std::holds_alternative<PaperSource::Fixture>(source->kind)) return *fixtureImage;
  // This differs from currentImage(), which gives the sink's latest frame even when that frame
  // showed nothing new.
  return shown_;
}

}  // namespace vellora
