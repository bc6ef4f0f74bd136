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
    // A port that nothing listens on makes the first load fail; it is kept so a test can later
    // start the service at this very address.
    port = LocalService::freePort();
    startAt("http://127.0.0.1:" + std::to_string(port) + "/app?guest");
    // The failure appears as loadError, and loaded being true shows the error page itself is on
    // screen rather than an empty window.
    ASSERT_TRUE(spinUntil([&] { return model->loadError->has_value(); }));
    EXPECT_TRUE(*model->loaded) << "the error page shows";
  }
  int port = 0;
};

TEST_F(StartedOffline, TryAgainReachesTheWorkspaceOnceTheServiceIsUp) {
  host->reload();  // Try Again, or Ctrl+R, while it is still down
  // A retry made while the port is still closed fails the same way and leaves the window ready for
  // another.
  ASSERT_TRUE(spinUntil([&] { return model->loadError->has_value(); }));
  // Starts the service on the port the window was aimed at; it lives to the end of the test, and
  // its destructor stops the process.
  const LocalService up("", port);
  host->reload();
  EXPECT_TRUE(waitForWorkspace());
  EXPECT_FALSE(model->loadError->has_value());
}

TEST_F(StartedOffline, TheNetworkComingBackTriesOnceByItself) {
  const LocalService up("", port);
  // No reload is called here, so the workspace arriving shows the host retried by itself when the
  // network returned.
  networkBack.emit();
  EXPECT_TRUE(waitForWorkspace());
  EXPECT_FALSE(model->loadError->has_value());
}

TEST_F(WebHostEndToEnd, AFailedNavigationStopsCoveringThePageOnceAPageLoads) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  // A fresh free port gives an address that refuses connections, apart from the running service.
  const std::string down = "http://127.0.0.1:" + std::to_string(LocalService::freePort()) + "/app";
  // dump() quotes and escapes the address, so it forms a valid JavaScript string literal.
  run("location.assign(" + nlohmann::json(down).dump() + ")");
  ASSERT_TRUE(spinUntil([&] { return model->loadError->has_value(); }));
  // A page that then loads must clear the error left by the failed navigation.
  ASSERT_TRUE(navigateByScript(service->url("/settings")));
  EXPECT_FALSE(model->loadError->has_value());
}

// The window's own shortcut for `keys` ("<Control>w"), as a key press would run it.
void pressShortcut(Gtk::Window& window, const char* keys) {
  // The list and each item fetched from it are new references, hence the unrefs below; the found
  // flag stops both loops at the first success.
  GListModel* controllers = gtk_widget_observe_controllers(GTK_WIDGET(window.gobj()));
  bool found = false;
  for (guint i = 0; i < g_list_model_get_n_items(controllers) && !found; ++i) {
    auto* controller = g_list_model_get_item(controllers, i);
    if (GTK_IS_SHORTCUT_CONTROLLER(controller)) {
      auto* shortcuts = G_LIST_MODEL(controller);
      for (guint j = 0; j < g_list_model_get_n_items(shortcuts) && !found; ++j) {
        auto* shortcut = GTK_SHORTCUT(g_list_model_get_item(shortcuts, j));
        char* trigger = gtk_shortcut_trigger_to_string(gtk_shortcut_get_trigger(shortcut));
        if (g_strcmp0(trigger, keys) == 0) {
          // Set only when activation succeeds, so a matching shortcut whose action declines lets
          // the search go on.
          found = gtk_shortcut_action_activate(gtk_shortcut_get_action(shortcut),
                                               GTK_SHORTCUT_ACTION_EXCLUSIVE,
                                               GTK_WIDGET(window.gobj()), nullptr) != FALSE;
        }
        g_free(trigger);
        g_object_unref(shortcut);
      }
    }
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  EXPECT_TRUE(found) << "no shortcut " << keys;
}

TEST_F(WebHostEndToEnd, ASignInWindowTheStudentClosedIsGoneAndTheNextOneShows) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  // The handle is kept on window so later script can read its closed flag; the trailing string
  // gives the script a plain result.
  run("window.__popup = window.open('/signin?popup=1', 'signin'); 'opened'");
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 1; }));
  pressShortcut(*host->signInWindows().windows().front(), "<Control>w");
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 0; }));
  EXPECT_TRUE(spinUntil([&] { return run("String(window.__popup.closed)") == "true"; }));
  // An open one is reused; a closed one is not.
  run("document.getElementById('popup-signin').click()");
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 1; }));
  Gtk::Window* popup = host->signInWindows().windows().front();
  EXPECT_TRUE(popup->get_visible());
  auto* view = WEBKIT_WEB_VIEW(popup->get_child()->gobj());
  // Waits for the popup to have an address and finish loading, so the second click meets a fully
  // shown window.
  ASSERT_TRUE(spinUntil([&] {
    const char* uri = webkit_web_view_get_uri(view);
    return uri != nullptr && *uri != '\0' && !webkit_web_view_is_loading(view);
  }));
  run("document.getElementById('popup-signin').click()");
  // After everything settles there is still one window and it is the same object, so the second
  // click reused it.
  settle();
  ASSERT_EQ(host->signInWindows().count(), 1u);
  EXPECT_EQ(host->signInWindows().windows().front(), popup);
}

}  // namespace
}  // namespace vellora::testing
