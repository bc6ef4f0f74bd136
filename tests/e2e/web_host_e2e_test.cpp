// The web host driven end to end: the real engine under Xvfb against the
// local service, with fakes only for the desktop and the clipboard.

#include <gtest/gtest.h>
#include <gtkmm/init.h>
#include <gtkmm/window.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/memory_settings.h"
#include "model/app_info.h"
#include "model/commands.h"
#include "platform/glib_loop.h"
#include "support/fakes.h"
#include "support/local_service.h"
#include "support/spin.h"
#include "web/webkit_host.h"

namespace vellora::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RecordingDesktop final : Desktop {
  std::vector<std::string> opened;
  void open(const Url& url) override { opened.push_back(url.text()); }
};

class WebHostEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Recent files and website data go to a scratch home, not the user's.
    static const auto scratch =
        fs::temp_directory_path() / ("vellora-e2e-home-" + std::to_string(::getpid()));
    g_setenv("XDG_DATA_HOME", (scratch / "data").c_str(), TRUE);
    g_set_application_name("Vellora");
    gtk_init();
    Gtk::init_gtkmm_internals();
    service = std::make_unique<LocalService>("127.0.0.2");
  }
  static void TearDownTestSuite() { service.reset(); }

  void SetUp() override {
    downloads = fs::temp_directory_path() /
                ("vellora-e2e-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(downloads);
    fs::create_directories(downloads);
  }

  void TearDown() override {
    window.reset();
    model.reset();
    fs::remove_all(downloads);
  }

  // A model whose web host starts at `path` on the local service.
  void start(const std::string& path = "/app?guest") {
    const auto began = Clock::now();
    model = AppModel::create(
        {settings, loop, clipboard,
         [this](AppModel& m) {
           auto h = std::make_unique<WebKitHost>(
               m, WebHostServices{desktop, clipboard, loop, links, [this] { ++updateChecks; },
                                  std::nullopt, std::nullopt, downloads});
           host = h.get();
           return h;
         },
         [this](const std::vector<Url>&) {
           auto c = std::make_shared<testing::FakePaperCamera>();
           camera = c.get();
           return c;
         }},
        std::vector<std::string>{"vellora", "--url", service->url(path)});
    model->web();
    window = std::make_unique<Gtk::Window>();
    window->set_default_size(1200, 800);
    window->set_child(host->container());
    window->present();
    firstSnapshotSeconds = -1;
    snapshotWatch = model->workspace.observe([this, began](const auto& workspace) {
      if (workspace && firstSnapshotSeconds < 0) {
        firstSnapshotSeconds = std::chrono::duration<double>(Clock::now() - began).count();
      }
    });
  }

  bool waitForWorkspace() {
    const bool arrived = spinUntil([this] { return model->workspace->has_value(); });
    if (arrived) std::printf("start-up to first snapshot: %.0f ms\n", firstSnapshotSeconds * 1000);
    return arrived;
  }

  // Evaluates script in the page and returns its value as text.
  std::string run(const std::string& script) {
    struct Reply {
      bool done = false;
      std::string text;
    } reply;
    webkit_web_view_evaluate_javascript(
        host->webView(), script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto& r = *static_cast<Reply*>(data);
          GError* error = nullptr;
          JSCValue* value =
              webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
          if (value != nullptr) {
            char* text = jsc_value_to_string(value);
            r.text = text;
            g_free(text);
            g_object_unref(value);
          } else {
            r.text = std::string("error: ") + error->message;
            g_error_free(error);
          }
          r.done = true;
        },
        &reply);
    EXPECT_TRUE(spinUntil([&] { return reply.done; }));
    return reply.text;
  }

  std::string currentUri() const {
    const char* uri = webkit_web_view_get_uri(host->webView());
    return uri ? uri : "";
  }

  static std::unique_ptr<LocalService> service;
  MemorySettings settings;
  GLibLoop loop;
  FakeClipboard clipboard;
  RecordingDesktop desktop;
  Signal<Url> links;
  int updateChecks = 0;
  testing::FakePaperCamera* camera = nullptr;
  fs::path downloads;
  std::shared_ptr<AppModel> model;
  WebKitHost* host = nullptr;
  std::unique_ptr<Gtk::Window> window;
  Subscription snapshotWatch;
  double firstSnapshotSeconds = -1;
};

std::unique_ptr<LocalService> WebHostEndToEnd::service;

TEST_F(WebHostEndToEnd, TheBootScriptAnnouncesTheShellAndTheFirstSnapshotReachesTheModel) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  const auto desktopInfo = nlohmann::json::parse(run("JSON.stringify(window.__VELLORA_DESKTOP__)"));
  EXPECT_EQ(desktopInfo["version"], 1);
  EXPECT_EQ(desktopInfo["paper"], true);
  EXPECT_EQ(desktopInfo["courses"], true);
  EXPECT_EQ(desktopInfo["app"], AppInfo::current().version);
  EXPECT_EQ(desktopInfo["build"], AppInfo::current().build);
  EXPECT_EQ(desktopInfo["signIn"], "vellora");
  EXPECT_EQ(run("document.documentElement.dataset.desktop"), "");
  EXPECT_TRUE(*model->loaded);
  EXPECT_FALSE(model->lessons->empty());
  EXPECT_TRUE(model->account->has_value());
  EXPECT_EQ(*model->path, "/app");
  // The page's theme reaches the model.
  run("document.documentElement.dataset.theme = 'dark'");
  ASSERT_TRUE(spinUntil([&] { return *model->scheme == ColorScheme::dark; }));
  run("document.documentElement.dataset.theme = 'light'");
  EXPECT_TRUE(spinUntil([&] { return *model->scheme == ColorScheme::light; }));
}

TEST_F(WebHostEndToEnd, CommandsSentBeforeTheFirstSnapshotAreReleasedByIt) {
  start();
  model->send(command::newLesson());
  ASSERT_EQ(model->pending->size(), 1u);
  ASSERT_TRUE(waitForWorkspace());
  const auto before = (*model->workspace)->lessons.size();
  EXPECT_TRUE(spinUntil([&] { return model->lessons->size() == before + 1; }))
      << "the held command did not reach the page";
  EXPECT_TRUE(model->pending->empty());
}

TEST_F(WebHostEndToEnd, ThePaperPanelDrivesTheCameraAndShowsWhatItSends) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  run("document.getElementById('paper-open').click()");
  ASSERT_TRUE(spinUntil([&] { return camera != nullptr && !camera->opens.empty(); }));
  EXPECT_EQ(camera->opens.back(), std::make_pair(true, false));

  camera->state = {true, false, false, false, false, "fixture", "Test pictures"};
  camera->onChange();
  EXPECT_TRUE(spinUntil([&] {
    return run("document.getElementById('paper-state').textContent") == "Test pictures \u00b7 open";
  }));
  camera->flags = {{"found", true}, {"steady", true}};
  camera->onPage();
  EXPECT_TRUE(spinUntil([&] {
    return run("String(document.getElementById('flag-steady').classList.contains('on'))") == "true";
  }));

  // A photo goes in as a data address, and the page acknowledges it.
  run("document.getElementById('paper-capture-fresh').click()");
  ASSERT_TRUE(spinUntil([&] { return camera->captures.size() == 1; }));
  EXPECT_TRUE(camera->captures[0].fresh);
  camera->captures[0].done(nlohmann::json{{"id", 7},
                                          {"image", "/9j/"},
                                          {"mediaType", "image/jpeg"},
                                          {"width", 40},
                                          {"height", 60},
                                          {"page", true},
                                          {"hand", false},
                                          {"cutOff", false},
                                          {"dark", false},
                                          {"glare", false},
                                          {"age", 2500}});
  ASSERT_TRUE(spinUntil([&] { return camera->seenPhotos == std::vector<std::int64_t>{7}; }));
  EXPECT_EQ(run("document.getElementById('paper-photo').src"), "data:image/jpeg;base64,/9j/");
  EXPECT_EQ(run("document.getElementById('paper-photo-info').textContent"),
            "40 \u00d7 60 \u00b7 page true \u00b7 2.5 s old \u00b7 clear");
}

TEST_F(WebHostEndToEnd, LinkClicksToOtherSitesGoToTheBrowserButScriptNavigationsStayInside) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  const auto app = currentUri();
  run("document.getElementById('foreign-link').click()");
  ASSERT_TRUE(spinUntil([&] { return !desktop.opened.empty(); }));
  EXPECT_EQ(desktop.opened.back(), "https://example.org/");
  run("document.getElementById('mail-link').click()");
  ASSERT_TRUE(spinUntil([&] { return desktop.opened.size() == 2; }));
  EXPECT_TRUE(desktop.opened.back().starts_with("mailto:"));
  EXPECT_EQ(currentUri(), app);

  // The foreign page tries to talk to the application; nothing it says counts.
  const std::string foreign = service->foreignUrl("/elsewhere");
  run("document.body.dataset.foreignUrl = '" + foreign +
      "'; document.getElementById('script-nav').click()");
  ASSERT_TRUE(spinUntil([&] { return currentUri() == foreign; }));
  ASSERT_TRUE(spinUntil([&] { return run("document.title") == "posted"; }));
  spinUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_FALSE(model->toast->has_value());
  EXPECT_TRUE(clipboard.texts.empty());
  EXPECT_FALSE(model->workspace->has_value());
  EXPECT_EQ(desktop.opened.size(), 2u);
}

TEST_F(WebHostEndToEnd, WindowOpenMakesSignInWindowsOnlyForSignInPages) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  run("document.getElementById('popup-signin').click()");
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 1; }));
  Gtk::Window& popup = *host->signInWindows().windows().front();
  EXPECT_EQ(popup.get_title(), "Sign in");
  int width = 0, height = 0;
  popup.get_default_size(width, height);
  EXPECT_EQ(width, 480);
  EXPECT_EQ(height, 640);
  EXPECT_EQ(popup.get_transient_for(), window.get());
  run("document.getElementById('popup-foreign').click()");
  ASSERT_TRUE(spinUntil([&] { return !desktop.opened.empty(); }));
  EXPECT_EQ(desktop.opened.back(), "https://example.org/");
  EXPECT_EQ(host->signInWindows().count(), 1u);
  // The page closes its popup, and the window goes with it.
  run("window.open('', 'signin').close()");
  EXPECT_TRUE(spinUntil([&] { return host->signInWindows().count() == 0; }));
}

TEST_F(WebHostEndToEnd, DownloadsLandUnderPlainUniqueNames) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  auto download = [&](const std::string& name) {
    run("(() => { const a = document.createElement('a'); a.download = " +
        nlohmann::json(name).dump() +
        "; a.href = 'data:text/plain,hello'; document.body.append(a); a.click(); a.remove(); })()");
  };
  download("board.png");
  ASSERT_TRUE(
      spinUntil([&] { return fs::exists(downloads / "board.png") && model->toast->has_value(); }));
  download("board.png");
  ASSERT_TRUE(spinUntil([&] { return fs::exists(downloads / "board 2.png"); }));
  EXPECT_TRUE(spinUntil([&] { return *model->toast == "Saved board 2.png to Downloads"; }));
  download("../../x");
  ASSERT_TRUE(spinUntil([&] { return fs::exists(downloads / "x"); }));
  EXPECT_FALSE(fs::exists(downloads.parent_path().parent_path() / "x"));
  // The page's own board download: a real PNG.
  run("document.getElementById('lesson-png').click()");
  ASSERT_TRUE(spinUntil([&] { return fs::exists(downloads / "board 3.png"); }));
  ASSERT_TRUE(spinUntil([&] { return fs::file_size(downloads / "board 3.png") > 8; }));
  std::ifstream png(downloads / "board 3.png", std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(WebHostEndToEnd, TheDeepLinkBringsTheSignInCodeToThePage) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  run("window.__codes = []; window.addEventListener('vellora:desktop', (e) => { if (e.detail.cmd "
      "=== 'auth') window.__codes.push(e.detail.code); })");
  links.emit(*Url::parse("vellora://elsewhere?code=nope"));
  links.emit(*Url::parse("vellora://signed-in?code=a%20b"));
  links.emit(*Url::parse("vellora://signed-in?code="));
  EXPECT_TRUE(spinUntil([&] { return run("JSON.stringify(window.__codes)") == R"(["a b",""])"; }));
}

TEST_F(WebHostEndToEnd, BrowserSignInOpensOnlyTheServersSignInPage) {
  start("/signin");
  ASSERT_TRUE(spinUntil([&] { return *model->loaded; }));
  const std::string origin = service->url("");
  run("window.webkit.messageHandlers.vellora.postMessage({type: 'auth', action: 'browser', url: '" +
      origin + "/signin/'})");
  run("window.webkit.messageHandlers.vellora.postMessage({type: 'auth', action: 'browser', url: '" +
      origin + "/signin?from=desktop'})");
  // Only the production origin is the server here: the local page is own, but not the server.
  spinUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_TRUE(desktop.opened.empty());
  model->setServer(*Url::parse(origin));
  run("window.webkit.messageHandlers.vellora.postMessage({type: 'auth', action: 'browser', url: '" +
      origin + "/signin?from=desktop'})");
  ASSERT_TRUE(spinUntil([&] { return !desktop.opened.empty(); }));
  EXPECT_EQ(desktop.opened.back(), origin + "/signin?from=desktop");
}

}  // namespace
}  // namespace vellora::testing
