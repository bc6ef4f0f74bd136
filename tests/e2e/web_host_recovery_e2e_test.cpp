// Ordinary mishaps the window recovers from without a restart: the service
// down at start, a navigation that fails later, a sign-in window the student
// closed.

#include "e2e/web_host_fixture.h"

namespace vellora::testing {
namespace {

// The window is started while nothing listens at its address.
class StartedOffline : public WebHostEndToEnd {
 protected:
  void SetUp() override {
    WebHostEndToEnd::SetUp();
    port = LocalService::freePort();
    startAt("http://127.0.0.1:" + std::to_string(port) + "/app?guest");
    ASSERT_TRUE(spinUntil([&] { return model->loadError->has_value(); }));
    EXPECT_TRUE(*model->loaded) << "the error page shows";
  }
  int port = 0;
};

TEST_F(StartedOffline, TryAgainReachesTheWorkspaceOnceTheServiceIsUp) {
  host->reload();  // Try Again, or Ctrl+R, while it is still down
  ASSERT_TRUE(spinUntil([&] { return model->loadError->has_value(); }));
  const LocalService up("", port);
  host->reload();
  EXPECT_TRUE(waitForWorkspace());
  EXPECT_FALSE(model->loadError->has_value());
}

TEST_F(StartedOffline, TheNetworkComingBackTriesOnceByItself) {
  const LocalService up("", port);
  networkBack.emit();
  EXPECT_TRUE(waitForWorkspace());
  EXPECT_FALSE(model->loadError->has_value());
}

TEST_F(WebHostEndToEnd, AFailedNavigationStopsCoveringThePageOnceAPageLoads) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  const std::string down = "http://127.0.0.1:" + std::to_string(LocalService::freePort()) + "/app";
  run("location.assign(" + nlohmann::json(down).dump() + ")");
  ASSERT_TRUE(spinUntil([&] { return model->loadError->has_value(); }));
  ASSERT_TRUE(navigateByScript(service->url("/settings")));
  EXPECT_FALSE(model->loadError->has_value());
}

TEST_F(WebHostEndToEnd, ASignInWindowTheStudentClosedIsGoneAndTheNextOneShows) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  run("window.__popup = window.open('/signin?popup=1', 'signin'); 'opened'");
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 1; }));
  host->signInWindows().windows().front()->close();  // as its close button does
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 0; }));
  EXPECT_TRUE(spinUntil([&] { return run("String(window.__popup.closed)") == "true"; }));
  // An open one is reused; a closed one is not.
  run("document.getElementById('popup-signin').click()");
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 1; }));
  Gtk::Window* popup = host->signInWindows().windows().front();
  EXPECT_TRUE(popup->get_visible());
  auto* view = WEBKIT_WEB_VIEW(popup->get_child()->gobj());
  ASSERT_TRUE(spinUntil([&] {
    const char* uri = webkit_web_view_get_uri(view);
    return uri != nullptr && *uri != '\0' && !webkit_web_view_is_loading(view);
  }));
  run("document.getElementById('popup-signin').click()");
  settle();
  ASSERT_EQ(host->signInWindows().count(), 1u);
  EXPECT_EQ(host->signInWindows().windows().front(), popup);
}

}  // namespace
}  // namespace vellora::testing
