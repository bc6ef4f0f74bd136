#pragma once
// The web host on WebKitGTK: the main web view that shows the service's web
// application, the bridge to it, the navigation policy, sign-in windows,
// downloads and permissions. Main thread only.

#include <webkit/webkit.h>

#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "bridge/download_gate.h"
#include "bridge/message_router.h"
#include "bridge/page_services.h"
#include "bridge/sign_in.h"
#include "core/signal.h"
#include "model/app_model.h"
#include "web/download_tracker.h"
#include "web/sign_in_windows.h"
#include "web/web_engine.h"
#include "web/web_host_services.h"
#include "web/web_prompts.h"

#include <glibmm/refptr.h>

namespace Gtk {
class Box;
class CssProvider;
class Widget;
}  // namespace Gtk

namespace vellora {

class WebKitHost final : public WebHost, public PageServices {
 public:
  static constexpr Seconds loadTimeout{60};
  static constexpr Seconds revealDelay{0.35};

  // Creating the host starts the first load.
  WebKitHost(AppModel& model, WebHostServices services);
  ~WebKitHost() override;
  WebKitHost(const WebKitHost&) = delete;
  WebKitHost& operator=(const WebKitHost&) = delete;

  // The view the window embeds: the web view, clipped to rounded corners.
  Gtk::Widget& container();
  [[nodiscard]] WebKitWebView* webView() const { return view_; }
  [[nodiscard]] const SignInWindows& signInWindows() const { return popups_; }

  // WebHost
  void dispatch(const EventDictionary& event) override;
  void open(std::string_view path) override;
  void load(const Url& url) override;
  void focusPage() override;

  // PageServices
  void revealPage() override;
  void setUnderPageColor(const Rgba& color) override;
  void paper(const nlohmann::json& message) override;
  void checkForUpdates() override;
  void auth(const nlohmann::json& message) override;

  // Loads the address that failed, or the start address when nothing was
  // ever shown; otherwise reloads the page.
  void reload();
  void goBack();
  void goForward();
  // A deep link back from sign-in in the browser.
  void signedIn(const Url& link);

  // Whether the page at `page` may use the bridge, receive events and the
  // camera: see isOwnOrigin.
  [[nodiscard]] bool isOwnPage(const Url& page) const;

 private:
  void attach(WebKitWebView* view);
  [[nodiscard]] std::optional<Url> currentUrl() const;
  // The address of the document `view` shows now: for the main view the
  // last committed one, since the view's address changes as soon as a load
  // starts, while the old document still runs.
  [[nodiscard]] std::optional<Url> documentUrl(WebKitWebView* view) const;
  // Hands `url` to the desktop, unless it is addressed to this application.
  void openOnDesktop(const Url& url);
  void evaluate(const std::string& script, std::function<void(bool failed)> done = nullptr);
  // Evaluates `script` in `world` of `view`'s top frame; `done` gets its
  // value when it is a boolean, nothing otherwise. Dropped with the host.
  void evaluateIn(WebKitWebView* view, const char* world, const std::string& script,
                  std::function<void(std::optional<bool>)> done);
  void startLoadTimeout();
  [[nodiscard]] Url startAddress() const;
  void failed(const std::string& why, const std::optional<Url>& address);
  [[nodiscard]] bool isOurs(WebKitWebView* view) const;
  // Sign-in windows show only sign-in pages; one that leaves them closes.
  // `committed`: the page is in the window now, rather than refused on its way.
  void checkSignInPage(WebKitWebView* popup, const std::optional<Url>& page, bool committed);
  void closePopup(WebKitWebView* popup);
  void admitDownload(WebKitDownload* download, const std::string& fileName,
                     std::function<void(bool)> answer);
  void answerMediaRequest(WebKitWebView* view, WebKitPermissionRequest* request);

  // Engine callbacks; `self` is the host.
  static void messageReceived(WebKitUserContentManager*, JSCValue* value, gpointer self);
  static gboolean decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                               WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* createView(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void viewClosed(WebKitWebView* view, gpointer self);
  static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void popupLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean popupLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri,
                                  GError* error, gpointer self);
  static gboolean loadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri,
                             GError* error, gpointer self);
  static gboolean permissionRequested(WebKitWebView* view, WebKitPermissionRequest* request,
                                      gpointer self);
  static void uriChanged(WebKitWebView* view, GParamSpec*, gpointer self);
  static void historyChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                             gpointer self);

  AppModel& model_;
  WebHostServices services_;
  WebEngine engine_;
  WebKitWebView* view_;
  std::unique_ptr<Gtk::Box> container_;
  MessageRouter router_;
  std::unique_ptr<WebPrompts> ownPrompts_;
  WebPrompts& prompts_;
  DownloadGate gate_;
  // Downloads waiting for the student's answer, by the page that offers them.
  std::map<std::string, std::vector<std::function<void(bool)>>> askingDownloads_;
  SignInWindows popups_;
  DownloadTracker downloads_;
  std::vector<WebKitWebView*> popupViews_;
  // Sign-in windows that have shown a sign-in page.
  std::vector<WebKitWebView*> popupsShown_;
  // Links the own page's top frame clicked, whose navigations are on their way.
  std::deque<std::string> clickedLinks_;
  std::optional<Url> committed_;
  PendingSignIn signIn_;
  Glib::RefPtr<Gtk::CssProvider> underPageStyle_;
  Timer revealTimer_;
  Timer loadTimer_;
  Subscription linkSubscription_;
  Subscription networkSubscription_;
  std::optional<Url> requested_;      // what load() asked for last
  std::optional<Url> failedAddress_;  // what failed to load, while the error shows
  bool retriedForNetwork_ = false;    // once per error, when the network comes back
  // Asynchronous engine replies check this before touching the host.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vellora
