#include "bridge/message_router.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/model_fixture.h"

namespace vellora::testing {
namespace {

using nlohmann::json;

struct RecordingPage final : PageServices {
  std::vector<std::string> calls;
  AppModel* model = nullptr;
  void revealPage() override {
    calls.push_back("reveal");
    model->loaded.set(true);
  }
  void setUnderPageColor(const Rgba& c) override {
    calls.push_back(c == MessageRouter::darkUnderPage ? "under dark" : "under light");
  }
  void paper(const json& m) override { calls.push_back("paper " + m.value("action", "")); }
  void checkForUpdates() override { calls.push_back("update"); }
  void auth(const json& m) override { calls.push_back("auth " + m.value("action", "")); }
};

struct RouterFixture : ModelFixture {
  RouterFixture() { page.model = model.get(); }
  RecordingPage page;
  MessageRouter router{*model, page, clipboard};
  LogCapture log;
};

TEST(MessageRouter, AnUnreadableStateIsLoggedAndAFollowingOneIsAppliedAndReveals) {
  RouterFixture f;
  auto broken = snapshotJson({{"p1", true}}, "p1");
  broken.erase("papers");
  f.router.receive(broken);
  EXPECT_THAT(f.log.lines(),
              ::testing::ElementsAre("Vellora: unreadable workspace state: \"papers\" is missing"));
  EXPECT_FALSE(f.model->workspace->has_value());
  EXPECT_TRUE(f.page.calls.empty());

  f.router.receive(snapshotJson({{"p1", true}}, "p1"));
  EXPECT_TRUE(f.model->workspace->has_value());
  f.router.receive(snapshotJson({{"p1", true}}, "p1"));
  EXPECT_EQ(f.page.calls, std::vector<std::string>{"reveal"});  // only while not loaded
}

TEST(MessageRouter, ThemeIsLightOnlyForExactlyLight) {
  struct Case {
    json message;
    ColorScheme scheme;
  };
  const Case cases[] = {
      {{{"type", "theme"}, {"theme", "light"}}, ColorScheme::light},
      {{{"type", "theme"}}, ColorScheme::dark},
      {{{"type", "theme"}, {"theme", "Light"}}, ColorScheme::dark},
      {{{"type", "theme"}, {"theme", 1}}, ColorScheme::dark},
  };
  for (const auto& c : cases) {
    RouterFixture f;
    f.router.receive(c.message);
    EXPECT_EQ(*f.model->scheme, c.scheme) << c.message;
    EXPECT_EQ(f.page.calls.back(), c.scheme == ColorScheme::dark ? "under dark" : "under light");
  }
}

TEST(MessageRouter, CopyAndToast) {
  RouterFixture f;
  f.router.receive(json{{"type", "copy"}});
  EXPECT_TRUE(f.clipboard.texts.empty());
  EXPECT_FALSE(f.model->toast->has_value());
  f.router.receive(json{{"type", "copy"}, {"text", "the transcript"}});
  EXPECT_EQ(f.clipboard.texts, std::vector<std::string>{"the transcript"});
  EXPECT_EQ(*f.model->toast, "Transcript copied");
  f.router.receive(json{{"type", "toast"}, {"text", ""}});
  EXPECT_EQ(*f.model->toast, "");
  f.router.receive(json{{"type", "toast"}, {"text", 5}});
  EXPECT_EQ(*f.model->toast, "");
}

TEST(MessageRouter, RoutesLeavePaperUpdateAndAuth) {
  RouterFixture f;
  f.router.receive(snapshotJson({{"p1", true}}, "p1"));
  f.model->desk();
  f.router.receive(json{{"type", "leave"}});
  EXPECT_FALSE(f.model->workspace->has_value());
  EXPECT_THAT(f.camera->opens, ::testing::ElementsAre(std::make_pair(false, false)));
  f.router.receiveText(R"({"type":"paper","action":"open"})");
  f.router.receiveText(R"({"type":"update"})");
  f.router.receiveText(R"({"type":"auth","action":"start","url":"https://x"})");
  EXPECT_EQ(f.page.calls,
            (std::vector<std::string>{"reveal", "paper open", "update", "auth start"}));
}

TEST(MessageRouter, MalformedMessagesAreIgnoredSilently) {
  RouterFixture f;
  for (const char* text :
       {"", "{", "[]", "\"state\"", "null", "{}", R"({"type":3})", R"({"type":null})",
        R"({"type":"State"})", R"({"type":"unknown"})", R"({"type":["state"]})"}) {
    f.router.receiveText(text);
  }
  EXPECT_TRUE(f.page.calls.empty());
  EXPECT_TRUE(f.log.lines().empty());
  EXPECT_FALSE(f.model->workspace->has_value());
}

}  // namespace
}  // namespace vellora::testing
