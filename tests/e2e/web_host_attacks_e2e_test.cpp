// Attacks on the web host, end to end: other sites on this machine that try
// to talk to the application or take the sign-in, and downloads that try to
// write outside the Downloads folder or destroy each other.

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
