// What goes wrong on an ordinary day, and the camera's way back: a camera
// that fails or never sends a picture, a library that throws, photos the
// page never acknowledges, and small marks on a still page.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/page_diff.h"
#include "camera/page_photo.h"
#include "support/desk_camera_fixture.h"
#include "support/fakes.h"
#include "support/photo_replies.h"

namespace vellora::testing {
namespace {

using Fixture = DeskCameraFixture;

bool logged(const LogCapture& log, const std::string& start) {
  return std::ranges::any_of(log.lines(),
                             [&](const std::string& l) { return l.starts_with(start); });
}

TEST(DeskCameraMishaps, ACameraThatFailsSaysWhyAtOnceAndTriesAfreshWhenAsked) {
  struct Case {
    CameraFault fault;
    PaperError error;
    const char* said;
  };
  for (const auto& c :
       {Case{CameraFault::busy, PaperError::cameraBusy, "Another application is using the camera."},
        Case{CameraFault::couldNotStart, PaperError::cameraCouldNotStart,
             "The camera couldn\u2019t start."},
        Case{CameraFault::stopped, PaperError::cameraStopped, "The camera stopped."}}) {
    Replies r;
    Fixture f;
    LogCapture log;
    f.steadyPage();
    f.service->deliver(deskFrame());
    const int changes = f.changes;
    f.service->fail(c.fault);
    EXPECT_EQ(*f.camera->status, CameraStatus::noCamera) << c.said;
    EXPECT_EQ(*f.camera->fault, c.fault);
    EXPECT_FALSE(*f.camera->quad);
    EXPECT_GT(f.changes, changes) << "the page hears of it";
    EXPECT_EQ(f.service->session.back(), "stop");
    EXPECT_TRUE(logged(log, "Vellora paper: Integrated Webcam: " + std::string(c.said)));
    f.camera->capture(true, false, r.collect());
    ASSERT_EQ(r.got.size(), 1u) << "answered at once";
    EXPECT_EQ(r.error(0), c.error);
    EXPECT_STREQ(sentence(c.error), c.said);

    // Choosing the camera again (or Try Again) configures it afresh.
    f.camera->choose(f.webcam.id);
    EXPECT_EQ(*f.camera->status, CameraStatus::noPage);
    EXPECT_FALSE(*f.camera->fault);
    EXPECT_EQ(std::ranges::count(f.service->session, "configure " + f.webcam.id), 2);
  }
}

TEST(DeskCameraMishaps, ACameraThatNeverSendsAPictureIsAtFaultAfterFiveSeconds) {
  Fixture f;
  f.camera->setOpen(true, false);
  f.advance(DeskCamera::firstFrameTimeout.count() - 0.1);
  EXPECT_EQ(*f.camera->status, CameraStatus::noPage);
  f.advance(0.2);
  EXPECT_EQ(*f.camera->status, CameraStatus::noCamera);
  EXPECT_EQ(*f.camera->fault, CameraFault::silent);

  // Closing and opening again tries afresh; a picture in time keeps it well.
  f.camera->setOpen(false, false);
  EXPECT_FALSE(*f.camera->fault);
  f.camera->setOpen(true, false);
  f.advance(1);
  f.service->deliver(deskFrame());
  f.advance(DeskCamera::firstFrameTimeout.count());
  EXPECT_EQ(*f.camera->status, CameraStatus::noPage);
  EXPECT_FALSE(*f.camera->fault);
}

// Frames that OpenCV refuses to convert (two channels, which no camera of
// ours gives) make the analysis and the flattening throw.
FramePtr brokenFrame() {
  return std::make_shared<const Frame>(
      Frame{cv::Mat(240, 320, CV_8UC2, cv::Scalar(9, 9)), nullptr});
}

TEST(DeskCameraMishaps, AThrowingLibraryFailsOnePhotoNotTheCamera) {
  Replies r;
  Fixture f;
  LogCapture log;
  f.steadyPage();
  // Each look at such a frame fails; one line says so, not one a frame.
  for (int i = 0; i < 5; ++i) {
    f.loop.advance(Seconds(0.2));
    f.service->deliver(brokenFrame());
  }
  EXPECT_EQ(std::ranges::count_if(
                log.lines(), [](const auto& l) { return l.find("analysis failed") != l.npos; }),
            1);
  f.camera->capture(true, false, r.collect());
  f.service->deliver(brokenFrame());
  f.advance(1.4);
  ASSERT_EQ(r.got.size(), 1u) << "the request is answered";
  EXPECT_EQ(r.error(0), PaperError::encode);
  EXPECT_TRUE(logged(log, "Vellora paper: photo 1 failed: "));

  // A page finder that throws is its analyzer's to catch: the photo comes.
  f.finder->breakDown(true);
  f.camera->capture(true, false, r.collect());
  f.service->deliver(deskFrame());
  f.advance(1.4);
  ASSERT_EQ(r.got.size(), 2u);
  EXPECT_TRUE(r.photo(1)) << "the camera goes on";
}

TEST(DeskCameraMishaps, PhotosThePageNeverAcknowledgesAreLetGo) {
  Replies r;
  Fixture f;
  LogCapture log;
  f.steadyPage();
  for (int i = 0; i < 12; ++i) {
    f.camera->capture(true, true, r.collect());
    f.service->deliver(deskFrame());
    f.advance(1.4);
  }
  ASSERT_EQ(r.got.size(), 12u);
  EXPECT_EQ(f.camera->handed().size(), DeskCamera::mostHanded);
  EXPECT_EQ(f.camera->handed().rbegin()->first, r.photo(11)->id) << "the newest are kept";
  EXPECT_TRUE(logged(
      log, "Vellora paper: photo " + std::to_string(r.photo(0)->id) + " was never acknowledged"));
}

TEST(DeskCameraMishaps, APhotosAgeCountsFromWhenItWasFinished) {
  Replies r;
  Fixture f;
  f.steadyPage();
  f.service->deliver(deskFrame());
  f.camera->capture(true, true, r.collect());
  f.loop.advance(Seconds(1.4));  // the burst ends; the flattening waits for a worker
  f.loop.advance(Seconds(2));
  const MonoTime finished = f.loop.monotonicNow();
  f.settle();
  ASSERT_TRUE(r.photo(0));
  EXPECT_EQ(r.photo(0)->takenAt, finished);
}

// A mark drawn on a still page: whenever the comparison of the page's greys
// would see it, the still-picture shortcut must not hide it.
TEST(DeskCameraMishaps, NoMarkTheComparisonSeesSlipsPastTheStillPictureShortcut) {
  struct Mark {
    int width, height;
  };
  for (const cv::Size size : {cv::Size(1280, 720), cv::Size(1920, 1080)}) {
    for (const Mark mark : {Mark{1, 10}, Mark{10, 1}, Mark{2, 20}, Mark{6, 60}}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + ", mark " +
                   std::to_string(mark.width) + "x" + std::to_string(mark.height));
      Fixture f;
      f.steadyPage();
      const FramePtr still = deskFrame(size);
      f.service->deliver(still);
      f.advance(0.3);
      ASSERT_TRUE(*f.camera->warm);
      f.advance(0.3);  // matched again: the shortcut now holds the picture
      const auto warm = *f.camera->warm;

      cv::Mat marked = still->bgra.clone();
      // Between two ruled lines, in the middle of the sheet.
      const cv::Point at(size.width / 2, size.height / 6 + 12 + 14 * 10 + 3);
      cv::rectangle(marked, cv::Rect(at, cv::Size(mark.width, mark.height)),
                    cv::Scalar(40, 40, 40, 255), cv::FILLED);
      const auto live = pagePhoto::liveGrey(marked, *warm->quad, false);
      ASSERT_TRUE(live && warm->grey);
      const bool seen = PageDiff::between(*warm->grey, *live).differs;
      f.service->deliver(std::make_shared<const Frame>(Frame{marked, nullptr}));
      f.advance(0.3);
      if (seen) {
        EXPECT_NE(*f.camera->warm, warm) << "seen by the comparison, so a new warm photo";
      }
    }
  }
}

}  // namespace
}  // namespace vellora::testing
