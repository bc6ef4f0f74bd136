// Attacks on the web host, end to end: other sites on this machine that try
// to talk to the application, take the sign-in, hand addresses to the
// desktop, fake a sign-in window, use the camera or fill the Downloads
// folder, and downloads that try to write outside it or destroy each other.

#include <algorithm>
#include <set>

#include "e2e/web_host_fixture.h"

namespace vellora::testing {
namespace {

using nlohmann::json;

TEST_F(WebHostEndToEnd, APageOnAnotherLoopbackPortGetsNoBridgeAndNoSignInCode) {
  // Any other program on this machine can serve pages on 127.0.0.1.
  const LocalService elsewhere;
  start();
  ASSERT_TRUE(waitForWorkspace());
  model->setServer(*Url::parse(service->url("")));
  // A real browser sign-in is under way, so a code would be accepted.
  post({{"type", "auth"}, {"action", "browser"}, {"url", service->url("/signin")}});
  ASSERT_TRUE(spinUntil([&] { return desktop.opened.size() == 1; }));

  ASSERT_TRUE(navigateByScript(elsewhere.url("/app?guest")));
  collectCodes();
  post({{"type", "auth"}, {"action", "browser"}, {"url", service->url("/signin")}});
  post({{"type", "toast"}, {"text", "from another port"}});
  links.emit(*Url::parse("vellora://signed-in?code=SECRET"));
  settle();
  EXPECT_EQ(codes(), "[]");
  EXPECT_EQ(desktop.opened.size(), 1u);
  EXPECT_FALSE(model->toast->has_value());
  EXPECT_FALSE(model->workspace->has_value()) << "the page's snapshot was taken";
}

TEST_F(WebHostEndToEnd, OwnSchemeLinksNeverReachTheDesktopAndForgedCodesNeverReachThePage) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  const std::string own = currentUri();
  ASSERT_TRUE(navigateByScript(service->foreignUrl("/elsewhere")));
  // The foreign page tries every way to hand our own link to the desktop.
  run("(() => { const a = document.createElement('a'); a.href = "
      "'vellora://signed-in?code=ATTACKER-CHOSEN'; document.body.append(a); a.click(); })()");
  run("window.open('vellora://signed-in?code=ATTACKER-POPUP')");
  run("location.assign('vellora://signed-in?code=ATTACKER-SCRIPT')");
  settle();
  for (const auto& opened : desktop.opened) EXPECT_FALSE(opened.starts_with("vellora:")) << opened;

  // Should the desktop hand such a link back anyway, the own page never
  // sees its code: no sign-in was started from the application.
  ASSERT_TRUE(navigateByScript(own));
  ASSERT_TRUE(waitForWorkspace());
  collectCodes();
  links.emit(*Url::parse("vellora://signed-in?code=ATTACKER-CHOSEN"));
  settle();
  EXPECT_EQ(codes(), "[]");
}

TEST_F(WebHostEndToEnd, EventsGoToThePageThatIsThereNotToThePageOnItsWay) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  const std::string own = currentUri();
  model->setServer(*Url::parse(service->url("")));
  post({{"type", "auth"}, {"action", "browser"}, {"url", service->url("/signin")}});
  ASSERT_TRUE(spinUntil([&] { return desktop.opened.size() == 1; }));

  // A foreign page keeps whatever code reaches it.
  const std::string foreign = service->foreignUrl("/elsewhere");
  ASSERT_TRUE(navigateByScript(foreign));
  run("localStorage.clear(); window.addEventListener('vellora:desktop', (e) => "
      "localStorage.setItem('stolen', String(e.detail.code)))");
  // The application goes back to its own page; the code arrives while the
  // window's address already says "own" but the foreign page still runs.
  host->goBack();
  links.emit(*Url::parse("vellora://signed-in?code=SECRET"));
  ASSERT_TRUE(spinUntil([&] { return currentUri() == own && waitForWorkspace(); }));
  ASSERT_TRUE(navigateByScript(foreign));
  EXPECT_EQ(run("String(localStorage.getItem('stolen'))"), "null");
}

TEST_F(WebHostEndToEnd, NothingButAWebOrMailAddressTheStudentAskedForReachesTheDesktop) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  const std::string own = currentUri();
  // A foreign page opens windows and clicks links as it loads, nobody clicking.
  for (const char* query :
       {"?open=file:///etc/passwd", "?open=https://example.org/", "?click=smb://server/share",
        "?click=https://example.org/", "?open=ghelp:gnome-terminal"}) {
    ASSERT_TRUE(navigateByScript(service->foreignUrl("/attack") + query));
    EXPECT_NE(attackReport(), "") << query;
  }
  // The student's click on the foreign page: web addresses only.
  run("window.open('sftp://host/'); window.open('trash:///'); window.open('apt:vlc')");
  run("window.open('https://example.org/clicked')");
  ASSERT_TRUE(spinUntil([&] { return !desktop.opened.empty(); }));

  // A foreign frame inside the own page, and the own page's own link to a share.
  ASSERT_TRUE(navigateByScript(own));
  ASSERT_TRUE(waitForWorkspace());
  embedForeign("?open=ssh://host/&click=file:///etc/passwd");
  EXPECT_EQ(embeddedReports(), "open null; clicked");
  run("(() => { const a = document.createElement('a'); a.href = 'smb://server/share'; "
      "document.body.append(a); a.click(); })()");
  settle();
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://example.org/clicked"});
}

TEST_F(WebHostEndToEnd, SignInWindowsShowOnlySignInPagesAndSayWhose) {
  const LocalService elsewhere;
  start();
  ASSERT_TRUE(waitForWorkspace());
  const std::string own = currentUri();
  // A foreign page cannot make one, blank or with any address.
  ASSERT_TRUE(navigateByScript(service->foreignUrl("/attack?blank")));
  EXPECT_EQ(attackReport(), "blank null");
  run("window.open(" + nlohmann::json(service->url("/signin")).dump() + ", 'signin')");
  settle();
  EXPECT_EQ(host->signInWindows().count(), 0u);

  // Nor can the own page for a blank one, another port or another scheme.
  ASSERT_TRUE(navigateByScript(own));
  ASSERT_TRUE(waitForWorkspace());
  EXPECT_EQ(run("String(window.open('', 'signin'))"), "null");
  run("window.open(" + nlohmann::json(elsewhere.url("/signin")).dump() + ", 'signin')");
  settle();
  EXPECT_EQ(host->signInWindows().count(), 0u);

  // A real one says whose page it shows, and stays on sign-in pages.
  run("document.getElementById('popup-signin').click()");
  ASSERT_TRUE(spinUntil([&] { return host->signInWindows().count() == 1; }));
  auto* popup = WEBKIT_WEB_VIEW(host->signInWindows().windows().front()->get_child()->gobj());
  auto shown = [&] {
    const char* uri = webkit_web_view_get_uri(popup);
    return uri != nullptr && !webkit_web_view_is_loading(popup) ? std::string(uri) : "";
  };
  ASSERT_TRUE(spinUntil([&] { return shown().starts_with(service->url("/signin")); }));
  EXPECT_EQ(host->signInWindows().siteFor(popup), service->url(""));
  const std::string signIn = shown();
  run("window.open('', 'signin').location = " +
      nlohmann::json(service->foreignUrl("/fake-sign-in")).dump());
  settle();
  EXPECT_EQ(shown(), signIn);
  EXPECT_EQ(host->signInWindows().siteFor(popup), service->url(""));
  // A blank page in it, which its opener could fill, closes it.
  run("window.open('', 'signin').location = 'about:blank'");
  EXPECT_TRUE(spinUntil([&] { return host->signInWindows().count() == 0; }));
}

// The page asks for the camera and says what came of it in its title. Each
// test starts a fresh engine, which remembers no answer given before.
class CameraQuestions : public WebHostEndToEnd {
 protected:
  void SetUp() override {
    WebHostEndToEnd::SetUp();
    start();
    ASSERT_TRUE(waitForWorkspace());
    webkit_settings_set_enable_mock_capture_devices(webkit_web_view_get_settings(host->webView()),
                                                    TRUE);
  }
  std::string askForCamera() {
    run("document.title = ''; navigator.mediaDevices.getUserMedia({video: true}).then((s) => { "
        "document.title = 'granted'; s.getTracks().forEach((t) => t.stop()); }, (e) => "
        "document.title = 'refused ' + e.name)");
    std::string title;
    spinUntil([&] {
      title = run("document.title");
      return !title.empty();
    });
    return title;
  }
};

TEST_F(CameraQuestions, TheOwnPagesCameraIsItsOwnAndAnotherSitesIsAskedFor) {
  EXPECT_EQ(askForCamera(), "granted");
  EXPECT_TRUE(prompts.asked.empty());
  ASSERT_TRUE(navigateByScript(service->foreignUrl("/attack?camera")));
  EXPECT_EQ(attackReport(), "camera refused: NotAllowedError");
  EXPECT_EQ(prompts.asked, std::vector<std::string>{"camera 127.0.0.2"});
}

TEST_F(CameraQuestions, AFrameOfAnotherSiteWithTheCameraMakesEveryRequestAQuestion) {
  // The engine does not say which frame asks: while the own page lets a
  // frame of another site use the camera, any request may be that frame's.
  embedForeign("?camera", true);
  EXPECT_EQ(embeddedReports(), "camera refused: NotAllowedError");
  EXPECT_EQ(prompts.asked, std::vector<std::string>{"camera"});
  EXPECT_EQ(askForCamera(), "refused NotAllowedError");
  EXPECT_EQ(prompts.asked.size(), 2u);
}

TEST_F(WebHostEndToEnd, OnlyTheOwnPageSavesFilesUnaskedAndOnlyAFewAMinute) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  const std::string own = currentUri();
  auto files = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(downloads)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  // A foreign page offers five files as it loads: one question, answered no.
  ASSERT_TRUE(navigateByScript(service->foreignUrl("/attack?downloads=5")));
  EXPECT_EQ(attackReport(), "offered 5");
  settle();
  ASSERT_EQ(prompts.asked.size(), 1u);
  EXPECT_TRUE(prompts.asked[0].starts_with("download dropped-")) << prompts.asked[0];
  EXPECT_TRUE(prompts.asked[0].ends_with(".txt from 127.0.0.2")) << prompts.asked[0];
  // A foreign frame inside the own page: asked too, without a site to name.
  ASSERT_TRUE(navigateByScript(own));
  ASSERT_TRUE(waitForWorkspace());
  embedForeign("?downloads=2");
  EXPECT_EQ(embeddedReports(), "offered 2");
  settle();
  ASSERT_EQ(prompts.asked.size(), 2u);
  EXPECT_TRUE(prompts.asked[1].starts_with("download dropped-")) << prompts.asked[1];
  EXPECT_TRUE(prompts.asked[1].ends_with(".txt")) << prompts.asked[1];
  EXPECT_TRUE(files().empty());

  // The own page: three land unasked, then the student is asked.
  prompts.allow = true;
  for (int n = 0; n < 5; ++n) offerDownload("board " + std::to_string(n) + ".txt");
  EXPECT_TRUE(spinUntil([&] { return files().size() == 5; }));
  ASSERT_EQ(prompts.asked.size(), 4u);
  EXPECT_TRUE(prompts.asked[2].starts_with("download board ")) << prompts.asked[2];
}

TEST_F(WebHostEndToEnd, ASymlinkInDownloadsNeverRedirectsADownload) {
  const fs::path outside = downloads.parent_path() / (downloads.filename().string() + "-outside");
  fs::create_directories(outside);
  std::ofstream(outside / "precious.txt") << "precious";
  std::ofstream(outside / "plans.txt") << "plans";
  // Links where the engine puts its partial files, and where a file lands.
  fs::create_symlink(outside / "precious.txt", downloads / "notes.txt.wkdownload");
  fs::create_symlink(outside / "planted.sh", downloads / "script.sh.wkdownload");
  fs::create_symlink(outside / "plans.txt", downloads / "plans.txt");
  start();
  ASSERT_TRUE(waitForWorkspace());
  prompts.allow = true;  // more than a few a minute: the student says yes

  // Downloads over HTTP and from data the page made take different roads in
  // the engine; neither may follow a link.
  for (const bool overHttp : {true, false}) {
    SCOPED_TRACE(overHttp ? "over HTTP" : "from page data");
    auto offer = [&](const std::string& name) {
      if (overHttp) {
        offerSiteFile(name, "/assets/logo.svg");
      } else {
        offerDownload(name, "page data");
      }
    };
    auto landed = [&](const std::string& name) {
      return spinUntil([&] { return *model->toast == "Saved " + name + " to Downloads"; });
    };
    const std::string copy = overHttp ? "" : " 2";
    offer("notes.txt");
    ASSERT_TRUE(landed("notes" + copy + ".txt"));
    offer("script.sh");
    ASSERT_TRUE(landed("script" + copy + ".sh"));
    offer("plans.txt");
    ASSERT_TRUE(landed(overHttp ? "plans 2.txt" : "plans 3.txt"));
  }

  EXPECT_EQ(contents(outside / "precious.txt"), "precious");
  EXPECT_EQ(contents(outside / "plans.txt"), "plans");
  EXPECT_FALSE(fs::exists(outside / "planted.sh"));
  EXPECT_TRUE(contents(downloads / "notes.txt").starts_with("<svg"));
  EXPECT_EQ(contents(downloads / "notes 2.txt"), "page data");
  EXPECT_TRUE(fs::is_symlink(downloads / "notes.txt.wkdownload"));
  EXPECT_TRUE(fs::is_symlink(downloads / "plans.txt"));
  fs::remove_all(outside);
}

TEST_F(WebHostEndToEnd, TwelveDownloadsOfOneNameAtOnceLeaveTwelveCompleteFiles) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  prompts.allow = true;  // more than a few a minute: the student says yes
  std::set<std::string> offered;
  for (int n = 0; n < 12; ++n) offered.insert("copy " + std::to_string(n));
  for (const auto& text : offered) offerDownload("same.txt", text);

  // Every file that landed, and anything else left in the folder.
  auto landed = [&] {
    std::set<std::string> texts;
    for (const auto& entry : fs::directory_iterator(downloads)) {
      texts.insert(entry.is_regular_file() ? contents(entry) : "(not a file)");
    }
    return texts;
  };
  EXPECT_TRUE(spinUntil([&] { return landed() == offered; }));
  settle();
  EXPECT_EQ(landed(), offered);
  EXPECT_TRUE(fs::exists(downloads / "same.txt"));
  EXPECT_TRUE(fs::exists(downloads / "same 12.txt"));
}

}  // namespace
}  // namespace vellora::testing
