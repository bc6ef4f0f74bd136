// Opening and closing, access, the choice of camera and test pictures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>

#include "support/desk_camera_fixture.h"
#include "support/fakes.h"

namespace vellora::testing {
namespace {

namespace fs = std::filesystem;

// An automatic opening (second argument true) with only the plain webcam listed finds no Desk View
// camera. It therefore pauses with an empty source rather than starting the webcam.
TEST(DeskCamera, AnAutomaticOpeningWithoutDeskViewPausesUntilTheStudentAsks) {
  DeskCameraFixture f;
  f.camera->setOpen(true, true);
  EXPECT_EQ(*f.camera->status, CameraStatus::paused);
  EXPECT_EQ(*f.camera->source, PaperSource{});
  EXPECT_EQ(f.changes, 2);  // the pause, then the opening
  EXPECT_TRUE(f.camera->needsSetUp());
  EXPECT_FALSE(f.camera->showsCard());

  // The student asks: any camera will do now.
  LogCapture log;
  // A false second argument marks the opening as the student's own. That lifts the automatic
  // restriction, so the first plain camera now qualifies.
  f.camera->setOpen(true, false);
  EXPECT_FALSE(*f.camera->automatic);
  EXPECT_EQ(*f.camera->status, CameraStatus::noPage);
  EXPECT_EQ(*f.camera->source, PaperSource{PaperSource::Camera{"Integrated Webcam"}});
  // The aspect is the device's width over its height: 1280 / 720 ≈ 1.778.
  EXPECT_DOUBLE_EQ(*f.camera->aspect, 1280.0 / 720.0);
  EXPECT_EQ(f.service->session.back(), "start");
  // Session entries name the device id, so this checks that /dev/video0 was configured before the
  // final start.
  EXPECT_NE(
      std::find(f.service->session.begin(), f.service->session.end(), "configure /dev/video0"),
      f.service->session.end());
  const auto lines = log.lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Vellora paper: Integrated Webcam at 1280x720"),
            lines.end());
  // One change more than the two counted for the paused opening.
  EXPECT_EQ(f.changes, 3);
  EXPECT_TRUE(f.camera->watching());
}

// While access is undetermined, an automatic opening only enters the asking state. The system
// question goes out only through requestAccess, and its reply callback is stored in questions so
// the test can answer it by hand.
TEST(DeskCamera, AccessIsAskedByTheGuideForAnAutomaticOpeningBeforeSetUp) {
  DeskCameraFixture f;
  f.service->access = CameraPermission::notDetermined;
  f.service->list.push_back(f.deskView);
  f.camera->setOpen(true, true);
  EXPECT_EQ(*f.camera->status, CameraStatus::asking);
  EXPECT_TRUE(f.service->questions.empty());

  f.camera->requestAccess();  // the guide's button
  ASSERT_EQ(f.service->questions.size(), 1u);
  f.service->access = CameraPermission::granted;
  // Calling the stored callback stands in for the system's answer. With access granted and Desk
  // View listed, the camera goes straight to noPage on that device.
  f.service->questions[0](true);
  EXPECT_EQ(*f.camera->status, CameraStatus::noPage);
  EXPECT_EQ(f.camera->source->label(), "Phone Desk View Camera");

  // Once watching, asking again does nothing.
  f.camera->requestAccess();
  EXPECT_EQ(f.service->questions.size(), 1u);
}

// An opening asked for by the student poses the question at once. After a refusal, requestAccess
// opens the privacy settings instead of asking again, so questions keeps its single entry.
TEST(DeskCamera, ARefusedCameraSendsTheStudentToThePrivacySettings) {
  DeskCameraFixture f;
  f.service->access = CameraPermission::notDetermined;
  f.camera->setOpen(true, false);  // the student asks: the question goes out at once
  ASSERT_EQ(f.service->questions.size(), 1u);
  f.service->access = CameraPermission::denied;
  f.service->questions[0](false);
  EXPECT_EQ(*f.camera->status, CameraStatus::denied);
  EXPECT_EQ(f.changes, 2);

  f.camera->requestAccess();
  EXPECT_EQ(f.service->privacyOpens, 1);
  EXPECT_EQ(f.service->questions.size(), 1u);
}

// Closing before the answer arrives makes a late grant a no-op: the status stays off and no change
// is counted beyond the opening and the closing.
TEST(DeskCamera, AnAnswerAfterClosingChangesNothing) {
  DeskCameraFixture f;
  f.service->access = CameraPermission::notDetermined;
  f.camera->setOpen(true, false);
  f.camera->setOpen(false, false);
  f.service->questions[0](true);
  EXPECT_EQ(*f.camera->status, CameraStatus::off);
  EXPECT_EQ(f.changes, 2);
}

TEST(DeskCamera, PicksTheChosenCameraThenDeskViewThenTheDefault) {
  const CameraDevice usb{"usb", "USB Camera", false, 640, 480};
  // Its zero size doesn't matter: the "desk view" in its name alone makes it count as Desk View,
  // as the third case shows.
  const CameraDevice namedDesk{"phone", "Ana's desk view", false, 0, 0};
  struct Case {
    const char* what;
    std::vector<CameraDevice> devices;
    std::optional<std::string> chosen, defaultId;
    bool automatic;
    PaperSource expected;
  };
  // base serves only to borrow the fixture's deskView and webcam devices for the table; each case
  // builds its own fixture.
  DeskCameraFixture base;
  const std::vector<Case> cases = {
      {"the chosen camera wins",
       {base.deskView, usb},
       "usb",
       std::nullopt,
       false,
       {PaperSource::Camera{"USB Camera"}}},
      {"a chosen camera that is gone is ignored",
       {usb, base.deskView},
       "gone",
       "usb",
       false,
       {PaperSource::DeskView{"Phone Desk View Camera"}}},
      {"a name that says desk view counts",
       {usb, namedDesk},
       std::nullopt,
       "usb",
       false,
       {PaperSource::DeskView{"Ana's desk view"}}},
      {"otherwise the default",
       {base.webcam, usb},
       std::nullopt,
       "usb",
       false,
       {PaperSource::Camera{"USB Camera"}}},
      {"otherwise the first",
       {base.webcam, usb},
       std::nullopt,
       std::nullopt,
       false,
       {PaperSource::Camera{"Integrated Webcam"}}},
      {"automatic takes no plain camera",
       {base.webcam, usb},
       std::nullopt,
       "usb",
       true,
       PaperSource{}},
      {"automatic takes the chosen one",
       {base.webcam, usb},
       "usb",
       std::nullopt,
       true,
       {PaperSource::Camera{"USB Camera"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture per case keeps the settings and the choice of one case from leaking into the
    // next.
    DeskCameraFixture f;
    f.service->list = c.devices;
    f.service->defaultId = c.defaultId;
    f.camera->chosen.set(c.chosen);
    f.camera->setOpen(true, c.automatic);
    EXPECT_EQ(*f.camera->source, c.expected);
    // cameras lists every device the service reports, whichever one is picked.
    EXPECT_EQ(f.camera->cameras->size(), c.devices.size());
  }
}

TEST(DeskCamera, TheChosenCameraIsKeptAcrossRunsAndFoundAgainByItsName) {
  MemorySettings kept;
  {
    DeskCameraFixture first;
    first.camera->setOpen(true, false);
    first.camera->choose(first.webcam.id);
    // Both the id and the name are copied out before the first fixture is destroyed; this is what
    // a real settings store would keep between runs.
    kept.setText(setting::paperCamera.key, first.settings.get(setting::paperCamera));
    kept.setText(setting::paperCameraName.key, first.settings.get(setting::paperCameraName));
  }
  EXPECT_EQ(kept.get(setting::paperCamera), "/dev/video0");
  EXPECT_EQ(kept.get(setting::paperCameraName), "Integrated Webcam");
  // restore is passed as the fixture's settings initializer, so the kept values are in place
  // before the camera reads its settings, which happens only once.
  auto restore = [&](MemorySettings& s) {
    s.setText(setting::paperCamera.key, kept.get(setting::paperCamera));
    s.setText(setting::paperCameraName.key, kept.get(setting::paperCameraName));
  };

  // The next run: the page opens the camera on its own, and it is the chosen one.
  DeskCameraFixture next({}, restore);
  // An automatic opening accepts the remembered camera even though it isn't a Desk View camera.
  next.camera->setOpen(true, true);
  EXPECT_EQ(*next.camera->source, (PaperSource{PaperSource::Camera{"Integrated Webcam"}}));
  EXPECT_EQ(*next.camera->status, CameraStatus::noPage);

  // Plugged in elsewhere, it has another id: its name finds it, and the new id is kept.
  DeskCameraFixture moved({}, restore);
  // Same name, new id: the camera is found by its name, and the stored id is rewritten to
  // /dev/video4.
  moved.service->list = {{"/dev/video4", "Integrated Webcam", false, 1280, 720}};
  moved.camera->setOpen(true, true);
  EXPECT_EQ(*moved.camera->status, CameraStatus::noPage);
  EXPECT_EQ(moved.settings.get(setting::paperCamera), "/dev/video4");

  // Not plugged in: paused, and what to do is said.
  DeskCameraFixture away({}, restore);
  // Neither the id nor the name matches, and an automatic opening takes no plain camera, so it
  // pauses.
  away.service->list = {CameraDevice{"/dev/video6", "USB Camera"}};
  away.camera->setOpen(true, true);
  EXPECT_EQ(*away.camera->status, CameraStatus::paused);
  // Choosing "Automatic" forgets it.
  away.camera->choose(std::nullopt);
  // Choosing Automatic stores an empty id.
  EXPECT_EQ(away.settings.get(setting::paperCamera), "");
}

// A Desk View camera that appears while the camera is paused resumes it with a single change.
// Removing it pauses again and stops the session.
TEST(DeskCamera, APhoneClippedOnEndsThePauseAndOneTakenOffPausesAgain) {
  DeskCameraFixture f;
  f.camera->setOpen(true, true);
  ASSERT_EQ(*f.camera->status, CameraStatus::paused);
  const int before = f.changes;
  f.service->plugIn(f.deskView);
  EXPECT_EQ(*f.camera->status, CameraStatus::noPage);
  EXPECT_EQ(f.camera->source->name(), "deskView");
  EXPECT_EQ(f.changes, before + 1);

  f.service->unplug(f.deskView.id);
  EXPECT_EQ(*f.camera->status, CameraStatus::paused);
  EXPECT_EQ(f.service->session.back(), "stop");
}

// The first fixture, opened by the student, loses its camera without pausing. The second is opened
// automatically, so unplugging pauses it and moves the last warm photo into pausedImage while warm
// is cleared.
TEST(DeskCamera, APausedCameraKeepsShowingThePageItLastPhotographed) {
  DeskCameraFixture f;
  f.service->list = {f.deskView};
  f.steadyPage();
  f.service->deliver(deskFrame());
  f.advance(0.3);  // the watch loop takes a warm photo
  ASSERT_TRUE(*f.camera->warm);
  f.camera->setOpen(true, true);  // the page asks too: nothing changes
  f.service->unplug(f.deskView.id);
  EXPECT_EQ(*f.camera->status, CameraStatus::noCamera);  // opened by the student: no pause

  DeskCameraFixture g;
  g.service->list = {g.deskView};
  g.camera->setOpen(true, true);
  // The finder reports the sheet at 0.9, and two looks 0.6 s apart followed by a frame and 0.3 s
  // repeat the steady page and warm-up of the first fixture, but on an automatically opened
  // camera.
  g.finder->set(PageOutline{deskSheet(), 0.9f});
  g.camera->apply(DeskCameraFixture::look(deskSheet()));
  g.loop.advance(Seconds(0.6));
  g.camera->apply(DeskCameraFixture::look(deskSheet()));
  g.service->deliver(deskFrame());
  g.advance(0.3);
  ASSERT_TRUE(*g.camera->warm);
  g.service->unplug(g.deskView.id);
  EXPECT_EQ(*g.camera->status, CameraStatus::paused);
  ASSERT_TRUE(*g.camera->pausedImage);
  EXPECT_FALSE(*g.camera->warm);
}

// Reopening the same camera neither configures it again nor logs its size a second time.
TEST(DeskCamera, ReopeningTheSameCameraLeavesTheSessionAlone) {
  DeskCameraFixture f;
  LogCapture log;
  f.camera->setOpen(true, false);
  f.camera->setOpen(false, false);
  f.camera->setOpen(true, false);
  EXPECT_EQ(
      std::count(f.service->session.begin(), f.service->session.end(), "configure /dev/video0"), 1);
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.ends_with("at 1280x720"); }),
            1);

  // Another camera arriving while a page is tracked keeps the page.
  f.camera->apply(DeskCameraFixture::look(deskSheet()));
  ASSERT_EQ(*f.camera->status, CameraStatus::page);
  const int changes = f.changes;
  // A new device arriving while a page is tracked leaves the status unchanged and counts no
  // change.
  f.service->plugIn({"usb", "USB Camera", false, 640, 480});
  EXPECT_EQ(*f.camera->status, CameraStatus::page);
  EXPECT_EQ(f.changes, changes);
}

// Frames delivered before the loop settles are coalesced into one frameArrived notice, and
// currentImage is always the newest frame.
TEST(DeskCamera, FramesThatArriveTogetherMakeOneNotice) {
  DeskCameraFixture f;
  f.camera->setOpen(true, false);
  int notices = 0;
  auto watch = f.camera->frameArrived.connect([&] { ++notices; });
  f.service->deliver(deskFrame());
  f.service->deliver(deskFrame());
  f.settle();
  EXPECT_EQ(notices, 1);
  const FramePtr last = deskFrame();
  f.service->deliver(last);
  f.settle();
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(f.camera->currentImage(), last);
}

TEST(DeskCamera, ChoosingACameraStartsAnOpenCameraWithIt) {
  DeskCameraFixture f;
  f.service->list.push_back({"usb", "USB Camera", false, 640, 480});
  // While the camera is closed, choose only stores the id; configuring waits for setOpen.
  f.camera->choose("usb");  // closed: only remembered
  EXPECT_EQ(std::count(f.service->session.begin(), f.service->session.end(), "configure usb"), 0);
  f.camera->setOpen(true, false);
  EXPECT_EQ(f.service->session.back(), "start");
  EXPECT_EQ(std::count(f.service->session.begin(), f.service->session.end(), "configure usb"), 1);

  // On an open camera, choosing Automatic restarts the session with the default webcam.
  f.camera->choose(std::nullopt);  // "Automatic": the default camera
  EXPECT_EQ(f.service->session.back(), "start");
  EXPECT_EQ(*f.camera->source, (PaperSource{PaperSource::Camera{"Integrated Webcam"}}));
}

// finishSetUp writes the paperSetUp flag, counts exactly one change and ends the offer of Desk
// View set-up.
TEST(DeskCamera, FinishingSetUpIsSavedAndTold) {
  DeskCameraFixture f;
  const int changes = f.changes;
  f.camera->finishSetUp();
  EXPECT_TRUE(*f.camera->setUp());
  EXPECT_EQ(f.settings.flag("paperSetUp"), true);
  EXPECT_EQ(f.changes, changes + 1);
  EXPECT_FALSE(f.camera->offersDeskViewSetUp());
}

// Settings are read when the camera is built; each setter writes its value and announces it, even
// when the value doesn't change.
TEST(DeskCamera, SavedSettingsAreReadOnceAndWrittenOnEveryAssignment) {
  DeskCameraFixture f({}, [](MemorySettings& s) { s.setFlag("paperUpsideDown", true); });
  EXPECT_TRUE(*f.camera->upsideDown());
  EXPECT_FALSE(*f.camera->pinned());

  f.camera->setPinned(false);  // already false: still written, still announced
  EXPECT_EQ(f.settings.flag("paperPinned"), false);
  EXPECT_EQ(f.changes, 1);
  f.camera->setPinned(true);
  f.camera->setSetUp(true);
  EXPECT_EQ(f.settings.flag("paperPinned"), true);
  EXPECT_EQ(f.settings.flag("paperSetUp"), true);
  EXPECT_EQ(f.changes, 2);
}

TEST(DeskCamera, ClosingStopsEverythingButKeepsTheDevice) {
  DeskCameraFixture f;
  f.steadyPage();
  f.camera->setOpen(false, false);
  EXPECT_EQ(*f.camera->status, CameraStatus::off);
  EXPECT_EQ(*f.camera->source, PaperSource{});
  EXPECT_FALSE(*f.camera->quad);
  EXPECT_FALSE(f.camera->page->found);
  EXPECT_FALSE(f.camera->watching());
  EXPECT_EQ(f.service->session.back(), "stop");
}

// Writes three copies of the desk frame as PNG files, plus a broken one, to a per-process
// temporary folder that the destructor removes.
struct FixtureFiles {
  FixtureFiles() {
    fs::create_directories(dir);
    cv::Mat bgr;
    // The desk frame is BGRA; it is converted to three-channel BGR before it is written.
    cv::cvtColor(deskFrame()->bgra, bgr, cv::COLOR_BGRA2BGR);
    cv::imwrite((dir / "a.png").string(), bgr);
    cv::imwrite((dir / "b.png").string(), bgr);
    cv::imwrite((dir / "c.png").string(), bgr);
    // Plain text under a .png name, so reading it as a picture fails.
    std::ofstream(dir / "broken.png") << "not a picture";
  }
  ~FixtureFiles() { fs::remove_all(dir); }
  // The process id in the folder name keeps test processes that run at the same time apart.
  fs::path dir = fs::temp_directory_path() / ("vellora-fixtures-" + std::to_string(::getpid()));
};

// Test pictures bypass the camera service entirely, so the session stays empty. After the first
// settle the page is found but not yet steady; 0.55 s later it is steady.
TEST(DeskCamera, TestPicturesAreLookedAtTwiceSoThePageSettles) {
  FixtureFiles files;
  DeskCameraFixture f({files.dir / "a.png", files.dir / "b.png"});
  f.finder->set(PageOutline{deskSheet(), 0.9f});
  f.camera->setOpen(true, false);
  EXPECT_EQ(*f.camera->status, CameraStatus::noPage);
  EXPECT_EQ(f.camera->source->label(), "Test pictures");
  EXPECT_TRUE(f.service->session.empty());
  f.settle();
  EXPECT_EQ(*f.camera->status, CameraStatus::page);
  EXPECT_FALSE(*f.camera->steady);
  f.advance(0.55);
  EXPECT_TRUE(*f.camera->steady);
  EXPECT_TRUE(f.camera->page->steady);
}

// Once test pictures are given, no opening, choice or begin starts a real camera.
TEST(DeskCamera, TestPicturesStayTheSourceHoweverTheCameraIsOpenedAgain) {
  FixtureFiles files;
  DeskCameraFixture f({files.dir / "a.png"});
  f.camera->setOpen(true, true);
  f.camera->setOpen(true, false);  // the student now asks for it
  f.camera->setOpen(false, false);
  f.camera->setOpen(true, false);
  f.camera->choose(f.webcam.id);
  f.camera->begin();
  EXPECT_EQ(f.camera->source->label(), "Test pictures");
  // Only "stop" entries may appear in the session: nothing is configured or started.
  EXPECT_EQ(std::ranges::count_if(f.service->session, [](const auto& s) { return s != "stop"; }), 0)
      << "no camera was configured or started";
}

// An unreadable test picture leaves the camera with no source; the last log line names the file.
TEST(DeskCamera, AnUnreadableTestPictureMeansNoCamera) {
  FixtureFiles files;
  DeskCameraFixture f({files.dir / "broken.png"});
  LogCapture log;
  f.camera->setOpen(true, false);
  EXPECT_EQ(*f.camera->status, CameraStatus::noCamera);
  EXPECT_TRUE(f.service->session.empty());
  const auto lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Vellora paper: can't read " + (files.dir / "broken.png").string());
}

// On a platform without Desk View set-up, adjustDeskView logs exactly one line and does nothing
// more.
TEST(DeskCamera, DeskViewSetUpThatCannotOpenIsLogged) {
  DeskCameraFixture f;
  LogCapture log;
  f.camera->adjustDeskView();
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"Vellora paper: Desk View didn't open: no set-up here"});
}

}  // namespace
}  // namespace vellora::testing
