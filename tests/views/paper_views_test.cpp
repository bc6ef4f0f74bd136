// The paper camera's views with real widgets over a desk camera on fakes:
// the set-up guide, the card, its menu and its keys. Animations are off, so
// changes land at once; what moves is tested in paper_motion_test.cpp.

#include <gdk/gdkkeysyms.h>

#include "support/desk_camera_fixture.h"
#include "views/paper/texture_view.h"
#include "views/paper_fixture.h"
#include "views/widget_probe.h"
#include "views/x11_pointer.h"

namespace vellora::testing {
namespace {

// Fixture for the first-run guide: access not yet decided, the desk view camera listed, and the
// camera opened by the page so the guide comes up instead of the card.
class PaperGuideTest : public PaperFixture {
 protected:
  // The page opens the camera on its own, the first time: the guide.
  void SetUp() override {
    PaperFixture::SetUp();
    cam.service->access = CameraPermission::notDetermined;
    cam.service->list.push_back(cam.deskView);
    openCamera(true);
  }
  // The guide is reached through the paper layers; tests here assume it is showing.
  PaperSetup& guide() { return *layers().setup(); }
  // Answers the one permission question the service was asked; access is set to granted before the
  // reply runs so anything it reads back agrees, then camera fakes settle before the widgets do.
  void allow() {
    ASSERT_EQ(cam.service->questions.size(), 1u);
    cam.service->access = CameraPermission::granted;
    cam.service->questions[0](true);
    cam.settle();
    settle();
  }
};

TEST_F(PaperGuideTest, StepsTickThemselvesAsTheCameraGetsGoing) {
  ASSERT_TRUE(layers().showsSetup());
  EXPECT_FALSE(layers().showsCard());
  EXPECT_TRUE(focusWithin(*window, guide())) << "Return must reach the guide";

  // Asking: nothing ticked, the second row offers "Allow", no picture yet.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(guide().step(i).done()) << i;
  // With a camera already listed, the first step shows no "No camera found" note.
  EXPECT_FALSE(guide().step(0).note().get_visible());
  EXPECT_TRUE(guide().step(1).button().get_visible());
  EXPECT_EQ(guide().step(1).button().get_label(), "Allow");
  EXPECT_TRUE(guide().showsPlaceholder());
  EXPECT_EQ(guide().placeholderText().get_text(), "Camera not started");

  // Clicking Allow asks the service for permission; allow() then answers that question.
  clickButton(guide().step(1).button());
  allow();
  // Granting access ticks the first two steps, while the third waits until a page is seen.
  EXPECT_TRUE(guide().step(0).done());
  EXPECT_TRUE(guide().step(1).done());
  EXPECT_FALSE(guide().step(2).done());
  EXPECT_FALSE(guide().step(1).button().get_visible());
  EXPECT_FALSE(guide().showsPlaceholder());
  EXPECT_FALSE(guide().startButton().has_css_class("ready")) << "Start is faint until the page";

  // A steady page in front of the camera ticks the last step and readies Start.
  cam.steadyPage();
  settle();
  EXPECT_TRUE(guide().step(2).done());
  EXPECT_TRUE(guide().showsFlatPage());
  EXPECT_TRUE(guide().startButton().has_css_class("ready"));
}

TEST_F(PaperGuideTest, ARefusedCameraSendsTheStudentToTheSettings) {
  clickButton(guide().step(1).button());
  ASSERT_EQ(cam.service->questions.size(), 1u);
  // Access is set to denied before the refusal is delivered, as the service would report it.
  cam.service->access = CameraPermission::denied;
  cam.service->questions[0](false);
  cam.settle();
  settle();
  EXPECT_FALSE(guide().step(0).note().get_visible());
  // After a refusal the same row's button points at the system settings instead of asking again.
  EXPECT_EQ(guide().step(1).button().get_label(), "Open Camera Settings");
  EXPECT_EQ(guide().placeholderText().get_text(), "Camera not started");
  // The second click opens the privacy settings once, counted by the fake service.
  clickButton(guide().step(1).button());
  EXPECT_EQ(cam.service->privacyOpens, 1);
}

// An ordinary webcam, or none, or several: the guide's first step chooses.
class PaperGuideCameraTest : public PaperFixture {
 protected:
  // Unlike PaperGuideTest, this fixture opens nothing in SetUp, so each test first shapes the
  // service's camera list and then calls openCamera.
  PaperSetup& guide() { return *layers().setup(); }
  SetupStepRow& first() { return guide().step(0); }
  // Labels of the first step's camera menu, flattened; an absent menu model gives an empty list.
  std::vector<std::string> listed() { return menuLabels(first().cameraMenu().get_menu_model()); }
  // Runs a change to the fake devices, then lets the camera and the widgets catch up, in that
  // order.
  void plug(const std::function<void()> change) {
    change();
    cam.settle();
    settle();
  }
};

TEST_F(PaperGuideCameraTest, OneCameraIsOfferedWithOneButtonAndKeptOnceTaken) {
  openCamera(true);
  ASSERT_TRUE(layers().showsSetup());
  // Opened by the page with a camera present but none chosen, the camera waits paused.
  EXPECT_EQ(*cam.camera->status, CameraStatus::paused) << "nothing chosen yet";
  EXPECT_FALSE(first().done());
  EXPECT_TRUE(first().button().get_visible());
  EXPECT_EQ(first().button().get_label(), "Use Integrated Webcam");
  EXPECT_FALSE(first().cameraMenu().get_visible());
  EXPECT_TRUE(guide().showsPlaceholder());

  // Taking the offered webcam chooses it, so the first step ticks and the camera starts looking
  // for a page.
  clickButton(first().button());
  cam.settle();
  settle();
  EXPECT_TRUE(first().done());
  EXPECT_FALSE(first().button().get_visible());
  EXPECT_EQ(*cam.camera->status, CameraStatus::noPage);
  EXPECT_FALSE(guide().showsPlaceholder()) << "its live picture shows";
  // The choice is saved as the device id, so it is kept for later sessions.
  EXPECT_EQ(cam.settings.get(setting::paperCamera), cam.webcam.id);
}

TEST_F(PaperGuideCameraTest, NoCameraSaysSoUntilOneIsPluggedIn) {
  // No devices at all: the first step can only say so.
  cam.service->list.clear();
  openCamera(true);
  EXPECT_TRUE(first().note().get_visible());
  EXPECT_EQ(first().note().get_text(), "No camera found");
  // Plugging a webcam in turns the note into the one-camera button.
  plug([&] { cam.service->plugIn(cam.webcam); });
  EXPECT_FALSE(first().note().get_visible());
  EXPECT_EQ(first().button().get_label(), "Use Integrated Webcam");
}

TEST_F(PaperGuideCameraTest, SeveralCamerasAreListedAndFollowThePlug) {
  // Device ids are paths and names are what the menu lists.
  const CameraDevice usb{"/dev/video4", "USB Document Camera"};
  const CameraDevice third{"/dev/video6", "HD Pro Webcam"};
  cam.service->list = {cam.webcam, usb, third};
  openCamera(true);
  // With more than one camera the first step offers a menu rather than a single button.
  ASSERT_TRUE(first().cameraMenu().get_visible());
  EXPECT_EQ(listed(), (std::vector<std::string>{"Integrated Webcam", "USB Document Camera",
                                                "HD Pro Webcam"}));
  EXPECT_EQ(first().cameraMenu().get_label(), "Choose…");

  // As the student picks it from the menu.
  ASSERT_TRUE(activate(first(), "guide.camera", Glib::Variant<Glib::ustring>::create(usb.id)));
  cam.settle();
  settle();
  EXPECT_EQ(*cam.camera->chosen, usb.id);
  EXPECT_TRUE(first().done());
  // The camera's source now carries the chosen device's name.
  EXPECT_EQ(cam.camera->source->label(), "USB Document Camera");

  // Unplugging the chosen camera removes it from the menu, unticks the step and pauses the camera.
  plug([&] { cam.service->unplug(usb.id); });
  EXPECT_FALSE(first().done());
  EXPECT_EQ(listed(), (std::vector<std::string>{"Integrated Webcam", "HD Pro Webcam"}));
  EXPECT_EQ(*cam.camera->status, CameraStatus::paused);
  // The chosen id survives the unplug, so the same device is used again when it returns.
  plug([&] { cam.service->plugIn(usb); });
  EXPECT_TRUE(first().done()) << "plugged back in, it is the desk camera again";
  EXPECT_EQ(first().cameraMenu().get_label(), "USB Document Camera");
}

TEST_F(PaperGuideTest, ReturnAnywhereStartsAndTheKeyboardGoesBackToThePage) {
  // Focus starts on the Allow button, so Return would otherwise press that button.
  guide().step(1).button().grab_focus();
  ASSERT_TRUE(press(guide(), GDK_KEY_Return)) << "before the focused button takes it";
  // Return finishes set-up: the flag is set, saved in settings, and the page is told.
  EXPECT_TRUE(*cam.camera->setUp());
  EXPECT_TRUE(cam.settings.get(setting::paperSetUp));
  EXPECT_GE(cam.changes, 1) << "the page hears of it";
  settle();
  EXPECT_FALSE(layers().showsSetup());
  // Once the guide hides, the keyboard goes back to the web page.
  EXPECT_TRUE(focusWithin(*window, page));
  EXPECT_TRUE(*cam.camera->open);
}

TEST_F(PaperGuideTest, SkipStartAndCloseEndTheGuideTheirOwnWays) {
  // Each case names a guide button through a member-function pointer, with the set-up and open
  // states expected after clicking it.
  struct Case {
    const char* name;
    Gtk::Button& (PaperSetup::*button)();
    bool setUp, open;
  };
  for (const Case& c : {Case{"Skip for now", &PaperSetup::skipButton, true, true},
                        Case{"Start", &PaperSetup::startButton, true, true},
                        Case{"Not now", &PaperSetup::closeButton, false, false}}) {
    // Each round starts from a camera not set up and opened by the page, so the guide shows again.
    cam.camera->setSetUp(false);
    cam.camera->setOpen(true, true);
    cam.settle();
    settle();
    ASSERT_TRUE(layers().showsSetup()) << c.name;
    // Calls the case's button accessor on the guide and clicks the button it returns.
    clickButton((guide().*c.button)());
    cam.settle();
    settle();
    EXPECT_EQ(*cam.camera->setUp(), c.setUp) << c.name;
    EXPECT_EQ(*cam.camera->open, c.open) << c.name;
    EXPECT_FALSE(layers().showsSetup()) << c.name;
    // Closes the camera so the next round's open is a fresh one.
    cam.camera->setOpen(false, false);
  }
}

// Fixture for the card: set up, pinned and opened by the student, so the card shows rather than
// the guide.
class PaperCardTest : public PaperFixture {
 protected:
  // The student opens the camera and keeps the card showing.
  void SetUp() override {
    PaperFixture::SetUp();
    cam.camera->setSetUp(true);
    cam.camera->setPinned(true);
    openCamera(false);
  }
  PaperCard& card() { return *layers().card(); }
  // A photo taken from a short burst of frames and seen by the tutor: the
  // card shows it for a while.
  void sendPhoto() {
    auto id = std::make_shared<std::int64_t>(0);  // the reply may come after this returns
    // Only a result holding a photo stores its id; any other result leaves the id at zero, which
    // the assertion below catches.
    cam.camera->capture(true, false, [id](const PhotoResult& result) {
      if (const auto* photo = std::get_if<PhotoPtr>(&result)) *id = (*photo)->id;
    });
    // Four frames 0.1 s apart on the fake clock make the burst the photo is taken from.
    for (int i = 0; i < 4; ++i) {
      cam.loop.advance(Seconds(0.1));
      cam.service->deliver(deskFrame({320, 240}, 0.95));  // no glare, so no hint
    }
    cam.settle();
    ASSERT_NE(*id, 0);
    // Marking the photo seen by the tutor makes the card show the sent picture.
    cam.camera->seen(*id);
    settle();
  }
};

TEST_F(PaperCardTest, ThePictureFollowsTheCamera) {
  ASSERT_TRUE(layers().showsCard());
  EXPECT_EQ(card().shownPicture(), paperCard::Picture::live);
  // The upload count before this test's frames, so each step compares against it.
  const auto shown = card().livePicture().framesShown();
  cam.service->deliver(deskFrame({320, 240}, 0.9));
  cam.settle();
  settle();
  EXPECT_EQ(card().livePicture().framesShown(), shown + 1) << "one upload per new picture";
  // Time moves on, but the frame has the same content, so no upload follows.
  cam.loop.advance(Seconds(0.2));
  cam.service->deliver(deskFrame({320, 240}, 0.9));
  cam.settle();
  settle();
  EXPECT_EQ(card().livePicture().framesShown(), shown + 1) << "none for the same picture again";
  // A camera's full picture reaches the card at twice its pixels, no more.
  cam.loop.advance(Seconds(0.2));
  // A full 1920×1080 frame; this is the second upload counted below.
  cam.service->deliver(deskFrame({1920, 1080}));
  cam.settle();
  settle();
  const auto& live = card().livePicture();
  ASSERT_TRUE(live.texture());
  // The texture is at most twice the widget's device-pixel width and at least one less than that;
  // a 150 px widget at scale 1 needs 299 or 300 px.
  EXPECT_LE(live.texture()->get_width(), 2 * live.get_width() * live.get_scale_factor());
  EXPECT_GE(live.texture()->get_width(), 2 * live.get_width() * live.get_scale_factor() - 1);
  EXPECT_FALSE(card().flatPreview().renderer().running()) << "no flattening while live";

  // Once a page is steady the card switches to the flattened picture and its renderer starts.
  cam.steadyPage();
  settle();
  EXPECT_EQ(card().shownPicture(), paperCard::Picture::flat);
  EXPECT_TRUE(card().flatPreview().renderer().running());
  cam.loop.advance(Seconds(0.2));
  // A new frame arrives while the live picture is hidden behind the flat one.
  cam.service->deliver(deskFrame({1920, 1080}, 0.8));
  cam.settle();
  settle();
  EXPECT_EQ(card().livePicture().framesShown(), shown + 2) << "the hidden picture takes none";

  sendPhoto();
  // The sent photo replaces the flat picture, which stops its renderer once hidden.
  EXPECT_EQ(card().shownPicture(), paperCard::Picture::sent);
  EXPECT_FALSE(card().flatPreview().renderer().running()) << "stopped once out of sight";
}

TEST_F(PaperCardTest, TheStatusLineAndPillSayWhatIsGoingOn) {
  // The bigger size is used because the small card shows no pill.
  card().setSize(PaperSize::card);
  settle();
  EXPECT_EQ(card().statusText(), "Hold your page up to the camera");
  EXPECT_TRUE(card().showsPill());
  EXPECT_EQ(card().actionPill().title(), "Check my paper");

  cam.steadyPage();
  settle();
  EXPECT_EQ(card().statusText(), "Your tutor can see your page");
  sendPhoto();
  EXPECT_EQ(card().statusText(), "Sent to your tutor");
  // After the sent period runs out on the fake clock, the status goes back to the page being seen.
  cam.advance(DeskCamera::sentDuration.count());
  settle();
  EXPECT_EQ(card().statusText(), "Your tutor can see your page");

  cam.camera->looking.set(true);
  settle();
  EXPECT_EQ(card().actionPill().title(), "Looking…");
  cam.camera->looking.set(false);
  // Asking for access changes both the pill's action and the status line.
  cam.camera->status.set(CameraStatus::asking);
  settle();
  EXPECT_EQ(card().actionPill().title(), "Allow the camera");
  EXPECT_EQ(card().statusText(), "Vellora needs the camera to see your page");

  card().setSize(PaperSize::pip);
  settle();
  EXPECT_FALSE(card().showsPill()) << "the small card has no pill";
}

TEST_F(PaperCardTest, ReturnChecksOnlyWhenTheCameraSees) {
  // A click on the card gives it the keyboard.
  page.grab_focus();
  ASSERT_FALSE(card().has_focus());
  X11Pointer pointer(card());
  if (pointer.available()) {
    // A press 8 px above the card's bottom edge, centred; without an X display the click gesture's
    // pressed signal is emitted directly with one press at (4, 4).
    pointer.moveTo(card(), card().get_width() / 2.0, card().get_height() - 8);
    pointer.press();
    pointer.release();
    settle();
  } else {
    g_signal_emit_by_name(clickGesture(card(), GDK_BUTTON_PRIMARY), "pressed", 1, 4.0, 4.0);
  }
  EXPECT_TRUE(card().has_focus());
  // With the camera seeing, Return on the focused card sends exactly one check event.
  ASSERT_TRUE(press(card(), GDK_KEY_Return));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_NE(sent()[0].find(R"("event":"check")"), std::string::npos) << sent()[0];

  // In asking, denied and paused states Return is left unhandled and nothing more is sent.
  for (auto status : {CameraStatus::asking, CameraStatus::denied, CameraStatus::paused}) {
    cam.camera->status.set(status);
    EXPECT_FALSE(press(card(), GDK_KEY_Return)) << static_cast<int>(status);
  }
  EXPECT_EQ(sent().size(), 1u);
}

TEST_F(PaperCardTest, HoverButtonsTakeNoClicksUntilHovered) {
  // The hover buttons share a parent; its opacity and targetability hide and disable them
  // together.
  auto& buttons = *card().checkButton().get_parent();
  // Not targetable, the invisible buttons let clicks fall through to the card.
  EXPECT_FALSE(buttons.get_can_target());
  EXPECT_DOUBLE_EQ(buttons.get_opacity(), 0);
  card().setHovering(true);
  settle();
  EXPECT_TRUE(buttons.get_can_target());
  EXPECT_DOUBLE_EQ(buttons.get_opacity(), 1);
  EXPECT_EQ(card().hideButton().get_tooltip_text(), "Hide the camera");
  EXPECT_EQ(card().sizeButton().get_tooltip_text(), "Make it bigger");
  card().setHovering(false);
  settle();
  EXPECT_FALSE(buttons.get_can_target());
}

TEST_F(PaperCardTest, TheSizeIsSwitchedByButtonOrDoubleClickAndKept) {
  // The size button grows the card to 280 px, saves "card" and flips its tooltip.
  clickButton(card().sizeButton());
  settle();
  EXPECT_EQ(card().size(), PaperSize::card);
  EXPECT_EQ(f.settings.get(setting::paperSize), "card");
  EXPECT_EQ(outerWidth(card()), 280);
  EXPECT_EQ(card().sizeButton().get_tooltip_text(), "Make it small");

  // A double click on the picture switches back to the small 156 px card and saves "pip".
  doubleClick(card().picture());
  settle();
  EXPECT_EQ(card().size(), PaperSize::pip);
  EXPECT_EQ(f.settings.get(setting::paperSize), "pip");
  EXPECT_EQ(outerWidth(card()), 156);
}

TEST_F(PaperCardTest, HidingAfterAPhotoAlsoDropsTheSentPicture) {
  sendPhoto();
  ASSERT_EQ(card().shownPicture(), paperCard::Picture::sent);
  // Hiding unpins the camera and drops the sent photo, so the card has nothing left to show.
  clickButton(card().hideButton());
  settle();
  EXPECT_FALSE(*cam.camera->pinned());
  EXPECT_EQ(*cam.camera->sent, nullptr);
  EXPECT_FALSE(layers().showsCard())
      << cam.camera->hint->value_or("-") << " / " << cam.camera->failure->value_or("-") << " / "
      << static_cast<int>(*cam.camera->status);
}

TEST_F(PaperCardTest, TheMenuChoosesTheCameraAndTurnsThePicture) {
  // A second camera gives the menu's camera section two devices to choose from.
  cam.service->plugIn({"/dev/video4", "USB Document Camera", false, 1920, 1080});
  card().showMenu(10, 10);
  settle();
  const auto items = menuLabels(card().menu().popover().get_menu_model());
  // menuLabels goes depth-first, listing a labelled item before the items of its section or
  // submenu, so "Camera" comes before Automatic and the two devices.
  EXPECT_EQ(items, (std::vector<std::string>{"Integrated Webcam", "Make Bigger", "Camera",
                                             "Automatic", "Integrated Webcam",
                                             "USB Document Camera", "Turn Picture Upside Down"}))
      << "no Desk View set-up here, so nothing to adjust";

  // Counts the session's start calls so the restart for the chosen camera shows as one more.
  const auto starts = std::count(cam.service->session.begin(), cam.service->session.end(), "start");
  activate(card(), "paper.camera", Glib::Variant<Glib::ustring>::create("/dev/video4"));
  cam.settle();
  EXPECT_EQ(*cam.camera->chosen, "/dev/video4");
  EXPECT_EQ(std::count(cam.service->session.begin(), cam.service->session.end(), "start"),
            starts + 1)
      << "started again with the chosen camera";

  // The upside-down toggle flips the camera's flag and saves it.
  activate(card(), "paper.upside-down");
  EXPECT_TRUE(*cam.camera->upsideDown());
  EXPECT_TRUE(cam.settings.get(setting::paperUpsideDown));
  // Closes the menu opened by showMenu.
  card().menu().popover().popdown();
}

TEST_F(PaperCardTest, APausedCardSaysWhatToDoAndOffersTheGuide) {
  cam.camera->setOpen(false, false);
  // Reopened by the page with nothing chosen, the camera comes up paused on the card.
  cam.camera->setOpen(true, true);  // the page opens it; nothing is chosen
  cam.settle();
  settle();
  ASSERT_TRUE(layers().showsCard());
  EXPECT_EQ(card().statusText(), "Choose the camera that looks at your desk");
  ASSERT_TRUE(card().showsPill()) << "also on the small card";
  EXPECT_EQ(card().actionPill().title(), "Choose Camera…");
  // The pill takes the student to the guide to choose a camera.
  clickButton(card().actionPill());
  settle();
  EXPECT_TRUE(layers().showsSetup());

  cam.camera->choose("/dev/video9");  // chosen, but not plugged in
  cam.camera->setSetUp(true);
  cam.settle();
  settle();
  // A chosen device that is not plugged in gets its own status line.
  EXPECT_EQ(card().statusText(), "Your desk camera isn’t connected");
}

// The flat and sent pictures fill their frame: a page photo a little off the
// frame's shape loses a sliver instead of showing black bars; one of quite
// another shape is fitted inside.
TEST(SnugPictures, FillWhenTheShapesNearlyAgree) {
  struct Case {
    const char* what;
    int textureWidth, textureHeight;
    bool fills;
  };
  // 462/589 ≈ 0.784 against the frame's 0.794, about 1 % narrower, so it is cropped to fill; a
  // square is far off and is fitted inside with bars.
  const Case cases[] = {
      {"a page photo 1 % off the frame", 462, 589, true},
      {"a square picture", 400, 400, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Window window;
    TextureView view(TextureView::Fit::snug);
    view.set_size_request(200, 252);  // 0.794, a flat frame
    window.set_child(view);
    window.present();
    // A uniform 4-byte-per-pixel fill; only the texture's shape matters here, not its content.
    auto bytes =
        Glib::Bytes::create(std::string(4u * c.textureWidth * c.textureHeight, '\x80').data(),
                            4u * c.textureWidth * c.textureHeight);
    view.setTexture(Glib::wrap(gdk_memory_texture_new(
        c.textureWidth, c.textureHeight, GDK_MEMORY_R8G8B8A8, bytes->gobj(), 4u * c.textureWidth)));
    // Waits until the view is laid out at its requested width before inspecting what it draws.
    ASSERT_TRUE(spinUntil([&] { return view.get_width() == 200; }, std::chrono::seconds(2)));
    bool black = false;
    graphene_rect_t drawn{};
    // Walks the drawn render nodes: any colour node counts as bars, and the texture node's bounds
    // show how the picture was placed.
    forEachDrawnNode(view, [&](GskRenderNode* node) {
      if (gsk_render_node_get_node_type(node) == GSK_COLOR_NODE) black = true;
      if (gsk_render_node_get_node_type(node) == GSK_TEXTURE_NODE)
        gsk_render_node_get_bounds(node, &drawn);
    });
    EXPECT_EQ(black, !c.fills);
    // A filling picture covers the whole 200×252 frame, overflowing on at least one side.
    if (c.fills) {
      EXPECT_LE(drawn.origin.x, 0);
      EXPECT_LE(drawn.origin.y, 0);
      EXPECT_GE(drawn.origin.x + drawn.size.width, 200);
      EXPECT_GE(drawn.origin.y + drawn.size.height, 252);
    }
    // Removes the view from the window before both go out of scope at the end of the round.
    window.unset_child();
  }
}

}  // namespace
}  // namespace vellora::testing
