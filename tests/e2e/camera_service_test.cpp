// The GStreamer camera service end to end, with a virtual camera standing in
// for hardware: the real device monitor, pipeline and appsink.

#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <atomic>
#include <chrono>
#include <mutex>

#include "platform/camera_caps.h"
#include "platform/gst_camera_service.h"
#include "support/spin.h"

namespace vellora {
namespace {

using testing::spinUntil;

// Opens the virtual camera `description`, keeps its first three frames and
// checks that frames stop once the camera is stopped.
std::vector<FramePtr> firstFrames(GstCameraService& service, const std::string& id) {
  // The handler may be called away from the test thread, so the kept frames are guarded by the
  // mutex and the count is atomic.
  std::mutex mutex;
  std::vector<FramePtr> frames;
  std::atomic<int> count = 0;
  service.setFrameHandler([&](FramePtr frame) {
    std::lock_guard lock(mutex);
    // Only three frames are kept but every frame is counted, so the wait below can ask for more
    // frames than are stored.
    if (frames.size() < 3)
      frames.push_back(std::move(frame));  // frames outlive the pipeline's buffers
    ++count;
  });
  service.configure(id);
  service.start();
  // Five frames show a running stream rather than a single buffer.
  EXPECT_TRUE(spinUntil([&] { return count >= 5; })) << "no frames from the virtual camera";
  service.stop();
  // A stop counts as done once a 200 ms window passes with no new frame; spinUntil retries the
  // window until one stays quiet or time runs out.
  EXPECT_TRUE(spinUntil([&] {
    const int before = count;
    g_usleep(200'000);
    return count == before;
  }));
  // The handler captures this function's locals by reference, so it is cleared before they go out
  // of scope.
  service.setFrameHandler(nullptr);
  std::lock_guard lock(mutex);
  return frames;
}

void expectPictures(const std::vector<FramePtr>& frames, int width, int height) {
  ASSERT_FALSE(frames.empty());
  for (const auto& frame : frames) {
    EXPECT_EQ(frame->bgra.cols, width);
    EXPECT_EQ(frame->bgra.rows, height);
    EXPECT_EQ(frame->bgra.channels(), 4);
  }
  // The picture is there: the ball pattern is not one flat colour.
  double low = 0, high = 0;
  // reshape(1) views the BGRA pixels as one channel, so minMaxLoc spans every channel value; a
  // spread above 50 rules out a flat picture.
  cv::minMaxLoc(frames.front()->bgra.reshape(1), &low, &high);
  EXPECT_LT(low + 50, high);
}

TEST(GstCameraService, AVirtualCameraDeliversBgraFramesUntilStopped) {
  // A virtual camera is a name and a pipeline; the test expects it last in the device list, with
  // the id "virtual:" plus its name and the size and rate read from the pipeline's caps.
  GstCameraService service(GstCameraService::Virtual{
      "Desk View (test)",
      "videotestsrc is-live=true pattern=ball ! video/x-raw,width=320,height=240,framerate=30/1"});
  const auto devices = service.devices();
  ASSERT_FALSE(devices.empty());
  const CameraDevice& test = devices.back();
  EXPECT_EQ(test.id, "virtual:Desk View (test)");
  EXPECT_EQ(test.width, 320);
  EXPECT_EQ(test.height, 240);
  EXPECT_EQ(test.picture, "320x240 raw at 30 fps");
  EXPECT_TRUE(test.deskView);
  EXPECT_EQ(service.permission(), CameraPermission::granted);
  expectPictures(firstFrames(service, test.id), 320, 240);
}

TEST(GstCameraService, AnMjpegCameraDeliversItsFullPictureDecoded) {
  // jpegenc makes the camera offer MJPEG, so the service has to decode it back to full 1920x1080
  // BGRA frames.
  GstCameraService service(GstCameraService::Virtual{
      "USB webcam (test)",
      "videotestsrc is-live=true pattern=ball ! video/x-raw,width=1920,height=1080,framerate=30/1 "
      "! jpegenc ! image/jpeg,width=1920,height=1080,framerate=30/1"});
  const CameraDevice test = service.devices().back();
  EXPECT_EQ(test.width, 1920);
  EXPECT_EQ(test.height, 1080);
  EXPECT_EQ(test.picture, "1920x1080 MJPEG at 30 fps");
  expectPictures(firstFrames(service, test.id), 1920, 1080);
}

TEST(GstCameraService, AnUnknownDeviceOpensNothing) {
  // With no virtual camera and an id that matches no device, starting opens nothing and one second
  // of loop brings no frame.
  GstCameraService service(std::nullopt);
  int count = 0;
  service.setFrameHandler([&](FramePtr) { ++count; });
  service.configure("no such camera");
  service.start();
  spinUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(count, 0);
}

TEST(GstCameraService, ErrorsAreToldApartAsTheStudentNeedsThem) {
  using F = CameraFault;
  struct Case {
    GQuark domain;
    int code;
    bool picturesSeen;
    F fault;
  };
  // Busy is busy whether or not pictures were seen; the other errors read as couldNotStart before
  // any picture and as stopped after one.
  for (const auto& c :
       {Case{GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_BUSY, false, F::busy},
        Case{GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_BUSY, true, F::busy},
        Case{GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_FOUND, false, F::couldNotStart},
        Case{GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_READ, true, F::stopped},
        Case{GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED, false, F::couldNotStart},
        Case{GST_STREAM_ERROR, GST_STREAM_ERROR_FAILED, true, F::stopped}}) {
    EXPECT_EQ(GstCameraService::faultOf(c.domain, c.code, c.picturesSeen), c.fault)
        << g_quark_to_string(c.domain) << " " << c.code;
  }
}

TEST(GstCameraService, TheVirtualCameraComesFromTheEnvironment) {
  // The variable holds name=pipeline; "no pipeline" has no '=' and gives nothing, as does an unset
  // variable.
  g_setenv("VELLORA_VIRTUAL_CAMERA", "Test=videotestsrc", TRUE);
  auto camera = GstCameraService::virtualFromEnvironment();
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->name, "Test");
  EXPECT_EQ(camera->pipeline, "videotestsrc");
  g_setenv("VELLORA_VIRTUAL_CAMERA", "no pipeline", TRUE);
  EXPECT_FALSE(GstCameraService::virtualFromEnvironment());
  g_unsetenv("VELLORA_VIRTUAL_CAMERA");
  EXPECT_FALSE(GstCameraService::virtualFromEnvironment());
}

TEST(CameraCaps, TheLargestFluentPictureWinsRawOrMjpeg) {
  // Caps can only be parsed once GStreamer is initialised.
  gst_init(nullptr, nullptr);
  using enum CameraMode::Encoding;
  struct Case {
    const char* offered;
    std::optional<CameraMode> chosen;
  };
  // Modes are width, height, encoding and a rate as a fraction, so 10, 1 is 10/1; for example
  // 1280x720 offered at 10 or 5 fps is taken at 10, and a 1–30 fps range at 800x600 is taken at
  // 15.
  const std::vector<Case> cases = {
      // Raw only: the largest fluent size, at the lowest rate that is enough.
      {"video/x-raw,format=YUY2,width=640,height=480,framerate={ 30/1, 15/1 }; "
       "video/x-raw,format=YUY2,width=1280,height=720,framerate={ 10/1, 5/1 }",
       CameraMode{1280, 720, raw, 10, 1}},
      // A large size offered only at a crawl loses to a fluent one.
      {"video/x-raw,width=640,height=480,framerate=30/1; "
       "video/x-raw,width=2592,height=1944,framerate=2/1",
       CameraMode{640, 480, raw, 30, 1}},
      {"video/x-raw,width=800,height=600,framerate=[ 1/1, 30/1 ]",
       CameraMode{800, 600, raw, 15, 1}},
      // MJPEG only.
      {"image/jpeg,width=1280,height=720,framerate=30/1; "
       "image/jpeg,width=1920,height=1080,framerate={ 60/1, 30/1, 20/1, 10/1 }",
       CameraMode{1920, 1080, mjpeg, 20, 1}},
      // Both at the same size and fluent: raw, which needs no decoding.
      {"image/jpeg,width=1920,height=1080,framerate=30/1; "
       "video/x-raw,format=YUY2,width=1920,height=1080,framerate={ 15/1, 10/1 }",
       CameraMode{1920, 1080, raw, 15, 1}},
      // The usual USB webcam: raw fast only when small, MJPEG large and fast.
      {"video/x-raw,format=YUY2,width=640,height=480,framerate=30/1; "
       "video/x-raw,format=YUY2,width=1920,height=1080,framerate=5/1; "
       "image/jpeg,width=1920,height=1080,framerate=30/1; "
       "image/jpeg,width=640,height=480,framerate=30/1",
       CameraMode{1920, 1080, mjpeg, 30, 1}},
      // No fixed size, or no video.
      {"video/x-raw,width=[ 1, 4096 ],height=[ 1, 4096 ]", std::nullopt},
      {"audio/x-raw,rate=48000", std::nullopt},
  };
  // Each case's caps are parsed fresh and released after the comparison.
  for (const auto& [offered, chosen] : cases) {
    GstCaps* caps = gst_caps_from_string(offered);
    EXPECT_EQ(bestMode(caps), chosen) << offered;
    gst_caps_unref(caps);
  }
}

TEST(CameraCaps, AVirtualCameraIsDescribedByTheCapsItEndsIn) {
  gst_init(nullptr, nullptr);
  // The mode comes from the last caps filter; with no framerate in it the rate reads 0/1.
  EXPECT_EQ(modeAtEndOf("videotestsrc ! video/x-raw,width=320,height=240"),
            (CameraMode{320, 240, CameraMode::Encoding::raw, 0, 1}));
  const auto mjpeg = modeAtEndOf("videotestsrc ! jpegenc ! image/jpeg,width=1920,height=1080");
  ASSERT_TRUE(mjpeg);
  EXPECT_EQ(mjpeg->encoding, CameraMode::Encoding::mjpeg);
  EXPECT_EQ(mjpeg->description(), "1920x1080 MJPEG");
  // A pipeline that does not end in a caps filter describes no mode.
  EXPECT_EQ(modeAtEndOf("filesrc location=a.jpg ! jpegdec ! imagefreeze"), std::nullopt);
  // The decoder is one this system has.
  const std::string decoder = jpegDecoderFor(*mjpeg);
  // gst_element_factory_find returns a reference, released once the decoder is known to exist.
  GstElementFactory* factory = gst_element_factory_find(decoder.c_str());
  EXPECT_NE(factory, nullptr) << decoder;
  if (factory != nullptr) gst_object_unref(factory);
}

}  // namespace
}  // namespace vellora
