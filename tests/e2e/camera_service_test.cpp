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

TEST(GstCameraService, AVirtualCameraDeliversBgraFramesUntilStopped) {
  GstCameraService service(GstCameraService::Virtual{
      "Desk View (test)",
      "videotestsrc is-live=true pattern=ball ! video/x-raw,width=320,height=240,framerate=30/1"});
  const auto devices = service.devices();
  ASSERT_FALSE(devices.empty());
  const CameraDevice& test = devices.back();
  EXPECT_EQ(test.id, "virtual:Desk View (test)");
  EXPECT_EQ(test.width, 320);
  EXPECT_EQ(test.height, 240);
  EXPECT_TRUE(test.deskView);
  EXPECT_EQ(service.permission(), CameraPermission::granted);

  std::mutex mutex;
  std::vector<FramePtr> frames;
  std::atomic<int> count = 0;
  service.setFrameHandler([&](FramePtr frame) {
    std::lock_guard lock(mutex);
    if (frames.size() < 3)
      frames.push_back(std::move(frame));  // frames outlive the pipeline's buffers
    ++count;
  });
  service.configure(test.id);
  service.start();
  ASSERT_TRUE(spinUntil([&] { return count >= 5; })) << "no frames from the virtual camera";
  service.stop();
  ASSERT_TRUE(spinUntil([&] {
    const int before = count;
    g_usleep(200'000);
    return count == before;
  }));
  std::lock_guard lock(mutex);
  for (const auto& frame : frames) {
    EXPECT_EQ(frame->bgra.cols, 320);
    EXPECT_EQ(frame->bgra.rows, 240);
    EXPECT_EQ(frame->bgra.channels(), 4);
  }
  // The picture is there: the ball pattern is not one flat colour.
  double low = 0, high = 0;
  cv::minMaxLoc(frames.front()->bgra.reshape(1), &low, &high);
  EXPECT_LT(low, high);
}

TEST(GstCameraService, AnUnknownDeviceOpensNothing) {
  GstCameraService service(std::nullopt);
  int count = 0;
  service.setFrameHandler([&](FramePtr) { ++count; });
  service.configure("no such camera");
  service.start();
  spinUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_EQ(count, 0);
}

TEST(GstCameraService, TheVirtualCameraComesFromTheEnvironment) {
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

TEST(CameraCaps, TheLargestFluentRawSizeWins) {
  gst_init(nullptr, nullptr);
  const std::vector<std::pair<const char*, std::optional<PictureSize>>> cases = {
      {"video/x-raw,width=640,height=480,framerate=30/1; "
       "video/x-raw,width=1280,height=720,framerate={ 10/1, 5/1 }",
       PictureSize{1280, 720}},
      // A large size offered only at a crawl loses to a fluent one.
      {"video/x-raw,width=640,height=480,framerate=30/1; "
       "video/x-raw,width=2592,height=1944,framerate=2/1",
       PictureSize{640, 480}},
      {"video/x-raw,width=800,height=600,framerate=[ 1/1, 30/1 ]", PictureSize{800, 600}},
      {"image/jpeg,width=1920,height=1080; video/x-raw,width=[ 1, 4096 ],height=[ 1, 4096 ]",
       std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    GstCaps* caps = gst_caps_from_string(text);
    EXPECT_EQ(largestRawSize(caps), expected) << text;
    gst_caps_unref(caps);
  }
  EXPECT_EQ(sizeAtEndOf("videotestsrc ! video/x-raw,width=320,height=240"),
            (PictureSize{320, 240}));
  EXPECT_EQ(sizeAtEndOf("filesrc location=a.jpg ! jpegdec ! imagefreeze"), std::nullopt);
}

}  // namespace
}  // namespace vellora
