// The desk camera on the real frame path: a virtual GStreamer camera showing
// a desk picture, the appsink, the frame sink on the streaming thread, page
// analysis, the warm photo and a fresh photo, all on the GLib main loop.

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <fstream>

#include <nlohmann/json.hpp>

#include "analysis/standard_analyzer.h"
#include "camera/desk_camera.h"
#include "core/memory_settings.h"
#include "core/thread_pool.h"
#include "platform/glib_loop.h"
#include "platform/gst_camera_service.h"
#include "support/spin.h"

namespace vellora {
namespace {

using testing::spinUntil;

// A build-time directory holding the desk page images and truth.json with each page's corners and
// true size.
const std::string pages = VELLORA_DESK_PAGES;

TEST(DeskCameraOnGStreamer, FollowsAStillPageAndPhotographsIt) {
  const std::string picture = pages + "/page-009.jpg";
  const auto truth = nlohmann::json::parse(std::ifstream(pages + "/truth.json"))["page-009.jpg"];
  GLibLoop loop;
  MemorySettings settings;
  ThreadPool workers(2);
  // imagefreeze repeats the one decoded JPEG as a live 15 fps stream, so the page holds perfectly
  // still.
  auto service = std::make_shared<GstCameraService>(GstCameraService::Virtual{
      "Desk View (virtual)", "filesrc location=\"" + picture +
                                 "\" ! jpegdec ! imagefreeze is-live=true ! videoconvert ! "
                                 "video/x-raw,framerate=15/1"});
  auto camera =
      DeskCamera::create({loop, loop, settings, workers, service, standardAnalyzer()}, {});
  camera->setOpen(true, false);
  EXPECT_EQ(camera->source->label(), "Desk View (virtual)");

  // Both must hold together: the picture steady and a page found in it.
  ASSERT_TRUE(spinUntil([&] { return *camera->steady && *camera->status == CameraStatus::page; }))
      << "the page never held still";
  EXPECT_TRUE(camera->page->found);
  ASSERT_TRUE(spinUntil([&] { return *camera->warm != nullptr; })) << "no warm photo";
  EXPECT_TRUE((*camera->warm)->page);

  std::optional<PhotoResult> reply;
  camera->capture(true, false, [&](const PhotoResult& r) { reply = r; });
  ASSERT_TRUE(spinUntil([&] { return reply.has_value(); }));
  ASSERT_TRUE(std::holds_alternative<PhotoPtr>(*reply)) << sentence(std::get<PaperError>(*reply));
  const PaperCapture& photo = *std::get<PhotoPtr>(*reply);
  // The warm photo took an id first, so a fresh photo comes with an id of at least 2.
  EXPECT_GE(photo.id, 2);  // after the warm photo
  EXPECT_TRUE(camera->handed().contains(photo.id));
  EXPECT_TRUE(photo.page);
  EXPECT_FALSE(photo.cutOff);
  EXPECT_FALSE(photo.hand);
  const cv::Mat decoded = cv::imdecode(photo.jpeg, cv::IMREAD_COLOR);
  ASSERT_FALSE(decoded.empty());
  EXPECT_EQ(decoded.cols, photo.width);
  EXPECT_EQ(decoded.rows, photo.height);
  // The photo is at most 1568 pixels wide and at most 1,150,000 pixels in area, with 1568 pixels
  // to spare.
  EXPECT_LE(photo.width, 1568);
  EXPECT_LE(photo.width * photo.height, 1'150'000 + 1568);

  // The flattened page has the true page's proportions.
  PageQuad truePage;
  const auto& q = truth["quad"];
  // The corners are read in the order truth.json lists them.
  truePage = {{q[0][0], q[0][1]}, {q[1][0], q[1][1]}, {q[2][0], q[2][1]}, {q[3][0], q[3][1]}};
  const double expected =
      truePage.flatAspect(truth["width"].get<double>() / truth["height"].get<double>());
  // A 6% tolerance: an expected ratio of 0.75 accepts 0.705 to 0.795.
  EXPECT_NEAR(static_cast<double>(photo.width) / photo.height, expected, 0.06 * expected);

  camera->setOpen(false, false);
  EXPECT_EQ(*camera->status, CameraStatus::off);
}

// A desk camera on the virtual camera `description`, opened.
struct OnVirtualCamera {
  explicit OnVirtualCamera(const std::string& description)
      : service(std::make_shared<GstCameraService>(
            GstCameraService::Virtual{"Webcam (virtual)", description})),
        camera(
            DeskCamera::create({loop, loop, settings, workers, service, standardAnalyzer()}, {})) {
    // Opening in the constructor lets each test begin with the camera already running.
    camera->setOpen(true, false);
  }
  // The camera is closed before any member is destroyed, and members go in reverse order, camera
  // first and loop last.
  ~OnVirtualCamera() { camera->setOpen(false, false); }
  // The error a photo asked for now gets, at once.
  std::optional<PaperError> photoError() {
    // The reply is expected during the capture call itself; one that has not come yet, or a photo,
    // gives nullopt.
    std::optional<PhotoResult> reply;
    camera->capture(true, true, [&](const PhotoResult& r) { reply = r; });
    if (!reply || !std::holds_alternative<PaperError>(*reply)) return std::nullopt;
    return std::get<PaperError>(*reply);
  }
  // These are declared before service and camera, so they are constructed before
  // DeskCamera::create reads them in the initialiser list.
  GLibLoop loop;
  MemorySettings settings;
  ThreadPool workers{2};
  std::shared_ptr<GstCameraService> service;
  std::shared_ptr<DeskCamera> camera;
};

TEST(DeskCameraOnGStreamer, ACameraThatCannotStartSaysSo) {
  OnVirtualCamera on(
      "filesrc location=/nonexistent/desk.jpg ! jpegdec ! imagefreeze is-live=true ! "
      "videoconvert ! video/x-raw,framerate=15/1");
  // A missing file fails before any picture, so the fault is couldNotStart and the status
  // noCamera.
  ASSERT_TRUE(spinUntil([&] { return *on.camera->fault == CameraFault::couldNotStart; }));
  EXPECT_EQ(*on.camera->status, CameraStatus::noCamera);
  EXPECT_EQ(on.photoError(), PaperError::cameraCouldNotStart);
}

TEST(DeskCameraOnGStreamer, ACameraThatStopsMidStreamSaysSoAndCanStartAgain) {
  // num-buffers=20 ends the stream after twenty frames, after pictures were seen, so the fault
  // becomes stopped.
  OnVirtualCamera on(
      "videotestsrc is-live=true num-buffers=20 ! video/x-raw,width=320,height=240,framerate=15/1");
  ASSERT_TRUE(spinUntil([&] { return on.camera->currentImage() != nullptr; }));
  ASSERT_TRUE(spinUntil([&] { return *on.camera->fault == CameraFault::stopped; }));
  EXPECT_EQ(on.photoError(), PaperError::cameraStopped);
  // begin clears the fault and sets noPage at once, before the replayed stream ends again.
  on.camera->begin();  // Try Again
  EXPECT_FALSE(*on.camera->fault);
  EXPECT_EQ(*on.camera->status, CameraStatus::noPage);
  EXPECT_TRUE(spinUntil([&] { return *on.camera->fault == CameraFault::stopped; }))
      << "it played its twenty frames again";
}

TEST(DeskCameraOnGStreamer, ACameraThatNeverSendsAPictureIsToldApart) {
  // Nothing is ever pushed into the appsrc, so the pipeline runs without a single frame; up to ten
  // seconds are allowed before silent is expected.
  OnVirtualCamera on(
      "appsrc is-live=true format=time caps=video/x-raw,format=BGRA,width=320,height=240,"
      "framerate=15/1");
  EXPECT_TRUE(spinUntil([&] { return *on.camera->fault == CameraFault::silent; },
                        std::chrono::seconds(10)));
  EXPECT_EQ(on.photoError(), PaperError::cameraSilent);
}

}  // namespace
}  // namespace vellora
