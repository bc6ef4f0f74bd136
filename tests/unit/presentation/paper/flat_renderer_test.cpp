#include "presentation/paper/flat_renderer.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "support/desk_camera_fixture.h"

namespace vellora {
namespace {

using testing::DeskCameraFixture;
using testing::deskFrame;
using testing::deskSheet;

struct Preview {
  explicit Preview(cv::Size frame = {320, 240}) {
    f.steadyPage();
    f.service->deliver(deskFrame(frame));
    f.loop.runPosted();  // the camera's notice of the new picture
    renderer = FlatRenderer::create(f.camera, f.loop, f.workers);
  }
  void start() {
    renderer->start([this](const cv::Mat& picture) { shown.push_back(picture.clone()); });
  }
  DeskCameraFixture f;
  std::shared_ptr<FlatRenderer> renderer;
  std::vector<cv::Mat> shown;
};

TEST(FlatRenderer, RendersOneAtATimeRestingBetweenThem) {
  Preview p;
  p.start();
  EXPECT_EQ(p.renderer->renders(), 1U);
  // However many frames arrive, the next render waits for this one and its rest.
  p.f.service->deliver(deskFrame({320, 240}, 0.9));
  p.f.loop.advance(Seconds(0.2));
  EXPECT_EQ(p.renderer->renders(), 1U);
  p.f.settle();
  ASSERT_EQ(p.shown.size(), 1U);
  p.f.advance(0.065);
  EXPECT_EQ(p.renderer->renders(), 1U);
  p.f.advance(0.002);
  EXPECT_EQ(p.renderer->renders(), 2U);
}

TEST(FlatRenderer, AnUnchangedPictureAndPageAreNotRenderedAgain) {
  Preview p;
  p.start();
  p.f.advance(1);
  // New frames of the same picture, as a still page gives them.
  for (int i = 0; i < 5; ++i) {
    p.f.service->deliver(deskFrame());
    p.f.advance(0.2);
  }
  EXPECT_EQ(p.renderer->renders(), 1U);
  EXPECT_EQ(p.shown.size(), 1U);
  // Shown anew, the view gets its picture at once.
  p.renderer->stop();
  p.start();
  p.f.settle();
  EXPECT_EQ(p.shown.size(), 2U);
}

TEST(FlatRenderer, ThePageComesOutUprightAndAtMost420Wide) {
  // The sheet is half the frame's width: 800 pixels of a 1600 frame, 160 of 320.
  Preview large({1600, 1200});
  large.start();
  large.f.settle();
  ASSERT_EQ(large.shown.size(), 1U);
  EXPECT_EQ(large.shown[0].cols, 420);
  EXPECT_NEAR(large.shown[0].rows, 420, 2);

  Preview small;
  small.start();
  small.f.settle();
  ASSERT_EQ(small.shown.size(), 1U);
  EXPECT_EQ(small.shown[0].cols, 160);  // never enlarged
  // The desk around the sheet is gone: the edges are the sheet's light grey.
  cv::Scalar mean = cv::mean(small.shown[0]);
  EXPECT_GT(mean[0], 150);
}

TEST(FlatRenderer, TurningThePictureUpsideDownTurnsTheNextPreview) {
  Preview p;
  p.start();
  p.f.settle();
  p.f.camera->setUpsideDown(true);
  p.f.advance(0.07);
  ASSERT_EQ(p.shown.size(), 2U);
  cv::Mat turned;
  cv::rotate(p.shown[0], turned, cv::ROTATE_180);
  EXPECT_EQ(cv::norm(turned, p.shown[1], cv::NORM_INF), 0);
}

TEST(FlatRenderer, WithoutAPictureOrAPageNothingIsShownAndTheLastPictureStays) {
  DeskCameraFixture f;
  f.steadyPage();  // a page, but no frame yet
  auto renderer = FlatRenderer::create(f.camera, f.loop, f.workers);
  int shown = 0;
  renderer->start([&](const cv::Mat&) { ++shown; });
  f.advance(0.5);
  EXPECT_EQ(renderer->renders(), 0U);
  EXPECT_EQ(shown, 0);

  f.service->deliver(deskFrame());
  f.advance(0.07);
  EXPECT_EQ(shown, 1);
  f.camera->quad.set(std::nullopt);  // the page is lost
  const auto before = renderer->renders();
  f.advance(0.5);
  EXPECT_EQ(renderer->renders(), before);
  EXPECT_EQ(shown, 1);
}

TEST(FlatRenderer, StoppingEndsTheLoopAndDropsTheRenderUnderWay) {
  Preview p;
  p.start();  // a render is with the workers
  p.renderer->stop();
  p.f.advance(1);
  EXPECT_TRUE(p.shown.empty());
  EXPECT_EQ(p.renderer->renders(), 1U);
}

TEST(FlatRenderer, ALoopWhoseRendererIsGoneEnds) {
  Preview p;
  p.start();
  p.f.settle();
  p.renderer.reset();
  p.f.advance(1);
  EXPECT_EQ(p.shown.size(), 1U);
}

}  // namespace
}  // namespace vellora
