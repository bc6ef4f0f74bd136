#pragma once
// The paper camera: one object that owns the camera session and everything
// the views and the web page know about the student's sheet of paper. It
// chooses a camera, asks for access, follows the page from frame to frame,
// keeps a background ("warm") photo of a still page and takes the photos the
// tutor asks for.
//
// Main thread only. Frames arrive on the camera's frames thread and reach the
// camera as looks posted to the main loop; flattening and grey renderings run
// on the workers and come back the same way, dropped once the camera is gone.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "analysis/page_look.h"
#include "analysis/picture_glance.h"
#include "camera/camera_service.h"
#include "camera/frame_sink.h"
#include "camera/page_tracker.h"
#include "camera/paper_capture.h"
#include "camera/paper_state.h"
#include "core/loop.h"
#include "core/observed.h"
#include "core/settings.h"
#include "core/workers.h"

namespace vellora {

// A small picture for the views (8-bit BGR), shared and never changed.
using Bitmap = std::shared_ptr<const cv::Mat>;
using PhotoPtr = std::shared_ptr<const PaperCapture>;
using PhotoResult = std::variant<PhotoPtr, PaperError>;

struct DeskCameraServices {
  Loop& loop;
  const Clock& clock;
  Settings& settings;
  Workers& workers;
  std::shared_ptr<CameraService> cameras;
  std::shared_ptr<const PageAnalyzer> analyzer;
};

class DeskCamera : public std::enable_shared_from_this<DeskCamera> {
 public:
  static constexpr Seconds watchInterval{0.3};
  static constexpr Seconds fixtureSecondLook{0.55};
  static constexpr Seconds hintDuration{7};
  static constexpr Seconds sentDuration{2.8};
  static constexpr Seconds failureDuration{5};
  static constexpr Seconds touchedAfter{1.5};
  static constexpr Seconds burstLength{0.35};
  static constexpr Seconds shortestBurst{0.2};
  static constexpr Seconds warmPoll{0.1};
  static constexpr int warmPolls = 8;
  // A started camera that has sent no picture by then is at fault.
  static constexpr Seconds firstFrameTimeout{5};
  // Photos handed to the page and never acknowledged are let go beyond this.
  static constexpr std::size_t mostHanded = 8;

  // `fixtures`: test pictures shown instead of a camera; empty in normal use.
  static std::shared_ptr<DeskCamera> create(DeskCameraServices services,
                                            std::vector<std::filesystem::path> fixtures);
  ~DeskCamera();
  DeskCamera(const DeskCamera&) = delete;
  DeskCamera& operator=(const DeskCamera&) = delete;

  Observed<bool> open{false};
  // Opened by the web page on its own rather than at the student's request.
  Observed<bool> automatic{false};
  Observed<PaperSource> source;
  Observed<CameraStatus> status{CameraStatus::off};
  Observed<std::optional<PageQuad>> quad;
  Observed<bool> steady{false};
  Observed<double> aspect{4.0 / 3.0};  // of the camera picture
  Observed<double> flatAspect{0.75};   // of the page once flattened
  Observed<bool> looking{false};       // a requested photo is being taken
  Observed<std::optional<std::string>> failure;
  // Why the camera gives no pictures although it was started (with status
  // `noCamera`), until it is started again.
  Observed<std::optional<CameraFault>> fault;
  Observed<FramePtr> fixtureImage;
  EveryWrite<std::vector<CameraDevice>> cameras;
  // The camera the student picked for the desk (kept across runs); absent
  // means "Automatic": a desk view camera by its name, if one is there.
  Observed<std::optional<std::string>> chosen;
  Observed<PageState> page;
  EveryWrite<PhotoPtr> warm;
  Observed<Bitmap> pausedImage;
  Observed<std::optional<std::string>> hint;
  Observed<std::int64_t> lookPulse{0};
  Observed<Bitmap> sent;
  // A camera frame that shows something new is the latest (main thread;
  // several that come before the loop gets to them make one notice; a frame
  // that shows the picture as it was makes none). Read it with shownImage().
  Signal<> frameArrived;

  // Saved settings, written back on every assignment.
  [[nodiscard]] const Observed<bool>& pinned() const { return pinned_; }
  void setPinned(bool on);
  [[nodiscard]] const Observed<bool>& setUp() const { return setUp_; }
  void setSetUp(bool done);
  [[nodiscard]] const Observed<bool>& upsideDown() const { return upsideDown_; }
  void setUpsideDown(bool on);

  [[nodiscard]] bool needsSetUp() const;
  [[nodiscard]] bool speaks() const;
  [[nodiscard]] bool showsCard() const;
  [[nodiscard]] bool flatReady() const;

  // Called when what the web page sees of the camera changed, and when the
  // page flags were republished.
  void setOnChange(std::function<void()> callback) { onChange_ = std::move(callback); }
  void setOnPage(std::function<void()> callback) { onPage_ = std::move(callback); }

  void setOpen(bool open, bool automatic);
  // The student finished or skipped the set-up guide.
  void finishSetUp();
  // The student picked a camera, or "Automatic" (nothing); an open camera
  // showing no test pictures starts again with it.
  void choose(std::optional<std::string> cameraId);
  [[nodiscard]] bool offersDeskViewSetUp() const;
  // Asks for camera access, or opens the desktop's privacy settings once refused.
  void requestAccess();
  // Picks a camera again and (re)starts the session.
  void begin();
  void adjustDeskView();
  // The latest frame, or the test picture shown.
  [[nodiscard]] FramePtr currentImage() const;
  // What the views show: the frame of the last notice, or the test picture.
  // It moves on only when the picture changed (or the page did, as the watch
  // for the warm photo sees it), so a still page is drawn once.
  [[nodiscard]] FramePtr shownImage() const;

  // A photo for the tutor; `reply` runs on the main thread, exactly once.
  void capture(bool fresh, bool quiet, std::function<void(const PhotoResult&)> reply);
  // The tutor looked at photo `id`.
  void seen(std::int64_t id);

  // Page tracking, one analysed frame at a time (the frame path and tests).
  void apply(const PageLook& look);
  // The photo-based page flags and a hint, for every new photo.
  void judge(const PaperCapture& photo);
  [[nodiscard]] bool watching() const { return watching_; }
  // Photos handed to the page and not yet acknowledged, by id.
  [[nodiscard]] const std::map<std::int64_t, PhotoPtr>& handed() const { return handed_; }

  // The cut-off hint for the picture borders a page runs off.
  static const char* slideHint(const std::set<PageQuad::CutEdge>& edges);
  // The error of a photo asked for while the camera is at `fault`.
  static PaperError photoError(CameraFault fault);

 private:
  using PhotoDone = std::function<void(std::variant<PaperCapture, PaperError>)>;
  using Reply = std::function<void(const PhotoResult&)>;

  DeskCamera(DeskCameraServices services, std::vector<std::filesystem::path> fixtures);
  void connect();

  // Life of the camera.
  void start();
  void stop();
  void stopSession();
  void pause(CameraStatus reason);
  void showFixture();
  void devicesChanged();
  void faulted(CameraFault what, const std::string& detail = "");
  void frameNoticed();
  struct Pick {
    CameraDevice device;
    PaperSource source;
  };
  std::optional<Pick> pickDevice();
  // Keeps `cameraId` (and its name) as the chosen camera, also in the settings.
  void remember(const std::optional<std::string>& cameraId, const std::string& name);
  void changed() const;
  void pageRepublished() const;

  // Tracking.
  void updatePage();
  void forgetPage();
  void startWatching();
  void scheduleWatch(std::uint64_t round);
  void watchOnce(std::function<void()> done);
  // The live page of the picture `glance` was taken of, against the warm photo.
  void compareWithWarm(const PhotoPtr& reference, const FramePtr& image,
                       const std::optional<PageGrey>& live, const PictureGlance& glance,
                       std::function<void()> done);
  void showHint(const std::string& key, const std::string& text);
  void setPage(const PageState& next, bool announce);

  // Photos.
  void proceedCapture(bool fresh, bool quiet, Reply reply);
  void waitForWarm(int polls, bool fresh, bool quiet, Reply reply);
  void takeWarm(std::function<void()> done);
  void takePhoto(Seconds seconds, PhotoDone done);
  void flattenPicture(FramePtr picture, PhotoDone done);
  PhotoPtr handOut(PhotoPtr photo);
  void showFailure(const std::string& text);

  DeskCameraServices services_;
  std::shared_ptr<FrameSink> sink_;
  Observed<bool> pinned_;
  Observed<bool> setUp_;
  Observed<bool> upsideDown_;
  std::function<void()> onChange_;
  std::function<void()> onPage_;

  std::string chosenName_;  // of `chosen`, to find it again under another id
  std::optional<CameraDevice> device_;
  bool framesSinceStart_ = false;
  FramePtr shown_;
  Timer firstFrameTimer_;
  PageTracker tracker_;
  std::uint64_t notice_ = 0;
  std::vector<std::filesystem::path> fixtures_;
  std::size_t fixtureIndex_ = 0;
  std::optional<PageGrey> seenGrey_;
  // The last picture whose page matched the warm photo `photo`.
  struct MatchedWarm {
    PhotoPtr photo;
    PictureGlance glance;
  };
  std::optional<MatchedWarm> matchedWarm_;
  bool taking_ = false;
  bool watching_ = false;
  std::uint64_t watchRound_ = 0;  // a newer round ends the older loop
  Timer watchTimer_;
  std::set<std::string> hintsShown_;
  std::uint64_t hintNotice_ = 0;
  std::int64_t captureIds_ = 0;
  std::map<std::int64_t, PhotoPtr> handed_;
};

}  // namespace vellora
