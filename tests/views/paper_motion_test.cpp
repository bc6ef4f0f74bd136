// What moves on the paper card, with animations on and the display's own
// frames: the outline glides in and then stops drawing, the status dot's
// tick plays out, and the card is dragged by the real pointer into a corner.
// How far things move at each moment is tested on a manual clock with their
// rules; here the frames come from the display, so these tests wait for them.

#include <algorithm>

#include "views/paper_fixture.h"
#include "views/widget_probe.h"
#include "views/x11_pointer.h"

namespace vellora::testing {
namespace {

using std::chrono::seconds;

class PaperMotionTest : public PaperFixture {
 protected:
  AnimationsOn animationsOn;
  void SetUp() override {
    PaperFixture::SetUp();
    f.model->loaded.set(true);  // no loading mark turning
    cam.camera->setSetUp(true);
    cam.camera->setPinned(true);
    openCamera(false);
  }
  PaperCard& card() { return *layers().card(); }
  void see(const PageQuad& quad) {
    cam.camera->apply(DeskCameraFixture::look(quad));
    cam.settle();
  }
  bool drawsWhileIdle() { return testing::drawsWhileIdle(*window); }
};

TEST_F(PaperMotionTest, TheOutlineGlidesInThenNothingDraws) {
  see(deskSheet());
  ASSERT_EQ(card().shownPicture(), paperCard::Picture::live);
  EXPECT_TRUE(card().pageFrame().ticking()) << "the outline grows in";
  ASSERT_TRUE(spinUntil([&] { return !card().pageFrame().ticking(); }, seconds(5)));
  EXPECT_FALSE(drawsWhileIdle());

  PageQuad jitter = deskSheet();
  jitter.topLeft.x += 0.01;
  see(jitter);
  EXPECT_FALSE(card().pageFrame().ticking()) << "a jitter moves nothing";

  PageQuad moved = deskSheet();
  for (auto* corner : {&moved.topLeft, &moved.topRight, &moved.bottomRight, &moved.bottomLeft}) {
    corner->x += 0.05;
  }
  see(moved);
  EXPECT_TRUE(card().pageFrame().ticking());
  ASSERT_TRUE(spinUntil([&] { return !card().pageFrame().ticking(); }, seconds(5)));
}

TEST_F(PaperMotionTest, TheStatusDotsTickPlaysOutEvenWhileThePageHasChanged) {
  see(deskSheet());
  PageState changed = *cam.camera->page;
  changed.changed = true;  // the tick is not drawn, but its time still runs out
  cam.camera->page.set(changed);
  cam.camera->lookPulse.set(*cam.camera->lookPulse + 1);
  EXPECT_TRUE(card().statusDot().ticking());
  ASSERT_TRUE(spinUntil([&] { return !card().statusDot().ticking(); }, seconds(5)));
  EXPECT_FALSE(card().statusDot().dot().animating());
}

class PaperDragTest : public PaperMotionTest {
 protected:
  void SetUp() override {
    PaperMotionTest::SetUp();
    settle();
    pointer = std::make_unique<X11Pointer>(*window);
    if (!pointer->available()) GTEST_SKIP() << "needs an X display with XTest";
  }
  // Presses on the card's middle, moves by (dx, dy) in steps, and lets go.
  void drag(double dx, double dy, int steps = 8) {
    auto& host = *layers().host();
    const auto card = host.cardBounds();
    const double x = card.get_x() + card.get_width() / 2.0;
    const double y = card.get_y() + card.get_height() / 2.0;
    pointer->moveTo(host, x, y);
    settle();
    pointer->press();
    settle();
    for (int i = 1; i <= steps; ++i) {
      pointer->moveTo(host, x + dx * i / steps, y + dy * i / steps);
      settle();
      if (i == steps) lifted = host.lifted();
    }
    pointer->release();
    settle();
  }
  std::unique_ptr<X11Pointer> pointer;
  bool lifted = false;
};

TEST_F(PaperDragTest, ADraggedCardLandsInTheCornerItIsThrownToward) {
  auto& host = *layers().host();
  ASSERT_EQ(host.corner(), PaperCorner::bottomLeading);
  drag(host.get_width() * 0.6, -host.get_height() * 0.6);
  EXPECT_TRUE(lifted) << "the card lifts while it follows the pointer";
  EXPECT_FALSE(host.lifted());
  EXPECT_EQ(host.corner(), PaperCorner::topTrailing);
  EXPECT_EQ(f.settings.get(setting::paperCorner), "topTrailing");
  ASSERT_TRUE(spinUntil(
      [&] { return host.cardBounds().get_y() == marginsFor(PaperCorner::topTrailing).top; },
      seconds(5)))
      << "it springs into its corner";
}

TEST_F(PaperDragTest, AShortDragIsAClickAndMovesNothing) {
  auto& host = *layers().host();
  drag(3, 2, 2);
  EXPECT_FALSE(lifted);
  EXPECT_EQ(host.corner(), PaperCorner::bottomLeading);
  EXPECT_EQ(f.settings.get(setting::paperCorner), "bottomLeading");
}

// The set-up guide, opened by the page the first time, as the student allows
// the camera.
class GuideMotionTest : public PaperFixture {
 protected:
  AnimationsOn animationsOn;
  void SetUp() override {
    PaperFixture::SetUp();
    f.model->loaded.set(true);
    cam.service->access = CameraPermission::notDetermined;
    cam.service->list.push_back(cam.deskView);
    openCamera(true);
    settle();
  }
};

TEST_F(GuideMotionTest, ATickedStepsBadgeSpringsIn) {
  auto& guide = *layers().setup();
  auto& step = guide.step(1);
  ASSERT_FALSE(step.done());
  clickButton(step.button());
  ASSERT_EQ(cam.service->questions.size(), 1u);
  cam.service->access = CameraPermission::granted;
  cam.service->questions[0](true);
  cam.settle();

  std::vector<double> shown;
  auto handler = window->get_frame_clock()->signal_paint().connect(
      [&] { shown.push_back(step.tick().get_opacity()); });
  ASSERT_TRUE(step.done());
  ASSERT_TRUE(spinUntil([&] { return step.tick().get_opacity() == 1; }, seconds(5)));
  handler.disconnect();
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.front(), 0.5) << "the tick comes in";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "without overshoot";
}

}  // namespace
}  // namespace vellora::testing
