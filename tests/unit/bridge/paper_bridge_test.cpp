// The page's "paper" messages and the events that answer them.

#include "bridge/paper_bridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bridge/desk_paper_camera.h"
#include "support/desk_camera_fixture.h"
#include "support/model_fixture.h"

namespace vellora::testing {
namespace {

using nlohmann::json;

json dispatched(const FakeWebHost::Call& call) {
  EXPECT_EQ(call.kind, "dispatch");
  return json::parse(call.detail);
}

void post(ModelFixture& f, const json& message) { handlePaperMessage(*f.model, message); }

TEST(PaperBridge, OpenCreatesTheCameraAndCloseNeverDoes) {
  ModelFixture f;
  post(f, {{"type", "paper"}, {"action", "close"}});
  post(f, {{"type", "paper"}, {"action", "pin"}});
  post(f, {{"type", "paper"}, {"action", "seen"}, {"photo", 3}});
  EXPECT_EQ(f.model->paperCamera(), nullptr);

  post(f, {{"type", "paper"}, {"action", "open"}, {"auto", true}});
  post(f, {{"type", "paper"}, {"action", "open"}});
  post(f, {{"type", "paper"}, {"action", "open"}, {"auto", "yes"}});
  post(f, {{"type", "paper"}, {"action", "close"}});
  EXPECT_THAT(f.camera->opens,
              ::testing::ElementsAre(std::pair(true, true), std::pair(true, false),
                                     std::pair(true, false), std::pair(false, false)));
}

TEST(PaperBridge, SeenAndPinReachAnExistingCamera) {
  ModelFixture f;
  f.model->desk();
  post(f, {{"action", "seen"}, {"photo", 4}});
  post(f, {{"action", "seen"}, {"photo", "4"}});
  post(f, {{"action", "seen"}, {"photo", 4.5}});
  post(f, {{"action", "pin"}});
  post(f, {{"action", "pin"}, {"on", false}});
  post(f, {{"action", "pin"}, {"on", 0}});
  post(f, {{"action", 7}});
  post(f, {{"action", "dance"}});
  post(f, json::array());
  EXPECT_THAT(f.camera->seenPhotos, ::testing::ElementsAre(4));
  EXPECT_THAT(f.camera->pins, ::testing::ElementsAre(true, false, true));
}

TEST(PaperBridge, PhotoRepliesCarryTheirRequestIdInTheOrderPhotosComplete) {
  ModelFixture f;
  post(f, {{"action", "capture"}, {"id", "a"}, {"fresh", true}});
  post(f, {{"action", "capture"}, {"quiet", true}});
  post(f, {{"action", "capture"}, {"id", 5}, {"fresh", "yes"}});
  ASSERT_EQ(f.camera->captures.size(), 3u);
  EXPECT_TRUE(f.camera->captures[0].fresh);
  EXPECT_TRUE(f.camera->captures[1].quiet);
  EXPECT_FALSE(f.camera->captures[2].fresh);

  f.calls().clear();
  f.camera->captures[1].done(json{{"id", 12}, {"image", "AAAA"}, {"age", 0}});
  f.camera->captures[0].done(Error{"Paper is off."});
  f.camera->captures[2].done(Error{"No camera found."});
  ASSERT_EQ(f.web->calls.size(), 3u);
  EXPECT_EQ(dispatched(f.web->calls[0]), (json{{"cmd", "paper"},
                                               {"event", "capture"},
                                               {"id", ""},
                                               {"photo", 12},
                                               {"image", "AAAA"},
                                               {"age", 0}}));
  EXPECT_EQ(
      dispatched(f.web->calls[1]),
      (json{{"cmd", "paper"}, {"event", "error"}, {"id", "a"}, {"message", "Paper is off."}}));
  EXPECT_EQ(dispatched(f.web->calls[2])["id"], "");

  // A reply after the model is gone goes nowhere.
  post(f, {{"action", "capture"}, {"id", "late"}});
  auto done = f.camera->captures.back().done;
  f.model.reset();
  done(Error{"Paper is off."});
}

TEST(PaperBridge, CameraNewsGoesStraightToThePageWithoutAWorkspace) {
  ModelFixture f;
  f.model->desk();
  f.camera->state = {true, true, false, true, false, "deskView", "Desk View \u00b7 Phone"};
  f.camera->flags = PageState{true, true}.json();
  f.camera->onChange();
  f.camera->onPage();
  ASSERT_FALSE(f.model->workspace->has_value());
  ASSERT_EQ(f.web->calls.size(), 2u);
  EXPECT_EQ(dispatched(f.web->calls[0]), (json{{"cmd", "paper"},
                                               {"event", "state"},
                                               {"open", true},
                                               {"source", "deskView"},
                                               {"label", "Desk View \u00b7 Phone"},
                                               {"paused", false},
                                               {"auto", true},
                                               {"setUp", true},
                                               {"pinned", false}}));
  auto page = PageState{true, true}.json();
  page["cmd"] = "paper";
  page["event"] = "page";
  EXPECT_EQ(dispatched(f.web->calls[1]), page);
}

// The real camera behind the bridge: its words as the page reads them.
TEST(DeskPaperCamera, ReportsInThePagesWords) {
  std::vector<Result<json>> replies;  // outlives the fixture, whose work may still reply
  DeskCameraFixture d;
  DeskPaperCamera paper(d.camera, d.loop);
  EXPECT_EQ(paper.report(), PaperReport{});

  d.service->list = {{"phone", "Phone", true, 0, 0}};
  paper.setOpen(true, true);
  paper.setPinned(true);
  EXPECT_EQ(paper.report(),
            (PaperReport{true, true, false, false, true, "deskView", "Desk View \u00b7 Phone"}));
  EXPECT_EQ(paper.pageFlags(), PageState{}.json());

  paper.setOpen(false, false);
  paper.capture(false, false, [&](Result<json> r) { replies.push_back(std::move(r)); });
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].error(), "Paper is off.");

  d.service->list = {d.webcam};
  paper.setOpen(true, false);
  d.finder->set(PageOutline{deskSheet(), 0.9f});
  d.camera->apply(DeskCameraFixture::look(deskSheet()));
  d.service->deliver(deskFrame());
  paper.capture(true, false, [&](Result<json> r) { replies.push_back(std::move(r)); });
  d.advance(0.4);
  d.service->deliver(deskFrame());
  d.settle();
  ASSERT_EQ(replies.size(), 2u);
  ASSERT_TRUE(replies[1]);
  EXPECT_EQ((*replies[1])["id"], 1);
  EXPECT_EQ((*replies[1])["mediaType"], "image/jpeg");
  EXPECT_EQ((*replies[1])["page"], true);
}

}  // namespace
}  // namespace vellora::testing
