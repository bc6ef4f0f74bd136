#include "presentation/paper/paper_setup_rules.h"

#include <gtest/gtest.h>

namespace vellora::paperSetup {
namespace {

using S = CameraStatus;

PaperFacts facts(S status, PaperSource source, bool flatReady = false) {
  PaperFacts f;
  f.status = status;
  f.source = std::move(source);
  f.flatReady = flatReady;
  return f;
}

const PaperSource webcam{PaperSource::Camera{"Integrated Webcam"}};
const PaperSource desk{PaperSource::DeskView{"Desk View Camera"}};
const PaperSource none{};
const PaperSource pictures{PaperSource::Fixture{}};

TEST(PaperSetupRules, TheStepsTickThemselves) {
  struct Case {
    PaperFacts facts;
    bool camera, allowed, page;
    Trailing first, second;
  };
  using T = Trailing;
  const Case cases[] = {
      // An ordinary webcam: step 1 waits, step 2 can be done.
      {facts(S::noPage, webcam), false, true, false, T::waiting, T::nothing},
      {facts(S::asking, none), false, false, false, T::nothing, T::allow},
      {facts(S::denied, none), false, false, false, T::nothing, T::openSettings},
      {facts(S::paused, none), false, false, false, T::waiting, T::nothing},
      {facts(S::noCamera, desk), true, true, false, T::nothing, T::nothing},
      {facts(S::starting, desk), true, false, false, T::nothing, T::nothing},
      {facts(S::page, pictures, true), true, true, true, T::nothing, T::nothing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.facts.status));
    EXPECT_EQ(done(Step::camera, c.facts), c.camera);
    EXPECT_EQ(done(Step::allowed, c.facts), c.allowed);
    EXPECT_EQ(done(Step::page, c.facts), c.page);
    EXPECT_EQ(trailing(Step::camera, c.facts), c.first);
    EXPECT_EQ(trailing(Step::allowed, c.facts), c.second);
    EXPECT_EQ(trailing(Step::page, c.facts), T::nothing);
  }
}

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

}  // namespace
}  // namespace vellora::paperSetup
