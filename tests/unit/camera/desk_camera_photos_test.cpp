// Photos for the tutor: refusals, the warm photo, bursts, acknowledgements.

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include "support/desk_camera_fixture.h"
#include "support/photo_replies.h"

namespace vellora::testing {
namespace {

using Fixture = DeskCameraFixture;

// A steady page with a warm photo in hand.
void warmUp(Fixture& f) {
  f.steadyPage();
  f.service->deliver(deskFrame());
  f.advance(0.3);
  ASSERT_TRUE(*f.camera->warm);
}

// A fresh photo asked for, perhaps one frame, then the camera closed before
// the burst ends; returns once the burst's fallback has ended it.
void closeDuringBurst(Fixture& f, Replies& r, bool withFrame) {
  f.camera->capture(true, false, r.collect());
  if (withFrame) {
    f.loop.advance(Seconds(0.1));
    f.service->deliver(deskFrame());
  }
  f.camera->setOpen(false, false);
  f.advance(1.4);
}

TEST(DeskCameraPhotos, ACameraThatCannotGiveAPhotoSaysSoAtOnce) {
  Replies r;  // outlives the fixtures, whose work may still reply
  struct Case {
    const char* what;
    std::function<void(Fixture&)> setUp;
    PaperError expected;
  };
  const std::vector<Case> cases = {
      {"closed", [](Fixture&) {}, PaperError::closed},
      {"denied",
       [](Fixture& f) {
         f.service->access = CameraPermission::denied;
         f.camera->setOpen(true, false);
       },
       PaperError::denied},
      {"no camera",
       [](Fixture& f) {
         f.service->list.clear();
         f.camera->setOpen(true, false);
       },
       PaperError::noCamera},
      {"paused, nothing chosen", [](Fixture& f) { f.camera->setOpen(true, true); },
       PaperError::notChosen},
      {"paused, the chosen camera unplugged",
       [](Fixture& f) {
         f.camera->choose("/dev/video9");
         f.camera->setOpen(true, true);
       },
       PaperError::paused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.setUp(f);
    r.got.clear();
    f.camera->capture(false, false, r.collect());
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.error(0), c.expected);
    EXPECT_FALSE(*f.camera->failure);
    EXPECT_FALSE(*f.camera->looking);
  }
  EXPECT_STREQ(sentence(PaperError::paused), "Your desk camera isn\u2019t connected.");
  EXPECT_STREQ(sentence(PaperError::notChosen), "Choose the camera that looks at your desk.");
}

TEST(DeskCameraPhotos, AStillPageIsAnsweredWithTheWarmPhotoAtOnce) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  warmUp(f);
  const auto warm = *f.camera->warm;
  f.loop.advance(Seconds(2.5));
  f.camera->capture(false, false, r.collect());
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_EQ(r.photo(0), warm);
  EXPECT_EQ(f.camera->handed().at(warm->id), warm);
  EXPECT_EQ(warm->json(f.loop.monotonicNow())["age"], 2500);
}

TEST(DeskCameraPhotos, AFreshPhotoIsTheSharpestFrameOfABurst) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  warmUp(f);
  f.camera->capture(true, false, r.collect());
  EXPECT_TRUE(*f.camera->looking);
  for (int i = 0; i < 4; ++i) {
    f.loop.advance(Seconds(0.1));
    f.service->deliver(deskFrame());
  }
  f.settle();
  ASSERT_EQ(r.got.size(), 1u);
  const auto photo = r.photo(0);
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->id, 2);
  EXPECT_FALSE(photo->hand);
  EXPECT_EQ(*f.camera->warm, photo);
  EXPECT_FALSE(*f.camera->looking);
  cv::Mat decoded = cv::imdecode(photo->jpeg, cv::IMREAD_COLOR);
  EXPECT_EQ(decoded.cols, photo->width);
  EXPECT_EQ(decoded.rows, photo->height);
}

TEST(DeskCameraPhotos, APhotoWithAHandOnThePageLeavesTheWarmPhotoAlone) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  warmUp(f);
  const auto warm = *f.camera->warm;
  const Point onPage{0.5, 0.5};
  f.camera->apply(Fixture::look(deskSheet(), 0.9f, {onPage}));
  f.camera->apply(Fixture::look(deskSheet(), 0.9f, {onPage}));
  ASSERT_EQ(*f.camera->status, CameraStatus::hand);
  f.camera->capture(false, false, r.collect());
  f.settle();  // steady: the latest frame, no burst
  ASSERT_EQ(r.got.size(), 1u);
  ASSERT_TRUE(r.photo(0));
  EXPECT_TRUE(r.photo(0)->hand);
  EXPECT_EQ(*f.camera->warm, warm);
}

TEST(DeskCameraPhotos, ASecondRequestDuringAPhotoGetsTheWarmPhotoOrNothing) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  warmUp(f);
  f.camera->capture(true, false, r.collect());
  f.camera->capture(true, true, r.collect());
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_EQ(r.photo(0), *f.camera->warm);

  Fixture g;
  g.steadyPage();
  g.camera->capture(true, false, r.collect());
  g.camera->capture(true, false, r.collect());
  ASSERT_EQ(r.got.size(), 2u);
  EXPECT_EQ(r.error(1), PaperError::noFrame);
  EXPECT_FALSE(*g.camera->failure);
}

TEST(DeskCameraPhotos, ClosingDuringABurstStillEndsTheRequest) {
  Replies r;  // outlives the fixtures, whose work may still reply
  {
    Fixture f;
    f.steadyPage();
    closeDuringBurst(f, r, true);
    ASSERT_EQ(r.got.size(), 1u);
    ASSERT_TRUE(r.photo(0));
    EXPECT_EQ(f.camera->handed().size(), 1u);
    // Requests after closing fail at once.
    f.camera->capture(false, false, r.collect());
    EXPECT_EQ(r.error(1), PaperError::closed);
  }
  r.got.clear();
  {
    Fixture f;
    f.steadyPage();
    closeDuringBurst(f, r, false);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.error(0), PaperError::noFrame);
    EXPECT_EQ(*f.camera->failure, "The camera hasn\u2019t shown a picture yet.");
    EXPECT_FALSE(*f.camera->looking);
  }
}

TEST(DeskCameraPhotos, AFailureShowsForFiveSecondsUnlessANewerNoticeOwnsTheTimer) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  f.steadyPage();
  f.camera->capture(true, false, r.collect());
  f.advance(1.4);
  ASSERT_TRUE(*f.camera->failure);
  f.advance(5);
  EXPECT_FALSE(*f.camera->failure);

  // A quiet request shows nothing. (By now the camera, which never sent a
  // picture, is at fault, and says so at once.)
  f.camera->capture(true, true, r.collect());
  f.advance(1.4);
  EXPECT_EQ(r.error(1), PaperError::cameraSilent);
  EXPECT_FALSE(*f.camera->failure);
}

TEST(DeskCameraPhotos, AFailureStaysWhenAnAcknowledgementTakesOverTheNoticeTimer) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  f.steadyPage();
  // A photo finished after closing is still handed out; reopening the same
  // camera keeps it.
  closeDuringBurst(f, r, true);
  const auto photo = r.photo(0);
  ASSERT_TRUE(photo);
  EXPECT_EQ(*f.camera->warm, photo);
  f.camera->setOpen(true, false);

  f.camera->capture(true, false, r.collect());  // no frames since reopening
  f.advance(1.4);
  ASSERT_EQ(r.error(1), PaperError::noFrame);
  ASSERT_TRUE(*f.camera->failure);
  f.service->deliver(deskFrame());  // late, but the camera works
  f.advance(2);
  f.camera->seen(photo->id);
  EXPECT_TRUE(*f.camera->sent);
  f.advance(3.5);  // past the failure's five seconds
  EXPECT_TRUE(*f.camera->failure);
  f.camera->capture(true, false, r.collect());
  EXPECT_FALSE(*f.camera->failure);  // a new request clears it
}

TEST(DeskCameraPhotos, AcknowledgingAPhotoMakesItTheReferenceAndShowsItAsSent) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  warmUp(f);
  for (int i = 0; i < 4; ++i) {
    f.camera->capture(true, false, r.collect());
    f.service->deliver(deskFrame());
    f.advance(0.4);
    f.service->deliver(deskFrame());
    f.settle();
  }
  ASSERT_EQ(r.got.size(), 4u);
  std::vector<std::int64_t> ids;
  for (const auto& [id, photo] : f.camera->handed()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{2, 3, 4, 5}));
  EXPECT_TRUE(f.camera->page->changed);

  f.camera->seen(5);
  ids.clear();
  for (const auto& [id, photo] : f.camera->handed()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{4, 5}));
  EXPECT_FALSE(f.camera->page->changed);
  EXPECT_FALSE(f.camera->page->touched);
  EXPECT_EQ(*f.camera->lookPulse, 1);
  ASSERT_TRUE(*f.camera->sent);
  EXPECT_LE(f.camera->sent.get()->cols, 480);
  f.loop.advance(Seconds(2.7));
  EXPECT_TRUE(*f.camera->sent);
  f.loop.advance(Seconds(0.1));
  EXPECT_FALSE(*f.camera->sent);

  f.camera->seen(77);  // unknown: only counted
  EXPECT_EQ(*f.camera->lookPulse, 2);
  EXPECT_FALSE(*f.camera->sent);
}

TEST(DeskCameraPhotos, ARequestWaitsBrieflyForAWarmPhotoOnItsWay) {
  Replies r;  // outlives the fixtures, whose work may still reply
  Fixture f;
  f.steadyPage();
  f.service->deliver(deskFrame());
  f.loop.advance(Seconds(0.3));  // the warm photo is being flattened
  f.camera->capture(false, false, r.collect());
  f.loop.advance(Seconds(0.2));
  EXPECT_TRUE(r.got.empty());
  f.settle();  // the warm photo arrives
  f.loop.advance(Seconds(0.1));
  ASSERT_EQ(r.got.size(), 1u);
  EXPECT_EQ(r.photo(0), *f.camera->warm);

  // One that takes longer than 0.8 s is not waited for.
  Fixture g;
  g.steadyPage();
  g.service->deliver(deskFrame());
  g.loop.advance(Seconds(0.3));
  g.camera->capture(false, false, r.collect());
  g.loop.advance(Seconds(0.85));
  EXPECT_TRUE(*g.camera->looking);
  g.settle();
  ASSERT_EQ(r.got.size(), 2u);
  ASSERT_TRUE(r.photo(1));
  EXPECT_EQ(r.photo(1)->id, 2);
}

TEST(DeskCameraPhotos, FreshPhotosOfTestPicturesMoveOnToTheNextPicture) {
  Replies r;  // outlives the fixtures, whose work may still reply
  const auto dir = std::filesystem::temp_directory_path() / "vellora-fixture-photos";
  std::filesystem::create_directories(dir);
  std::vector<std::filesystem::path> files;
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    cv::Mat bgr(60, 80, CV_8UC3, cv::Scalar(200, 200, 200));
    files.push_back(dir / name);
    cv::imwrite(files.back().string(), bgr);
  }
  Fixture f(files);
  f.camera->setOpen(true, false);
  f.settle();
  std::vector<FramePtr> shown{*f.camera->fixtureImage};
  for (int i = 0; i < 3; ++i) {
    f.camera->capture(true, false, r.collect());
    f.settle();
    shown.push_back(*f.camera->fixtureImage);
  }
  ASSERT_EQ(r.got.size(), 3u);
  EXPECT_FALSE(r.photo(0)->page);  // no page: the whole picture
  EXPECT_EQ(r.photo(0)->width, 80);
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  EXPECT_EQ(shown[2], shown[3]);  // the last picture stays
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vellora::testing
