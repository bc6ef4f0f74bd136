/*
 * Exercises AppModel through ModelFixture, which records web host calls, settings writes,
 * clipboard texts and camera opens, and drives a ManualLoop for timers. Commands reach the host as
 * dispatch calls carrying the event's JSON text, so the helpers below build expected calls in the
 * same form and tests compare whole call lists. Most tests first apply a snapshot to sign in and
 * set the papers, because sending, cycling and closing depend on a workspace. without("focus")
 * drops keyboard focus calls when only the others matter.
 */
#include "model/app_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/animation.h"
#include "model/app_info.h"
#include "model/commands.h"
#include "support/model_fixture.h"

namespace vellora::testing {
namespace {

using Call = FakeWebHost::Call;
using ::testing::ElementsAre;

// Compares the event by its dumped JSON text, so a match needs exactly the same keys, values and
// value types.
Call dispatched(const EventDictionary& event) { return {"dispatch", event.dump()}; }
// activatePaper is the command that selecting or cycling to a paper sends.
Call activate(const std::string& id) { return dispatched({{"cmd", "activatePaper"}, {"id", id}}); }

TEST(AppModelCreation, DefaultsWithEmptySettings) {
  ModelFixture f;
  const auto& m = *f.model;
  EXPECT_EQ(*m.panelTab(), PanelTab::lessons);
  EXPECT_EQ(*m.server(), defaultServer());
  EXPECT_EQ(*m.path, "/");
  EXPECT_TRUE(*m.panelOpen);
  EXPECT_FALSE(m.workspace->has_value());
  EXPECT_FALSE(m.hasWeb());
  EXPECT_EQ(m.paperCamera(), nullptr);
  // Creating the model reads settings but writes none.
  EXPECT_EQ(f.settings.writes(), 0);
}

TEST(AppModelCreation, ReadsPanelTabAndOnlyADeveloperServer) {
  struct Case {
    std::optional<std::string> panelTab;
    bool developer;
    std::optional<std::string> server;
    PanelTab expectedTab;
    std::string expectedServer;
  };
  const std::string production = defaultServer().text();
  // The stored tab must match exactly, so "Courses" falls back to lessons. A stored server is used
  // only when the developer flag is set and the address parses; otherwise the production default
  // applies.
  const Case cases[] = {
      {"courses", false, "http://localhost:3000", PanelTab::courses, production},
      {"Courses", true, "http://localhost:3000", PanelTab::lessons, "http://localhost:3000"},
      {std::nullopt, true, "not a url", PanelTab::lessons, production},
      {"lessons", true, std::nullopt, PanelTab::lessons, production},
  };
  for (const auto& c : cases) {
    ModelFixture f;
    if (c.panelTab) f.settings.setText("panelTab", *c.panelTab);
    f.settings.setFlag("developer", c.developer);
    if (c.server) f.settings.setText("server", *c.server);
    f.create({"vellora"});
    EXPECT_EQ(*f.model->panelTab(), c.expectedTab);
    EXPECT_EQ(f.model->server()->text(), c.expectedServer);
  }
}

TEST(AppModelCreation, CommandLineOptionsReachTheModelAndTheCamera) {
  // The empty entry between the commas is skipped, which leaves two fixtures.
  ModelFixture f({"vellora", "--paper-fixture", "a.png,,b.png", "--url", "http://localhost:3000"});
  EXPECT_EQ(f.model->startOverride()->text(), "http://localhost:3000");
  EXPECT_EQ(*f.model->server(), defaultServer());  // the override never changes the server
  // The fixture files have reached the camera by the time the first desk call returns.
  f.model->desk();
  ASSERT_EQ(f.cameraFixtures.size(), 2u);
  EXPECT_EQ(f.cameraFixtures[1].filePath()->filename(), "b.png");
}

TEST(AppModelSend, HeldCommandsGoOutInOrderAfterTheSnapshotThatReleasesThem) {
  ModelFixture f;
  auto& m = *f.model;
  // Without a workspace, both commands are held in pending. Each one asks the host to open /app,
  // because the path is still "/".
  m.openLesson("l1", false);
  m.openCourse("c1", true);
  // Held, with one navigation to the app since the page is at "/".
  EXPECT_EQ(m.pending->size(), 2u);
  EXPECT_THAT(f.web->without("focus"), ElementsAre(Call{"open", "/app"}, Call{"open", "/app"}));

  std::vector<std::string> order;
  auto sub = m.workspace.observe([&](const auto&) { order.push_back("workspace"); });
  f.web->calls.clear();
  // The snapshot creates the workspace, notifying its observer once. The held commands then go out
  // in the order they were sent, with no focus call between them.
  m.apply(snapshot({{"p1", true}}, "p1"));
  EXPECT_THAT(f.web->calls,
              ElementsAre(dispatched({{"cmd", "open"}, {"id", "l1"}, {"newPaper", false}}),
                          dispatched({{"cmd", "course"}, {"id", "c1"}, {"newPaper", true}})));
  EXPECT_EQ(order, std::vector<std::string>{"workspace"});
  EXPECT_TRUE(m.pending->empty());

  // With a workspace, commands go out at once; each send gives the page the keyboard.
  f.web->calls.clear();
  // Index 0 is p1, the only paper.
  m.selectPaper(0);
  EXPECT_THAT(f.web->calls, ElementsAre(activate("p1"), Call{"focus", ""}));
}

TEST(AppModelSend, NoNavigationWhileAlreadyInTheAppAndNothingIsMergedOrDropped) {
  ModelFixture f;
  auto& m = *f.model;
  // Already inside /app, held commands cause no navigation.
  m.pathChanged("/app/lessons");
  m.send(command::newLesson());
  // Two identical commands are both kept, and both are sent.
  m.send(command::newLesson());
  EXPECT_THAT(f.web->without("focus"), ::testing::IsEmpty());
  m.apply(snapshot({{"p1", true}}, "p1"));
  EXPECT_THAT(f.web->without("focus"),
              ElementsAre(dispatched(command::newLesson()), dispatched(command::newLesson())));
  // A snapshot that changes nothing still flushes.
  m.leftWorkspace();
  m.send(command::addPaper());
  m.apply(snapshot({{"p1", true}}, "p1"));
  EXPECT_EQ(f.web->without("focus").back(), dispatched(command::addPaper()));
}

TEST(AppModelApply, CopiesTheListsAndAnimatesTheChange) {
  ModelFixture f;
  auto& m = *f.model;
  std::optional<Animation> animation;
  auto sub = m.workspace.observe([&](const auto&) { animation = currentAnimation(); });
  auto body = snapshotJson({{"p1", true}}, "p1");
  body["lessons"] = {{{"id", "l1"}, {"title", "T"}, {"topic", "t"}, {"updatedAt", 1}}};
  // apply runs under spring(0.22), which the workspace observer sees. Lessons, courses, account
  // and usage are copied straight from the decoded body.
  m.apply(WorkspaceState::decode(body).value());
  EXPECT_EQ(animation, Animation::spring(0.22));
  EXPECT_EQ(m.lessons->size(), 1u);
  EXPECT_TRUE(m.courses->empty());
  EXPECT_EQ(m.account->value().name, "Ada");
  EXPECT_FALSE(m.usage->has_value());
}

TEST(AppModelApply, FoldsThePanelForALessonAndUnfoldsItAfterwards) {
  ModelFixture f;
  auto& m = *f.model;
  // Two papers, both flagged true, with p1 in front. The observer is attached afterwards, so only
  // later changes count.
  m.apply(snapshot({{"p1", true}, {"p2", true}}, "p1"));
  std::optional<Animation> foldAnimation;
  auto sub = m.panelOpen.observe([&](const bool&) { foldAnimation = currentAnimation(); });

  m.apply(snapshot({{"p1", false}, {"p2", true}}, "p1"));  // a lesson starts in front
  // p1's flag turns false while it stays in front. This folds the panel with spring(0.32) and
  // marks the fold as made for the lesson.
  EXPECT_FALSE(*m.panelOpen);
  EXPECT_TRUE(*m.panelFoldedForLesson);
  EXPECT_EQ(foldAnimation, Animation::spring(0.32));

  m.apply(snapshot({{"p1", true}, {"p2", true}}, "p1"));  // it ends
  // Because the fold was automatic, the flag turning back reopens the panel and clears the mark.
  EXPECT_TRUE(*m.panelOpen);
  EXPECT_FALSE(*m.panelFoldedForLesson);
}

TEST(AppModelApply, LeavesThePanelAloneWhenTheStudentTookChargeOrThePaperChanged) {
  ModelFixture f;
  auto& m = *f.model;
  m.apply(snapshot({{"p1", true}, {"p2", false}}, "p1"));
  m.apply(snapshot({{"p1", false}, {"p2", false}}, "p1"));
  ASSERT_FALSE(*m.panelOpen);
  m.showPanel(PanelTab::courses);  // the student reopens it: no more automatic folding
  m.showPanel(PanelTab::courses);  // and closes it again
  // After the student has toggled the panel, the flag returning to true leaves it closed.
  m.apply(snapshot({{"p1", true}, {"p2", false}}, "p1"));
  EXPECT_FALSE(*m.panelOpen);

  // Switching to a paper whose lesson runs does not fold an open panel.
  m.showPanel(PanelTab::lessons);
  // p2 was already false in the previous snapshot, so bringing it to the front is not a flag
  // change.
  m.apply(snapshot({{"p1", true}, {"p2", false}}, "p2"));
  EXPECT_TRUE(*m.panelOpen);
  // Nor does a front paper that matches no id.
  m.apply(snapshot({{"p1", true}}, "gone"));
  // A front id that matches no paper gives no flag to watch, so false here folds nothing.
  m.apply(snapshot({{"p1", false}}, "gone"));
  EXPECT_TRUE(*m.panelOpen);
}

TEST(AppModelPanels, ShowPanelTogglesAndStoresEveryAssignment) {
  ModelFixture f;
  auto& m = *f.model;
  // The panel starts open on lessons, so this call closes it and stores nothing.
  m.showPanel(PanelTab::lessons);  // open on lessons: closes
  EXPECT_FALSE(*m.panelOpen);
  EXPECT_EQ(f.settings.writes(), 0);
  m.showPanel(PanelTab::lessons);  // reopens, assigning the same tab: stored anyway
  EXPECT_TRUE(*m.panelOpen);
  EXPECT_EQ(f.settings.writes(), 1);
  // With the panel open, a different tab switches over and is stored under its name.
  m.showPanel(PanelTab::courses);
  EXPECT_EQ(*m.panelTab(), PanelTab::courses);
  EXPECT_EQ(f.settings.text("panelTab"), "courses");
}

TEST(AppModelPanels, FocusSearchOpensLessonsAndBumpsTheRequest) {
  ModelFixture f;
  auto& m = *f.model;
  m.showPanel(PanelTab::courses);
  m.showPanel(PanelTab::courses);
  // Each call bumps searchRequest by one, from 0 to 2, and forces the panel open on lessons,
  // storing that tab.
  m.focusSearch();
  m.focusSearch();
  EXPECT_TRUE(*m.panelOpen);
  EXPECT_EQ(*m.panelTab(), PanelTab::lessons);
  EXPECT_EQ(*m.searchRequest, 2);
  EXPECT_EQ(f.settings.text("panelTab"), "lessons");
}

TEST(AppModelToast, ANewerToastRestartsTheTime) {
  ModelFixture f;
  auto& m = *f.model;
  m.showToast("one");
  // The second toast appears at 2 s. At 4.1 s the first toast's time has passed but "two" remains;
  // at 4.2 s, 2.2 s after "two" appeared, it is gone.
  f.loop.advance(Seconds(2.0));
  m.showToast("two");
  f.loop.advance(Seconds(2.1));  // past the first toast's end
  EXPECT_EQ(*m.toast, "two");
  f.loop.advance(Seconds(0.1));
  EXPECT_FALSE(m.toast->has_value());
}

TEST(AppModelToast, TheHideTaskDoesNothingOnceTheModelIsGone) {
  ModelFixture f;
  f.model->showToast("bye");
  f.model.reset();
  // The pending hide timer fires after the model is destroyed and must not touch it.
  f.loop.advance(Seconds(3));
}

TEST(AppModelToast, InviteCopiesTheProductionOriginWhateverTheServer) {
  ModelFixture f;
  // Even with a developer server set, the invite carries the production origin.
  f.model->setServer(Url::parse("http://localhost:3000").value());
  f.model->inviteFriend();
  EXPECT_EQ(f.clipboard.texts, std::vector<std::string>{defaultServer().text()});
  EXPECT_EQ(*f.model->toast, "Invite link copied");
}

TEST(AppModelPapers, CyclingWrapsAroundBothEnds) {
  struct Case {
    std::string active;
    int step;
    std::string target;
  };
  for (const auto& c :
       {Case{"a", -1, "c"}, Case{"c", +1, "a"}, Case{"b", +1, "c"}, Case{"a", +4, "b"}}) {
    ModelFixture f;
    f.model->apply(snapshot({{"a", true}, {"b", true}, {"c", true}}, c.active));
    f.model->cyclePaper(c.step);
    EXPECT_THAT(f.web->without("focus"), ElementsAre(activate(c.target))) << c.active << c.step;
  }
  ModelFixture one;
  // With one paper, any step lands back on it, and it is still activated.
  one.model->apply(snapshot({{"a", true}}, "a"));
  one.model->cyclePaper(1);
  EXPECT_THAT(one.web->without("focus"), ElementsAre(activate("a")));
}

TEST(AppModelPapers, NothingIsSentWithoutATarget) {
  ModelFixture f;
  auto& m = *f.model;
  m.cyclePaper(1);
  m.selectPaper(0);
  // A front id missing from the list leaves cycling no start, and indexes 5 and -1 are out of
  // range. So nothing at all is sent, not even focus.
  m.apply(snapshot({{"a", true}, {"b", true}, {"c", true}}, "nobody"));
  m.cyclePaper(1);
  m.selectPaper(5);
  m.selectPaper(-1);
  EXPECT_TRUE(f.calls().empty());
}

TEST(AppModelPapers, ClosingTheFrontPaper) {
  ModelFixture f;
  auto& m = *f.model;
  // Without a workspace there is nothing to close, and false tells the caller so.
  EXPECT_FALSE(m.closeFrontPaper());
  m.apply(snapshot({{"a", true}}, "a"));
  EXPECT_FALSE(m.closeFrontPaper());  // a single blank paper: close the window instead
  EXPECT_TRUE(f.calls().empty());
  // A single paper flagged false can be closed.
  m.apply(snapshot({{"a", false}}, "a"));
  EXPECT_TRUE(m.closeFrontPaper());
  // With two papers, the front one, b, is closed even though its flag is true.
  m.apply(snapshot({{"a", true}, {"b", true}}, "b"));
  EXPECT_TRUE(m.closeFrontPaper());
  EXPECT_THAT(f.web->without("focus"),
              ElementsAre(dispatched({{"cmd", "closePaper"}, {"id", "a"}}),
                          dispatched({{"cmd", "closePaper"}, {"id", "b"}})));
}

TEST(AppModelNavigation, PathChanges) {
  ModelFixture f;
  auto& m = *f.model;
  m.pathChanged("/");  // nobody signed in: stays
  EXPECT_TRUE(f.calls().empty());
  m.apply(snapshot({{"a", true}}, "a"));
  // Once signed in, "/" is redirected to /app.
  m.pathChanged("/");
  EXPECT_THAT(f.web->calls, ElementsAre(Call{"open", "/app"}));
  // A sign-in path clears the account, the workspace and the lists, while the path itself is
  // recorded.
  m.pathChanged("/signin/email");
  EXPECT_FALSE(m.account->has_value());
  EXPECT_FALSE(m.workspace->has_value());
  EXPECT_TRUE(m.lessons->empty());
  EXPECT_EQ(*m.path, "/signin/email");
}

TEST(AppModelNavigation, ShowsChrome) {
  ModelFixture f;
  auto& m = *f.model;
  std::vector<bool> seen;
  // chromeShown is an observable field that mirrors showsChrome.
  auto watch = m.chromeShown().observe([&](const bool& shown) { seen.push_back(shown); });
  m.pathChanged("/settings");
  EXPECT_FALSE(m.showsChrome());  // signed out
  m.apply(snapshot({{"a", true}}, "a"));
  EXPECT_TRUE(m.showsChrome());
  // b, flagged false, comes to the front; then the workspace is left while the account stays.
  m.apply(snapshot({{"a", true}, {"b", false}}, "b"));
  m.leftWorkspace();
  EXPECT_TRUE(m.showsChrome());  // signed in, on a settings page
  m.pathChanged("/app");
  // Moving into /app hides the chrome, even when signed in.
  EXPECT_FALSE(m.showsChrome());
  // The field tells each change once, and only changes.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(*m.chromeShown(), m.showsChrome());
}

TEST(AppModelNavigation, UseServerStoresAndLoadsTheAppAddress) {
  ModelFixture f;
  auto& m = *f.model;
  m.apply(snapshot({{"a", true}}, "a"));
  m.loaded.set(true);
  // useServer stores the address and resets loaded and the workspace. It then asks the host to
  // load appURL for that address.
  m.useServer(Url::parse("http://127.0.0.1:3000").value());
  EXPECT_EQ(f.settings.text("server"), "http://127.0.0.1:3000");
  EXPECT_FALSE(*m.loaded);
  EXPECT_FALSE(m.workspace->has_value());
  EXPECT_EQ(f.web->calls.back(), (Call{"load", "http://127.0.0.1:3000/app?guest"}));
}

TEST(AppModelNavigation, AppUrl) {
  EXPECT_EQ(AppModel::appURL(Url::parse("http://localhost:3000").value()).text(),
            "http://localhost:3000/app?guest");
  // Only the production default gets no guest query.
  EXPECT_EQ(AppModel::appURL(defaultServer()).text(), defaultServer().text() + "/app");
  // The host's case is kept in the text, and a trailing slash is not doubled.
  EXPECT_EQ(AppModel::appURL(Url::parse("https://LOCALHOST/base/").value()).text(),
            "https://LOCALHOST/base/app?guest");
  // An address without a host still gets the path component appended, with no query.
  EXPECT_EQ(AppModel::appURL(Url::parse("about:blank").value()).text(), "about:blank/app");
}

TEST(AppModelCamera, LeavingTheWorkspaceClosesAnExistingCameraOnly) {
  ModelFixture f;
  auto& m = *f.model;
  // Without a camera, leaving the workspace creates none.
  m.leftWorkspace();
  EXPECT_EQ(m.paperCamera(), nullptr);
  m.desk();
  m.leftWorkspace();
  // Only the one camera made by desk records a call, with both flags false.
  EXPECT_THAT(f.camera->opens, ElementsAre(std::make_pair(false, false)));
}

TEST(AppModelCamera, CameraCallbacksReachTheModelWhileItLives) {
  ModelFixture f;
  int changes = 0, pages = 0;
  auto a = f.model->paperChanged.connect([&] { ++changes; });
  auto b = f.model->pageChanged.connect([&] { ++pages; });
  f.model->desk();
  // A second desk call returns the same camera.
  EXPECT_EQ(&f.model->desk(), f.camera);  // created once
  f.camera->onChange();
  f.camera->onPage();
  f.camera->onPage();
  // Each onChange call fires paperChanged once, and each onPage call fires pageChanged once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pages, 2);
  // The callback is copied so that it can still be called after the model is destroyed.
  auto onChange = f.camera->onChange;
  f.model.reset();
  onChange();  // the model is gone: nothing happens
}

}  // namespace
}  // namespace vellora::testing
