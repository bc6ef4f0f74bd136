// The web host driven end to end: what the student and the page do.

#include "e2e/web_host_fixture.h"

namespace vellora::testing {
namespace {

// The page's boot object is turned into JSON text in the page, so the test can parse it and
// compare each field with the application's own values.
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
  // The attribute is there but empty; if it were missing, run would return the text "undefined"
  // instead.
  EXPECT_EQ(run("document.documentElement.dataset.desktop"), "");
  EXPECT_TRUE(*model->loaded);
  EXPECT_FALSE(model->lessons->empty());
  EXPECT_TRUE(model->account->has_value());
  EXPECT_EQ(*model->path, "/app");
  // The page's theme reaches the model.
  run("document.documentElement.dataset.theme = 'dark'");
  // The page's theme reaches the model later, so the test waits for it instead of checking right
  // away.
  ASSERT_TRUE(spinUntil([&] { return *model->scheme == ColorScheme::dark; }));
  run("document.documentElement.dataset.theme = 'light'");
  EXPECT_TRUE(spinUntil([&] { return *model->scheme == ColorScheme::light; }));
}

TEST_F(WebHostEndToEnd, CommandsSentBeforeTheFirstSnapshotAreReleasedByIt) {
  start();
  // No snapshot has come yet, so the command is held in pending instead of going to the page.
  model->send(command::newLesson());
  ASSERT_EQ(model->pending->size(), 1u);
  ASSERT_TRUE(waitForWorkspace());
  // The first snapshot's lesson count. When the held command is released it adds one lesson, so
  // the count goes from before to before + 1.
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

  // The state is set on the fake camera and then announced with onChange. The panel shows the
  // camera's label with its open state, which gives "Test pictures · open".
  camera->state = {true, false, false, false, false, "fixture", "Test pictures"};
  camera->onChange();
  EXPECT_TRUE(spinUntil([&] {
    return run("document.getElementById('paper-state').textContent") == "Test pictures \u00b7 open";
  }));
  // After onPage, the panel marks each flag that is true with the class "on"; the test checks
  // steady.
  camera->flags = {{"found", true}, {"steady", true}};
  camera->onPage();
  EXPECT_TRUE(spinUntil([&] {
    return run("String(document.getElementById('flag-steady').classList.contains('on'))") == "true";
  }));

  // A photo goes in as a data address, and the page acknowledges it.
  run("document.getElementById('paper-capture-fresh').click()");
  ASSERT_TRUE(spinUntil([&] { return camera->captures.size() == 1; }));
  EXPECT_TRUE(camera->captures[0].fresh);
  // Finishing the capture sends the photo to the page. The page must report id 7 back through
  // seenPhotos.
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
  // The image and its mediaType are joined into one data address: "data:image/jpeg;base64,"
  // followed by "/9j/".
  EXPECT_EQ(run("document.getElementById('paper-photo').src"), "data:image/jpeg;base64,/9j/");
  // An age of 2500 is shown as "2.5 s old", and the size reads "40 × 60".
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
  // Both clicks went to the desktop, so the window's own address did not change.
  EXPECT_EQ(currentUri(), app);

  // The foreign page tries to talk to the application; nothing it says counts.
  const std::string foreign = service->foreignUrl("/elsewhere");
  // The foreign address is handed over in a data attribute. The script-nav button then navigates
  // by script, which keeps the foreign page inside the window.
  run("document.body.dataset.foreignUrl = '" + foreign +
      "'; document.getElementById('script-nav').click()");
  ASSERT_TRUE(spinUntil([&] { return currentUri() == foreign; }));
  // The foreign page sets the title "posted" after it sends its messages. The second-long wait
  // after it gives any effect of those messages time to show.
  ASSERT_TRUE(spinUntil([&] { return run("document.title") == "posted"; }));
  spinUntil([] { return false; }, std::chrono::seconds(1));
  EXPECT_FALSE(model->toast->has_value());
  EXPECT_TRUE(clipboard.texts.empty());
  // After leaving the own page, the model holds no snapshot, and the foreign page's messages did
  // not bring one back.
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
  // The popup belongs to the fixture's window.
  EXPECT_EQ(popup.get_transient_for(), window.get());
  run("document.getElementById('popup-foreign').click()");
  ASSERT_TRUE(spinUntil([&] { return !desktop.opened.empty(); }));
  EXPECT_EQ(desktop.opened.back(), "https://example.org/");
  // The foreign popup went to the desktop and did not become a second sign-in window.
  EXPECT_EQ(host->signInWindows().count(), 1u);
  // The page closes its popup, and the window goes with it.
  run("window.open('', 'signin').close()");
  EXPECT_TRUE(spinUntil([&] { return host->signInWindows().count() == 0; }));
}

TEST_F(WebHostEndToEnd, DownloadsLandUnderPlainUniqueNames) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  prompts.allow = true;  // the fourth in a minute is asked about
  offerDownload("board.png");
  ASSERT_TRUE(
      spinUntil([&] { return fs::exists(downloads / "board.png") && model->toast->has_value(); }));
  offerDownload("board.png");
  // A second file with the same name gets " 2" put before the extension.
  ASSERT_TRUE(spinUntil([&] { return fs::exists(downloads / "board 2.png"); }));
  EXPECT_TRUE(spinUntil([&] { return *model->toast == "Saved board 2.png to Downloads"; }));
  // The path parts are dropped, so "../../x" lands as "x" in Downloads. The next check makes sure
  // nothing was written two levels up.
  offerDownload("../../x");
  ASSERT_TRUE(spinUntil([&] { return fs::exists(downloads / "x"); }));
  EXPECT_FALSE(fs::exists(downloads.parent_path().parent_path() / "x"));
  // The page's own board download: a real PNG.
  run("document.getElementById('lesson-png').click()");
  // "board.png" and "board 2.png" are already taken, so the page's own download becomes "board
  // 3.png".
  ASSERT_TRUE(spinUntil([&] { return fs::exists(downloads / "board 3.png"); }));
  // The file can exist before it has been fully written, so the test waits until it is larger than
  // 8 bytes.
  ASSERT_TRUE(spinUntil([&] { return fs::file_size(downloads / "board 3.png") > 8; }));
  // A PNG file starts with one marker byte followed by the letters "PNG".
  EXPECT_EQ(contents(downloads / "board 3.png").substr(1, 3), "PNG");
}

TEST_F(WebHostEndToEnd, TheDeepLinkBringsTheCodeOfEachBrowserSignInToThePageOnce) {
  start();
  ASSERT_TRUE(waitForWorkspace());
  model->setServer(*Url::parse(service->url("")));
  collectCodes();
  auto signInInBrowser = [&] {
    const auto opened = desktop.opened.size();
    post({{"type", "auth"}, {"action", "browser"}, {"url", service->url("/signin")}});
    return spinUntil([&] { return desktop.opened.size() == opened + 1; });
  };
  ASSERT_TRUE(signInInBrowser());
  // Example: a link with a host other than signed-in is ignored. "a%20b" arrives decoded as "a b".
  // "again" is dropped because the first sign-in has already had its code. After the second
  // sign-in, the empty code "" is delivered, which gives ["a b",""].
  links.emit(*Url::parse("vellora://elsewhere?code=nope"));
  links.emit(*Url::parse("vellora://signed-in?code=a%20b"));
  links.emit(*Url::parse("vellora://signed-in?code=again"));
  ASSERT_TRUE(signInInBrowser());
  links.emit(*Url::parse("vellora://signed-in?code="));
  EXPECT_TRUE(spinUntil([&] { return codes() == R"(["a b",""])"; }));
  // The extra wait makes sure no code comes late.
  settle();
  EXPECT_EQ(codes(), R"(["a b",""])");
}

TEST_F(WebHostEndToEnd, BrowserSignInOpensOnlyTheServersSignInPage) {
  start("/signin");
  // The sign-in page sends no workspace, so the test waits only for loaded.
  ASSERT_TRUE(spinUntil([&] { return *model->loaded; }));
  const std::string origin = service->url("");
  // Both requests, one with a trailing slash and one with a query, come before setServer, so no
  // server is known yet and nothing is opened.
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
  // Once the server is set, the same request opens exactly the address the page gave, query
  // included.
  EXPECT_EQ(desktop.opened.back(), origin + "/signin?from=desktop");
}

}  // namespace
}  // namespace vellora::testing
