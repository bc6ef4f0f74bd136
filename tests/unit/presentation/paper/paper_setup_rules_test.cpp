/*
 * Tests the paper-setup rules, which read a PaperFacts snapshot and decide several things: which
 * of the three setup steps count as done, which trailing control the camera and allowed steps
 * offer, which picture or placeholder to show, the flat picture's aspect, and how the waiting
 * Start button is coloured. Each case's facts are built from `facts()`, which sets the camera
 * status, source and flat readiness, and `withCameras()`, which adds the plugged-in cameras and
 * the chosen id. The table test runs every case through `done()` and `trailing()` for all three
 * steps.
 */
#include "presentation/paper/paper_setup_rules.h"

#include <gtest/gtest.h>

#include "presentation/paper/paper_colors.h"
#include "presentation/paper/paper_style.h"

namespace vellora::paperSetup {
namespace {

using S = CameraStatus;

// Sets only status, source and flatReady; every other field keeps PaperFacts' default. flatReady
// defaults to false, so only the cases that pass true can get a flat picture or a done page step.
PaperFacts facts(S status, PaperSource source, bool flatReady = false) {
  PaperFacts f;
  f.status = status;
  f.source = std::move(source);
  f.flatReady = flatReady;
  return f;
}

// One source for each PaperSource alternative the cases use: a named camera, a desk-view camera, a
// default-constructed (empty) source and the fixture pictures.
const PaperSource webcam{PaperSource::Camera{"Integrated Webcam"}};
const PaperSource desk{PaperSource::DeskView{"Desk View Camera"}};
const PaperSource none{};
const PaperSource pictures{PaperSource::Fixture{}};

// The id is the device path; `chosen` holds one of these ids, such as `integrated.id`, and it is
// matched against the plugged-in list.
const CameraDevice integrated{"/dev/video0", "Integrated Webcam"};
const CameraDevice usb{"/dev/video2", "USB Camera"};

// Takes the facts by value and returns them with the plugged-in list and the chosen id replaced.
PaperFacts withCameras(PaperFacts f, std::vector<CameraDevice> cameras,
                       std::optional<std::string> chosen = std::nullopt) {
  f.cameras = std::move(cameras);
  f.chosen = std::move(chosen);
  return f;
}

// Each case fixes whether each step is done, and the trailing control of the camera and allowed
// steps; the page step never gets one.
TEST(PaperSetupRules, TheStepsTickThemselves) {
  struct Case {
    PaperFacts facts;
    bool camera, allowed, page;
    Trailing first, second;
  };
  using T = Trailing;
  // Cases worth noting: with integrated chosen but only the USB camera plugged in, the camera step
  // is not done and useCamera is offered again. A denied camera that is chosen leaves the camera
  // step done but not the allowed step, and offers openSettings. A desk source counts as chosen
  // even while noCamera is reported.
  const Case cases[] = {
      // Nothing chosen: the one camera plugged in is offered, two are listed.
      {withCameras(facts(S::paused, none), {integrated}), false, false, false, T::useCamera,
       T::nothing},
      {withCameras(facts(S::paused, none), {integrated, usb}), false, false, false, T::chooseCamera,
       T::nothing},
      {facts(S::paused, none), false, false, false, T::noCamera, T::nothing},
      // Chosen and plugged in: step 1 is done; with two the list stays to change it.
      {withCameras(facts(S::noPage, webcam), {integrated}, integrated.id), true, true, false,
       T::nothing, T::nothing},
      {withCameras(facts(S::noPage, webcam), {integrated, usb}, usb.id), true, true, false,
       T::chooseCamera, T::nothing},
      // Chosen but not plugged in.
      {withCameras(facts(S::paused, none), {usb}, integrated.id), false, false, false, T::useCamera,
       T::nothing},
      {withCameras(facts(S::asking, none), {integrated}), false, false, false, T::useCamera,
       T::allow},
      {withCameras(facts(S::denied, none), {integrated}, integrated.id), true, false, false,
       T::nothing, T::openSettings},
      {facts(S::noCamera, desk), true, true, false, T::noCamera, T::nothing},
      {facts(S::starting, desk), true, false, false, T::noCamera, T::nothing},
      {facts(S::page, pictures, true), true, true, true, T::nothing, T::nothing},
  };
  for (const auto& c : cases) {
    // Several cases share a status, so the camera count is traced too, to tell them apart.
    SCOPED_TRACE(static_cast<int>(c.facts.status));
    SCOPED_TRACE(c.facts.cameras.size());
    EXPECT_EQ(done(Step::camera, c.facts), c.camera);
    EXPECT_EQ(done(Step::allowed, c.facts), c.allowed);
    EXPECT_EQ(done(Step::page, c.facts), c.page);
    EXPECT_EQ(trailing(Step::camera, c.facts), c.first);
    EXPECT_EQ(trailing(Step::allowed, c.facts), c.second);
    EXPECT_EQ(trailing(Step::page, c.facts), T::nothing);
  }
  EXPECT_EQ(stepText(Step::camera), "Choose the camera that looks at your desk.");
  // With one camera plugged in and none chosen, the useCamera title names that camera.
  EXPECT_EQ(trailingTitle(T::useCamera, withCameras(facts(S::paused, none), {integrated})),
            "Use Integrated Webcam");
  EXPECT_EQ(trailingTitle(T::noCamera, facts(S::paused, none)), "No camera found");
}

// The placeholder depends on how far setup got: paused with no source means no desk camera;
// asking, denied and starting mean not started; noPage with a camera is live; a page with
// flatReady is flat.
TEST(PaperSetupRules, ThePictureShowsWhyThereIsNoPictureYet) {
  EXPECT_EQ(picture(facts(S::paused, none)), Picture::noDeskCamera);
  EXPECT_EQ(placeholderText(Picture::noDeskCamera), "No desk camera yet");
  for (auto status : {S::asking, S::denied, S::starting}) {
    EXPECT_EQ(picture(facts(status, none)), Picture::notStarted);
  }
  EXPECT_EQ(placeholderText(Picture::notStarted), "Camera not started");
  EXPECT_EQ(picture(facts(S::noPage, webcam)), Picture::live);
  EXPECT_EQ(picture(facts(S::page, desk, true)), Picture::flat);
}

TEST(PaperSetupRules, TheFlatPictureIsNeverNarrowerThanSixByFive) {
  EXPECT_DOUBLE_EQ(pictureAspect(facts(S::page, desk, true), 4.0 / 3, 0.7), 1.2);
  EXPECT_DOUBLE_EQ(pictureAspect(facts(S::page, desk, true), 4.0 / 3, 1.5), 1.5);
  EXPECT_DOUBLE_EQ(pictureAspect(facts(S::page, desk, false), 4.0 / 3, 0.7), 4.0 / 3);
}

// "Start" before the page is seen is fainter, never illegible: over the dark
// guide the faint orange is brown, and the dark ink on it read 2.9:1.
TEST(WaitingStart, ItsTextReadsInEveryPalette) {
  // Covers all four palettes: light and dark, each with and without high contrast.
  for (const bool dark : {false, true}) {
    for (const bool highContrast : {false, true}) {
      const auto& palette =
          Palette::of(dark ? ColorScheme::dark : ColorScheme::light, highContrast);
      const auto look = waitingStart(palette);
      // 4.5:1 is the WCAG AA minimum contrast for normal text.
      EXPECT_GE(contrastRatio(look.ink, look.fill), 4.5)
          << (dark ? "dark" : "light") << (highContrast ? ", high contrast" : "");
      // Light palettes keep paperColor::darkInk; dark palettes must use some other ink.
      EXPECT_EQ(look.ink == paperColor::darkInk, !dark) << "the Part's dark ink where it reads";
    }
  }
}

}  // namespace
}  // namespace vellora::paperSetup
