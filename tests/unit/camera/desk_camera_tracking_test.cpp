// The page as the camera follows it: flags, the warm photo, hints.

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "support/desk_camera_fixture.h"
#include "support/fakes.h"

namespace vellora::testing {
namespace {

using Fixture = DeskCameraFixture;

// Builds a judged photo by hand with the fixed id 99. The page flag follows whether a quad is
// given, and cutOff follows the quad's own cutEdges(), so the flags agree with the outline the
// test passes in. dark and glare default to false.
PaperCapture photoWith(std::optional<PageQuad> quad, bool dark = false, bool glare = false) {
  PaperCapture p;
  p.id = 99;
  p.quad = quad;
  p.page = quad.has_value();
  p.cutOff = quad && !quad->cutEdges().empty();
  p.dark = dark;
  p.glare = glare;
  return p;
}

TEST(DeskCameraTracking, APageFoundAndHeldStillIsAnnouncedThenSteady) {
  Fixture f;
  f.camera->setOpen(true, false);
  const int pages = f.pages;
  // The first look of a page reports it found but not yet steady, and it bumps f.pages once. The
  // second bump, checked at the end, comes from the page turning steady.
  f.camera->apply(Fixture::look(deskSheet()));
  EXPECT_EQ(*f.camera->status, CameraStatus::page);
  EXPECT_EQ(**f.camera->quad, deskSheet());
  EXPECT_TRUE(f.camera->page->found);
  EXPECT_FALSE(f.camera->page->steady);
  EXPECT_EQ(f.pages, pages + 1);
  // Width 0.5 of 1280 pixels over height 0.6667 of 720 gives 640 ÷ 480 ≈ 1.333, within 0.01.
  EXPECT_NEAR(*f.camera->flatAspect, (0.5 * 1280) / (0.6667 * 720), 0.01);

  // 0.4 s of the same outline is not yet steady. 0.1 s more, 0.5 s in all since the first look,
  // is.
  f.loop.advance(Seconds(0.4));
  f.camera->apply(Fixture::look(deskSheet()));
  EXPECT_FALSE(*f.camera->steady);
  f.loop.advance(Seconds(0.1));
  f.camera->apply(Fixture::look(deskSheet()));
  EXPECT_TRUE(*f.camera->steady);
  EXPECT_TRUE(f.camera->page->steady);
  EXPECT_TRUE(f.camera->flatReady());
  EXPECT_EQ(f.pages, pages + 2);
}

// A camera picture as it comes twice: the same scene, new sensor noise.
FramePtr withNoise(const FramePtr& frame, int seed) {
  // Noise is drawn into a signed 16-bit image so that negative values survive the addition.
  // convertTo back to 8-bit then saturates to 0…255. The alpha channel has deviation 0 and stays
  // as it was.
  cv::Mat noise(frame->bgra.size(), CV_16SC4);
  // Seeding the shared RNG makes each seed's noise repeatable, while different seeds give
  // different noise.
  cv::theRNG().state = static_cast<std::uint64_t>(seed);
  cv::randn(noise, cv::Scalar::all(0), cv::Scalar(4, 4, 4, 0));
  cv::Mat noisy;
  frame->bgra.convertTo(noisy, CV_16SC4);
  noisy += noise;
  noisy.convertTo(noisy, CV_8UC4);
  return std::make_shared<const Frame>(Frame{noisy, nullptr});
}

TEST(DeskCameraTracking, AStillPictureIsAnalysedOnceAndStillBecomesSteady) {
  Fixture f;
  f.camera->setOpen(true, false);
  f.finder->set(PageOutline{deskSheet(), 0.9f});
  // Whether the frame path searched `frame` for the page (the photos search too,
  // later, on the loop).
  const auto searched = [&](FramePtr frame) {
    const int before = f.finder->searches();
    f.service->deliver(std::move(frame));
    const bool looked = f.finder->searches() > before;
    // 0.2 s between deliveries is longer than the 0.16 s gap the camera asks for when held still,
    // so no delivery falls inside that gap.
    f.advance(0.2);
    return looked;
  };
  const FramePtr desk = deskFrame({640, 480});
  EXPECT_TRUE(searched(withNoise(desk, 0)));
  // Seeds 1 to 3 differ from seed 0 only by noise, so none of them is searched. The streamed index
  // names the seed that failed.
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(searched(withNoise(desk, i))) << i;
  EXPECT_TRUE(*f.camera->steady);
  EXPECT_EQ(*f.camera->status, CameraStatus::page);
  // Held still, the camera is asked for one frame a look.
  ASSERT_FALSE(f.service->gaps.empty());
  EXPECT_DOUBLE_EQ(f.service->gaps.back(), 0.16);

  // A hand comes in over the sheet's corner: looked at at once.
  cv::Mat hand = withNoise(desk, 9)->bgra.clone();
  // A filled skin-coloured ellipse, 180×100 around (430, 330) and tilted 30°, is drawn on a clone
  // so that desk stays untouched.
  cv::ellipse(hand, {430, 330}, {90, 50}, 30, 0, 360, cv::Scalar(120, 150, 200, 255), cv::FILLED);
  EXPECT_TRUE(searched(std::make_shared<const Frame>(Frame{hand, nullptr})));
  // Once the picture has changed, the pace falls back to every frame.
  EXPECT_DOUBLE_EQ(f.service->gaps.back(), 0);
  // The sheet slid a few pixels: looked at again.
  cv::Mat slid;
  // The 2×3 matrix shifts the picture 4 pixels right and 3 down. BORDER_REPLICATE fills the
  // uncovered strip from the edge pixels rather than with black.
  cv::warpAffine(desk->bgra, slid, cv::Mat_<double>({2, 3}, {1, 0, 4, 0, 1, 3}), desk->bgra.size(),
                 cv::INTER_LINEAR, cv::BORDER_REPLICATE);
  EXPECT_TRUE(searched(std::make_shared<const Frame>(Frame{slid, nullptr})));
}

TEST(DeskCameraTracking, LooksAreIgnoredWhileClosedOrPaused) {
  Fixture f;
  f.camera->apply(Fixture::look(deskSheet()));
  EXPECT_FALSE(*f.camera->quad);
  f.camera->setOpen(true, true);  // no desk view: paused
  f.camera->apply(Fixture::look(deskSheet()));
  EXPECT_FALSE(*f.camera->quad);
  EXPECT_EQ(*f.camera->status, CameraStatus::paused);
}

TEST(DeskCameraTracking, TheWatchLoopKeepsAWarmPhotoOfTheStillPage) {
  Fixture f;
  LogCapture log;
  f.steadyPage();
  // A steady page, one delivered frame and 0.3 s on the loop are enough for the first warm photo,
  // id 1.
  f.service->deliver(deskFrame());
  f.advance(0.3);
  ASSERT_TRUE(*f.camera->warm);
  const auto first = *f.camera->warm;
  EXPECT_EQ(first->id, 1);
  EXPECT_TRUE(first->page);
  EXPECT_FALSE(first->hand);
  EXPECT_TRUE(f.camera->page->changed);  // nothing acknowledged yet
  EXPECT_TRUE(std::ranges::any_of(log.lines(), [](const std::string& l) {
    // The line must not end in "no page found)", which checks that the warm photo found the sheet.
    return l.starts_with("Vellora paper: warm photo 1 (") && !l.ends_with("no page found)");
  }));

  // The same page: the warm photo stays.
  f.advance(0.3);
  // Compares the shared pointer itself, so the same photo object is kept rather than replaced by
  // an equal new one.
  EXPECT_EQ(*f.camera->warm, first);

  // New writing on the page: a new warm photo.
  cv::Mat written = deskFrame()->bgra.clone();
  // A near-black filled block, 60×90 at (120, 60), changes the marks on the page.
  cv::rectangle(written, cv::Rect(120, 60, 60, 90), cv::Scalar(20, 20, 20, 255), cv::FILLED);
  f.service->deliver(std::make_shared<const Frame>(Frame{written, nullptr}));
  f.advance(0.3);
  ASSERT_TRUE(*f.camera->warm);
  EXPECT_EQ((*f.camera->warm)->id, 2);
  EXPECT_TRUE(std::ranges::any_of(log.lines(), [](const std::string& l) {
    return l.starts_with("Vellora paper: page differs from the warm photo (marks ");
  }));
}

TEST(DeskCameraTracking, APageTakenAwayAfterTheTutorLookedComesBackTouched) {
  Fixture f;
  f.steadyPage();
  f.service->deliver(deskFrame());
  f.advance(0.3);
  ASSERT_TRUE(*f.camera->warm);
  // Acknowledging the warm photo's id clears both touched and changed.
  f.camera->seen((*f.camera->warm)->id);
  EXPECT_FALSE(f.camera->page->touched);
  EXPECT_FALSE(f.camera->page->changed);

  // Three empty looks 0.3 s apart lose the outline. When the sheet returns 1.2 s later it is
  // flagged touched, because the acknowledged page had gone.
  for (int i = 0; i < 3; ++i) {
    f.loop.advance(Seconds(0.3));
    f.camera->apply(Fixture::look(std::nullopt));
  }
  ASSERT_FALSE(*f.camera->quad);
  f.loop.advance(Seconds(1.2));
  f.camera->apply(Fixture::look(deskSheet()));
  EXPECT_TRUE(f.camera->page->touched);
}

TEST(DeskCameraTracking, AHandOnAnAcknowledgedPageTouchesIt) {
  Fixture f;
  f.steadyPage();
  f.service->deliver(deskFrame());
  f.advance(0.3);
  f.camera->seen((*f.camera->warm)->id);
  const Point onPage{0.5, 0.5};
  f.camera->apply(Fixture::look(deskSheet(), 0.9f, {onPage}));
  EXPECT_EQ(*f.camera->status, CameraStatus::page);  // one frame is not enough
  // The second look in a row with the hand on the page switches the status to hand and marks the
  // acknowledged page touched.
  f.camera->apply(Fixture::look(deskSheet(), 0.9f, {onPage}));
  EXPECT_EQ(*f.camera->status, CameraStatus::hand);
  EXPECT_TRUE(f.camera->page->hand);
  EXPECT_TRUE(f.camera->page->touched);
}

TEST(DeskCameraTracking, APhotoGivesAtMostOneHintOfEachKindPerOpening) {
  Fixture f;
  // Listing the desk view makes this a desk-view camera. The plain camera in the next test gets
  // the dark hint instead of the cut-off one.
  f.service->list = {f.deskView};
  f.camera->setOpen(true, false);
  // The top corners sit at y 1.02, past 1, so the page runs off the top edge. In these quads the
  // top corners carry the larger y.
  const PageQuad offTop{{0.2, 1.02}, {0.8, 1.02}, {0.8, 0.3}, {0.2, 0.3}};

  f.camera->judge(photoWith(offTop, /*dark*/ true));
  EXPECT_EQ(*f.camera->hint, "Slide your page toward you a little");  // not the dark hint
  EXPECT_TRUE(f.camera->page->cutOff);
  EXPECT_TRUE(f.camera->page->dark);
  EXPECT_TRUE(f.camera->speaks());

  // Seven seconds on, the cut-off hint has cleared.
  f.loop.advance(Seconds(7));
  EXPECT_FALSE(*f.camera->hint);
  f.camera->judge(photoWith(PageQuad{{0.2, 0.7}, {1.1, 0.7}, {1.1, 0.3}, {0.2, 0.3}}));
  EXPECT_FALSE(*f.camera->hint);  // the cut-off key was used up

  f.camera->judge(photoWith(deskSheet(), true));
  EXPECT_EQ(*f.camera->hint, "A bit more light would help");
  // Timeline: the dark hint appears at t and the glare hint at t + 3 s. At t + 7.5 s the glare
  // hint still shows, and by t + 10 s, 7 s after it appeared, it has cleared.
  f.loop.advance(Seconds(3));
  f.camera->judge(photoWith(deskSheet(), false, true));
  EXPECT_EQ(*f.camera->hint, "Tilt the page away from the light");
  f.loop.advance(Seconds(4.5));  // the first timer fired and left the newer hint alone
  EXPECT_EQ(*f.camera->hint, "Tilt the page away from the light");
  f.loop.advance(Seconds(2.5));
  EXPECT_FALSE(*f.camera->hint);

  // A new opening starts afresh.
  f.camera->setOpen(false, false);
  f.camera->setOpen(true, false);
  f.camera->judge(photoWith(offTop));
  EXPECT_EQ(*f.camera->hint, "Slide your page toward you a little");
}

TEST(DeskCameraTracking, APlainCameraGivesNoCutOffHint) {
  Fixture f;
  f.camera->setOpen(true, false);
  f.camera->judge(photoWith(PageQuad{{0.2, 1.02}, {0.8, 1.02}, {0.8, 0.3}, {0.2, 0.3}}, true));
  EXPECT_EQ(*f.camera->hint, "A bit more light would help");
}

TEST(DeskCameraTracking, SlideHintsFollowTheEdgesThePageRunsOff) {
  using E = PageQuad::CutEdge;
  // The top edge wins over a side and asks to slide toward you. A single side or three edges ask
  // for the middle. An opposite pair, left and right or top and bottom, gets the hint to move the
  // page so all of it is seen.
  const std::vector<std::pair<std::set<E>, std::string>> cases = {
      {{E::top}, "Slide your page toward you a little"},
      {{E::top, E::left}, "Slide your page toward you a little"},
      {{E::bottom}, "Slide your page away from you a little"},
      {{E::left}, "Slide your page toward the middle"},
      {{E::top, E::bottom, E::right}, "Slide your page toward the middle"},
      {{E::left, E::right}, "Move your page so the camera sees all of it"},
      {{E::top, E::bottom}, "Move your page so the camera sees all of it"},
  };
  for (const auto& [edges, text] : cases) EXPECT_EQ(DeskCamera::slideHint(edges), text);
}

TEST(DeskCameraTracking, ANewSheetIsToldApartFromNewMarks) {
  Fixture f;
  f.steadyPage();
  f.service->deliver(deskFrame());
  f.advance(0.3);
  f.camera->seen((*f.camera->warm)->id);
  ASSERT_FALSE(f.camera->page->changed);

  PaperCapture same = photoWith(deskSheet());
  // Copying the warm photo's own grey makes the new photo identical in content, so nothing reads
  // as changed.
  same.grey = (*f.camera->warm)->grey;
  f.camera->judge(same);
  EXPECT_FALSE(f.camera->page->changed);

  // Blank paper: all the ink the tutor saw has vanished.
  PaperCapture blank = photoWith(deskSheet());
  const PageGrey& seenGrey = *same.grey;
  // Every value is set to 0.92 at the same width and height, giving a uniform grey with no ink, of
  // matching size.
  blank.grey =
      PageGrey{seenGrey.width, seenGrey.height, std::vector<float>(seenGrey.values.size(), 0.92f)};
  f.camera->judge(blank);
  EXPECT_TRUE(f.camera->page->newPage);
  EXPECT_TRUE(f.camera->page->changed);

  // With the reference dropped, the next photo counts as changed as well.
  f.camera->seen(12345);  // an unknown photo changes no flags
  f.camera->judge(same);
  EXPECT_TRUE(f.camera->page->changed);
}

}  // namespace
}  // namespace vellora::testing
