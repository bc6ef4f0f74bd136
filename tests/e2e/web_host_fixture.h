#pragma once
// The web host in the real engine under Xvfb against the local service, with
// fakes only for the desktop and the clipboard.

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

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RecordingDesktop final : Desktop {
  std::vector<std::string> opened;
  void open(const Url& url) override { opened.push_back(url.text()); }
};

// Answers every question at once, as `allow` says, and remembers each.
struct RecordingPrompts final : WebPrompts {
  std::vector<std::string> asked;  // "camera 127.0.0.2", "download board.png", …
  bool allow = false;
  void askForMedia(GtkWidget*, const std::string& site, bool screen, Answer answer) override {
    asked.push_back(std::string(screen ? "screen" : "camera") + (site.empty() ? "" : " " + site));
    answer(allow);
  }
  void askForDownload(GtkWidget*, const std::string& site, const std::string& fileName,
                      Answer answer) override {
    asked.push_back("download " + fileName + (site.empty() ? "" : " from " + site));
    answer(allow);
  }
};

class WebHostEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Recent files and website data go to a scratch home, not the user's.
    static const auto scratch =
        fs::temp_directory_path() / ("vellora-e2e-home-" + std::to_string(::getpid()));
    g_setenv("XDG_DATA_HOME", (scratch / "data").c_str(), TRUE);
    g_set_prgname("vellora");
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
  void start(const std::string& path = "/app?guest") { startAt(service->url(path)); }
  // …or at any address.
  void startAt(const std::string& address) {
    const auto began = Clock::now();
    model = AppModel::create(
        {settings, loop, clipboard,
         [this](AppModel& m) {
           auto h = std::make_unique<WebKitHost>(
               m, WebHostServices{desktop, clipboard, loop, loop, links, [this] { ++updateChecks; },
                                  std::nullopt, std::nullopt, downloads, &prompts, &networkBack});
           host = h.get();
           return h;
         },
         [this](const std::vector<Url>&) {
           auto c = std::make_shared<testing::FakePaperCamera>();
           camera = c.get();
           return c;
         }},
        std::vector<std::string>{"vellora", "--url", address});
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

  // The page sends itself to `url` by script, which the window keeps inside,
  // and the test waits until it has loaded there.
  bool navigateByScript(const std::string& url) {
    run("location.assign(" + nlohmann::json(url).dump() + ")");
    return spinUntil(
        [&] { return currentUri() == url && !webkit_web_view_is_loading(host->webView()); });
  }

  // Lets the engine and the window work for a while when the test waits for
  // something that must not happen.
  static void settle(std::chrono::seconds time = std::chrono::seconds(1)) {
    spinUntil([] { return false; }, time);
  }

  // The page posts `message` to the application.
  void post(const nlohmann::json& message) {
    run("window.webkit.messageHandlers.vellora.postMessage(" + message.dump() + ")");
  }

  // The page collects every sign-in code it receives in window.__codes.
  void collectCodes() {
    run("window.__codes = []; window.addEventListener('vellora:desktop', (e) => { if "
        "(e.detail.cmd === 'auth') window.__codes.push(e.detail.code); })");
  }
  std::string codes() { return run("JSON.stringify(window.__codes)"); }

  // The page offers `text` as a download named `name`.
  void offerDownload(const std::string& name, const std::string& text = "hello") {
    offerLink(name, "'data:text/plain,' + encodeURIComponent(" + nlohmann::json(text).dump() + ")");
  }
  // The page offers a file of its own site, such as "/assets/logo.svg", as a
  // download named `name`: the engine fetches it over HTTP.
  void offerSiteFile(const std::string& name, const std::string& path) {
    offerLink(name, nlohmann::json(path).dump());
  }
  void offerLink(const std::string& name, const std::string& hrefExpression) {
    run("(() => { const a = document.createElement('a'); a.download = " +
        nlohmann::json(name).dump() + "; a.href = " + hrefExpression +
        "; document.body.append(a); a.click(); a.remove(); })()");
  }

  // The foreign page, shown on its own, reports what its attacks did.
  std::string attackReport() {
    std::string report;
    spinUntil([&] {
      report = run("document.getElementById('attack')?.textContent ?? ''");
      return !report.empty() && report != "none";
    });
    return report;
  }

  // The own page embeds the foreign page with `query` in a frame (with the
  // camera delegated to it when `allowCamera`), and collects its reports.
  void embedForeign(const std::string& query, bool allowCamera = false) {
    run("window.__foreign = []; addEventListener('message', (e) => e.data?.foreign && "
        "window.__foreign.push(e.data.foreign)); const f = document.createElement('iframe'); " +
        std::string(allowCamera ? "f.allow = 'camera; microphone'; " : "") +
        "f.src = " + nlohmann::json(service->foreignUrl("/frame" + query)).dump() +
        "; document.body.append(f);");
  }
  std::string embeddedReports() {
    std::string reports;
    spinUntil([&] {
      reports = run("(window.__foreign || []).join('; ')");
      return !reports.empty();
    });
    return reports;
  }

  static std::string contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  static inline std::unique_ptr<LocalService> service;
  MemorySettings settings;
  GLibLoop loop;
  FakeClipboard clipboard;
  RecordingDesktop desktop;
  RecordingPrompts prompts;
  Signal<Url> links;
  Signal<> networkBack;
  int updateChecks = 0;
  testing::FakePaperCamera* camera = nullptr;
  fs::path downloads;
  std::shared_ptr<AppModel> model;
  WebKitHost* host = nullptr;
  std::unique_ptr<Gtk::Window> window;
  Subscription snapshotWatch;
  double firstSnapshotSeconds = -1;
};

}  // namespace vellora::testing
