/*
 * Tests for the paper card's display rules. These rules turn PaperFacts (camera status, picture
 * source, failure and hint texts, fault, sent and page flags) into the status line and its tone,
 * the action pill, the small card's check button and tooltip, and which picture to show. They also
 * cover the corner where a dragged card lands, the stored names for corners and sizes, and the
 * margins for each corner.
 */
#include "presentation/paper/paper_card_rules.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

using S = CameraStatus;

PaperSource camera(std::string name = "Integrated Webcam") {
  return {PaperSource::Camera{std::move(name)}};
}
PaperSource deskView() { return {PaperSource::DeskView{"Phone Desk View Camera"}}; }
PaperSource fixture() { return {PaperSource::Fixture{}}; }

// Every field other than status and source keeps its default.
PaperFacts facts(S status, PaperSource source = camera()) {
  PaperFacts f;
  f.status = status;
  f.source = std::move(source);
  return f;
}

// The cases run in priority order. A failure text beats a hint, which beats the plain status text.
// A fault replaces the noCamera text, and a chosen device turns the paused text into "not
// connected". The noPage text depends on the source. With a page, sent plus changed reads "Sent",
// while touched or changed alone reads "hasn't seen".
TEST(PaperCardRules, TheStatusLineSaysTheFirstThingThatApplies) {
  using T = paperCard::Tone;
  // Takes the facts by value, applies the change and returns the copy, so each case starts from
  // fresh facts.
  auto with = [](PaperFacts f, auto change) {
    change(f);
    return f;
  };
  struct Case {
    PaperFacts facts;
    const char* text;
    T tone;
  };
  const Case cases[] = {
      {with(facts(S::page),
            [](auto& f) {
              f.failure = "No page";
              f.hint = "Slide it";
            }),
       "No page", T::failure},
      {with(facts(S::off), [](auto& f) { f.hint = "Slide it"; }), "Slide it", T::hint},
      {facts(S::off), "Paper is off", T::plain},
      {facts(S::starting), "Starting the camera…", T::plain},
      {facts(S::asking), "Vellora needs the camera to see your page", T::plain},
      {facts(S::denied), "Vellora can’t use the camera", T::plain},
      {facts(S::noCamera), "No camera found", T::plain},
      {with(facts(S::noCamera), [](auto& f) { f.fault = CameraFault::busy; }),
       "Another application is using the camera.", T::plain},
      {with(facts(S::noCamera), [](auto& f) { f.fault = CameraFault::silent; }),
       "The camera isn’t sending any pictures.", T::plain},
      {with(facts(S::paused), [](auto& f) { f.chosen = "/dev/video0"; }),
       "Your desk camera isn’t connected", T::plain},
      {facts(S::paused), "Choose the camera that looks at your desk", T::plain},
      {facts(S::noPage), "Hold your page up to the camera", T::plain},
      {facts(S::noPage, deskView()), "Put your page under the camera", T::plain},
      {facts(S::noPage, fixture()), "Put your page under the camera", T::plain},
      {with(facts(S::page),
            [](auto& f) {
              f.sent = true;
              f.page.changed = true;
            }),
       "Sent to your tutor", T::plain},
      {facts(S::hand), "Your tutor can see your page", T::plain},
      {with(facts(S::page), [](auto& f) { f.page.touched = true; }),
       "Your tutor hasn’t seen this yet", T::plain},
      {with(facts(S::page), [](auto& f) { f.page.changed = true; }),
       "Your tutor hasn’t seen this yet", T::plain},
  };
  for (const auto& c : cases) {
    const auto line = paperCard::statusLine(c.facts);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.tone, c.tone) << c.text;
  }
}

// A fault offers a retry. denied while looking offers settings, and plain looking shows a
// "Looking…" pill. noPage and hand both offer a check. starting and noCamera without a fault give
// no pill at all.
TEST(PaperCardRules, ThePillOffersWhatTheStudentCanDoNext) {
  using A = paperCard::PillAction;
  struct Case {
    PaperFacts facts;
    std::optional<A> action;
    const char* title;
  };
  PaperFacts looking = facts(S::page);
  looking.looking = true;
  PaperFacts deniedLooking = facts(S::denied);
  deniedLooking.looking = true;
  PaperFacts faulted = facts(S::noCamera);
  faulted.fault = CameraFault::stopped;
  const Case cases[] = {
      {faulted, A::retry, "Try Again"},
      {deniedLooking, A::openSettings, "Open Camera Settings"},
      {facts(S::asking), A::allow, "Allow the camera"},
      {looking, A::looking, "Looking…"},
      {facts(S::noPage), A::check, "Check my paper"},
      {facts(S::hand), A::check, "Check my paper"},
      {facts(S::starting), std::nullopt, ""},
      {facts(S::paused), A::chooseCamera, "Choose Camera…"},
      {facts(S::noCamera), std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto pill = paperCard::pill(c.facts);
    ASSERT_EQ(pill.has_value(), c.action.has_value()) << c.title;
    if (pill) {
      EXPECT_EQ(pill->action, *c.action);
      EXPECT_EQ(pill->title, c.title);
    }
  }
  EXPECT_EQ(paperCard::pillHelp(A::check), "Return on the card");
  EXPECT_EQ(paperCard::checkButtonHelp(), "Check my paper (Return)");
}

TEST(PaperCardRules, TheSmallCardHidesItsCheckWhileLookingAndSaysItsStatusInTheTooltip) {
  PaperFacts looking = facts(S::page);
  looking.looking = true;
  // The check button appears only on the pip size, only with a page, and never while looking.
  EXPECT_TRUE(paperCard::showsCheckButton(PaperSize::pip, facts(S::page)));
  EXPECT_FALSE(paperCard::showsCheckButton(PaperSize::pip, looking));
  EXPECT_FALSE(paperCard::showsCheckButton(PaperSize::card, facts(S::page)));
  EXPECT_FALSE(paperCard::showsCheckButton(PaperSize::pip, facts(S::starting)));

  EXPECT_EQ(paperCard::tooltip(PaperSize::pip, facts(S::denied)), "Vellora can’t use the camera");
  // On the card size the tooltip is the camera's name. On pip it is the status text.
  EXPECT_EQ(paperCard::tooltip(PaperSize::card, facts(S::noPage, camera("USB Camera"))),
            "USB Camera");
}

// Precedence runs from the sent photo, to the paused picture, to the flat page, to the live
// picture. flat() is true whenever a paused or flattened picture is shown.
TEST(PaperCardRules, ThePictureShowsTheSentPhotoThenThePausedPageThenTheFlatPage) {
  using P = paperCard::Picture;
  PaperFacts f = facts(S::paused);
  EXPECT_EQ(paperCard::picture(f), P::live);
  EXPECT_FALSE(paperCard::flat(f));
  f.pausedPicture = true;
  EXPECT_EQ(paperCard::picture(f), P::paused);
  EXPECT_TRUE(paperCard::flat(f));
  f.sent = true;
  EXPECT_EQ(paperCard::picture(f), P::sent);

  PaperFacts steady = facts(S::page);
  steady.flatReady = true;
  EXPECT_EQ(paperCard::picture(steady), P::flat);
  EXPECT_TRUE(paperCard::flat(steady));
}

TEST(PaperCardRules, ADragEndsInTheCornerOfItsPredictedEnd) {
  using C = PaperCorner;
  struct Case {
    double x, y;
    C corner;
  };
  // A 1000 × 600 page card; the middle lines go trailing and bottom.
  for (const auto& c : {Case{10, 10, C::topLeading}, Case{499.9, 299.9, C::topLeading},
                        Case{500, 10, C::topTrailing}, Case{10, 300, C::bottomLeading},
                        Case{500, 300, C::bottomTrailing}, Case{-400, 2000, C::bottomLeading},
                        Case{5000, -50, C::topTrailing}}) {
    EXPECT_EQ(cornerAt(c.x, c.y, 1000, 600), c.corner) << c.x << "," << c.y;
  }
}

TEST(PaperCardRules, CornersAndSizesAreStoredByName) {
  for (auto corner : {PaperCorner::topLeading, PaperCorner::topTrailing, PaperCorner::bottomLeading,
                      PaperCorner::bottomTrailing}) {
    EXPECT_EQ(paperCornerNamed(storedName(corner)), corner);
  }
  // An unknown corner name falls back to bottomLeading, and an unknown size name to pip.
  EXPECT_EQ(paperCornerNamed("middle"), PaperCorner::bottomLeading);
  EXPECT_EQ(paperSizeNamed(storedName(PaperSize::card)), PaperSize::card);
  EXPECT_EQ(paperSizeNamed("huge"), PaperSize::pip);

  // The margin values differ by corner, as the two checks show: topTrailing has 64 in its third
  // field and bottomLeading has 76 in its fourth.
  EXPECT_EQ(marginsFor(PaperCorner::topTrailing), (CornerMargins{14, 14, 64, 0}));
  EXPECT_EQ(marginsFor(PaperCorner::bottomLeading), (CornerMargins{14, 14, 0, 76}));
}

TEST(PaperCardRules, AdjustingTheDeskViewIsOfferedOnlyWhereItCanBeSetUp) {
  // The desk view offers adjustment only when the second argument is true. A plain camera never
  // offers it.
  EXPECT_FALSE(paperCard::offersAdjustDeskView(deskView(), false));
  EXPECT_TRUE(paperCard::offersAdjustDeskView(deskView(), true));
  EXPECT_FALSE(paperCard::offersAdjustDeskView(camera(), true));
}

}  // namespace
}  // namespace vellora
