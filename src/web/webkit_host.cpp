/*
 * Runs the main web view and the sign-in windows it opens on WebKitGTK, tying load state, the page
 * bridge and the navigation, window, permission and download policies together. The constructor
 * connects engine signals to static callbacks that cast `self` back to the host, then starts the
 * first load. load() arms a timeout that loadChanged cancels on commit or finish, and both
 * loadFailed and the timer end in failed(). Page messages pass the page guard before the router
 * sees them. Every asynchronous reply holds a weak pointer to alive_, which the destructor clears
 * before it disconnects its handlers.
 */
#include "web/webkit_host.h"

#include <gtkmm/box.h>
#include <gtkmm/cssprovider.h>

#include <algorithm>
#include <cstdio>

#include "bridge/boot_script.h"
#include "bridge/host_rules.h"
#include "bridge/navigation_policy.h"
#include "bridge/page_guard.h"
#include "bridge/page_scripts.h"
#include "bridge/paper_bridge.h"
#include "bridge/sign_in.h"
#include "core/animation.h"
#include "core/log.h"
#include "core/origin.h"
#include "model/app_info.h"
#include "model/commands.h"

namespace vellora {
namespace {

// Null or empty text gives nothing without being parsed.
std::optional<Url> urlOf(const char* uri) {
  return uri != nullptr && *uri != '\0' ? Url::parse(uri) : std::nullopt;
}

bool isAttachment(WebKitURIResponse* response) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  char* disposition = nullptr;
  if (headers == nullptr ||
      !soup_message_headers_get_content_disposition(headers, &disposition, nullptr)) {
    return false;
  }
  // Only a Content-Disposition whose type is "attachment", in any case, counts. "inline" or a
  // missing header leaves the decision to the MIME type.
  const bool attachment = g_ascii_strcasecmp(disposition, "attachment") == 0;
  g_free(disposition);
  return attachment;
}

// An evaluation in flight, holding the host weakly.
struct Evaluation {
  // Weak, so an evaluation that finishes after the host is gone neither keeps the flag alive nor
  // reaches freed members.
  std::weak_ptr<bool> alive;
  std::function<void(JSCValue* value)> done;  // nothing when it failed
};

// Evaluates `script` in `view`, in `world` when one is named; `done` gets the
// value, or nothing when the evaluation failed, unless the host has gone.
void runScript(WebKitWebView* view, const char* world, const std::string& script,
               const std::shared_ptr<bool>& alive, std::function<void(JSCValue*)> done) {
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), static_cast<gssize>(script.size()), world, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // The Evaluation was allocated for this one call, and the unique_ptr frees it whatever the
        // outcome. `done` runs only while the flag exists and is true. The value is released right
        // after, so `done` must not keep it.
        std::unique_ptr<Evaluation> pending(static_cast<Evaluation*>(data));
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
        if (auto live = pending->alive.lock(); live && *live) pending->done(value);
        if (value != nullptr) g_object_unref(value);
      },
      new Evaluation{alive, std::move(done)});
}

// What a log line may say of an address: its scheme and host, never the path
// or query, which can carry tokens.
std::string addressForLog(const std::optional<Url>& url) {
  if (!url) return "a blank or unreadable address";
  return url->host().empty() ? url->scheme() + ":" : url->scheme() + "://" + url->host();
}

// The serialized origin, or an empty string when there is no address or the address has no origin.
std::string siteOf(const std::optional<Url>& url) {
  const auto origin = url ? Origin::of(*url) : std::nullopt;
  return origin ? origin->serialized() : "";
}

// Holds a permission request until it is answered.
using HeldRequest = std::shared_ptr<WebKitPermissionRequest>;
// Takes a reference so the request outlives its signal handler. The deleter drops that reference
// when the last copy goes, whether that copy sits in a dialog answer or in a script callback.
HeldRequest hold(WebKitPermissionRequest* request) {
  return {WEBKIT_PERMISSION_REQUEST(g_object_ref(request)),
          [](WebKitPermissionRequest* r) { g_object_unref(r); }};
}

}  // namespace

// Members initialise in declaration order, and this list follows it. engine_ must exist before
// view_ asks it for a view, and ownPrompts_ before prompts_ binds to it. Sinking the view's
// floating reference leaves the host one reference, which the destructor drops.
WebKitHost::WebKitHost(AppModel& model, WebHostServices services)
    : model_(model),
      services_(std::move(services)),
      engine_(services_.dataDir, services_.cacheDir, bootScript(AppInfo::current())),
      view_(WEBKIT_WEB_VIEW(g_object_ref_sink(engine_.newView()))),
      container_(std::make_unique<Gtk::Box>()),
      router_(model, *this, services_.clipboard),
      ownPrompts_(services_.prompts != nullptr ? nullptr : dialogPrompts()),
      prompts_(services_.prompts != nullptr ? *services_.prompts : *ownPrompts_),
      gate_(services_.clock),
      popups_([this](WebKitWebView* popup) { closePopup(popup); }),
      downloads_(
          engine_.session(), services_.downloadsDir,
          [this](const std::string& text) { model_.showToast(text); },
          [this](WebKitDownload* download, const std::string& name, auto answer) {
            admitDownload(download, name, std::move(answer));
          }),
      signIn_(services_.loop) {
  container_->add_css_class("page-card");
  container_->set_overflow(Gtk::Overflow::HIDDEN);
  gtk_widget_set_hexpand(GTK_WIDGET(view_), TRUE);
  gtk_widget_set_vexpand(GTK_WIDGET(view_), TRUE);
  gtk_box_append(container_->gobj(), GTK_WIDGET(view_));

  g_signal_connect(engine_.contentManager(), "script-message-received::vellora",
                   G_CALLBACK(&WebKitHost::messageReceived), this);
  // attach() connects the handlers that the main view shares with sign-in windows. The load,
  // address and history handlers that follow belong to the main view alone.
  attach(view_);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitHost::loadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(&WebKitHost::loadFailed), this);
  g_signal_connect(view_, "notify::uri", G_CALLBACK(&WebKitHost::uriChanged), this);
  g_signal_connect(webkit_web_view_get_back_forward_list(view_), "changed",
                   G_CALLBACK(&WebKitHost::historyChanged), this);
  // Every deep link is offered to sign-in. signedIn() drops any link that signIn_ does not accept.
  linkSubscription_ = services_.links.connect([this](const Url& link) { signedIn(link); });
  if (services_.networkBack != nullptr) {
    networkSubscription_ = services_.networkBack->connect([this] {
      // As a browser does: the error page tries once more by itself.
      if (!model_.loadError->has_value() || retriedForNetwork_) return;
      retriedForNetwork_ = true;
      log::web("the network is back: loading again");
      reload();
    });
  }

  load(startAddress());
}

// Clearing the flag first makes every timer, posted task and evaluation still in flight return
// without touching the host. Handlers then leave the content manager, the history list, the main
// view and each remaining sign-in window before the view's reference goes.
WebKitHost::~WebKitHost() {
  *alive_ = false;
  revealTimer_.cancel();
  loadTimer_.cancel();
  g_signal_handlers_disconnect_by_data(engine_.contentManager(), this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_back_forward_list(view_), this);
  g_signal_handlers_disconnect_by_data(view_, this);
  for (WebKitWebView* popup : popupViews_) g_signal_handlers_disconnect_by_data(popup, this);
  g_object_unref(view_);
}

Gtk::Widget& WebKitHost::container() { return *container_; }

void WebKitHost::attach(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(&WebKitHost::decidePolicy), this);
  g_signal_connect(view, "create", G_CALLBACK(&WebKitHost::createView), this);
  g_signal_connect(view, "close", G_CALLBACK(&WebKitHost::viewClosed), this);
  g_signal_connect(view, "permission-request", G_CALLBACK(&WebKitHost::permissionRequested), this);
}

// --- Loading ----------------------------------------------------------------

void WebKitHost::load(const Url& url) {
  // Clearing the error lifts the error state as soon as a new load is asked for. requested_ keeps
  // the address in case the timeout fires before anything commits.
  model_.loadError.set(std::nullopt);
  requested_ = url;
  webkit_web_view_load_uri(view_, url.text().c_str());
  startLoadTimeout();
}

Url WebKitHost::startAddress() const {
  // *model_.server() is dereferenced, so a server must be set before this is called.
  return model_.startOverride().value_or(AppModel::appURL(*model_.server()));
}

void WebKitHost::startLoadTimeout() {
  loadTimer_.cancel();
  std::weak_ptr<bool> alive = alive_;
  // The loop may run the task after the host is gone, so `this` is used only after the alive
  // check.
  loadTimer_ = services_.loop.after(loadTimeout, [this, alive] {
    if (!alive.lock() || !*alive.lock()) return;
    webkit_web_view_stop_loading(view_);  // reported as cancelled, which changes nothing
    failed("The request timed out.", requested_);
  });
}

void WebKitHost::failed(const std::string& why, const std::optional<Url>& address) {
  // A failure without an address of its own, such as a load-failed signal with a null uri, falls
  // back to the last requested address.
  failedAddress_ = address ? address : requested_;
  // Each new error earns one automatic retry when the network returns.
  retriedForNetwork_ = false;
  model_.loadError.set(why);
  // If nothing has been revealed yet, the page is revealed now so the error state shows, rather
  // than waiting on a reveal timer.
  if (!*model_.loaded) revealPage();
}

void WebKitHost::reload() {
  // After a failed first load the engine's address is empty, not absent, and
  // reloading it would load nothing: the address that failed is loaded again.
  const char* shown = webkit_web_view_get_uri(view_);
  // Example: the first load of the start address fails, so failedAddress_ holds it and load() asks
  // for it again. Once a page commits, failedAddress_ is reset and a plain engine reload runs.
  if (failedAddress_ || shown == nullptr || *shown == '\0') {
    load(failedAddress_.value_or(startAddress()));
  } else {
    webkit_web_view_reload(view_);
  }
}

void WebKitHost::goBack() { webkit_web_view_go_back(view_); }
void WebKitHost::goForward() { webkit_web_view_go_forward(view_); }

void WebKitHost::open(std::string_view path) {
  // The path is copied because the string_view may not outlive the asynchronous evaluation.
  const std::string target(path);
  // The page is asked to route itself to `path`. If the script fails, the current address with
  // `target` as its path is loaded instead, and with no current address nothing happens.
  evaluate(navigationScript(path), [this, target](bool failed) {
    if (auto current = currentUrl(); failed && current) load(current->withPath(target));
  });
}

void WebKitHost::revealPage() {
  withAnimation(Animation::spring(0.25), [&] { model_.loaded.set(true); });
}

void WebKitHost::loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  if (event == WEBKIT_LOAD_COMMITTED) {
    // A commit means a new document replaced the old one. committed_ is what documentUrl reports
    // for the main view until the next commit, and the timeout stops because an answer arrived.
    host.committed_ = host.currentUrl();
    host.loadTimer_.cancel();
    // A page is there now: whatever failed before no longer covers it.
    host.failedAddress_.reset();
    host.model_.loadError.set(std::nullopt);
    host.model_.leftWorkspace();
  } else if (event == WEBKIT_LOAD_FINISHED) {
    host.loadTimer_.cancel();
    host.revealTimer_.cancel();
    std::weak_ptr<bool> alive = host.alive_;
    // The reveal waits revealDelay, 0.35 s, after a finish, unless revealPage already ran. A
    // second finish cancels the first wait and starts again.
    host.revealTimer_ = host.services_.loop.after(revealDelay, [&host, alive] {
      if (auto live = alive.lock(); live && *live && !*host.model_.loaded) host.revealPage();
    });
  }
}

gboolean WebKitHost::loadFailed(WebKitWebView*, WebKitLoadEvent event, const char* uri,
                                GError* error, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  const bool cancelled =
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
  // Cancellations, including those caused by stop_loading or by a policy decision that ignores or
  // downloads, are left alone. So is any failure after the load started. Returning FALSE leaves
  // these to the engine's default handling.
  if (cancelled || event != WEBKIT_LOAD_STARTED) return FALSE;
  host.loadTimer_.cancel();
  host.failed(error->message, urlOf(uri));
  return TRUE;  // the window shows its own error state
}

void WebKitHost::uriChanged(WebKitWebView* view, GParamSpec*, gpointer self) {
  auto url = urlOf(webkit_web_view_get_uri(view));
  if (!url) return;
  // An address with an empty path is reported as "/".
  static_cast<WebKitHost*>(self)->model_.pathChanged(url->path().empty() ? "/" : url->path());
}

void WebKitHost::historyChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  // Both flags are read back from the view on every list change rather than tracked, so they
  // always match the engine.
  host.model_.canGoBack.set(webkit_web_view_can_go_back(host.view_) != FALSE);
  host.model_.canGoForward.set(webkit_web_view_can_go_forward(host.view_) != FALSE);
}

std::optional<Url> WebKitHost::currentUrl() const { return urlOf(webkit_web_view_get_uri(view_)); }

// --- The bridge -------------------------------------------------------------

bool WebKitHost::isOwnPage(const Url& page) const {
  return isOwnOrigin(page, *model_.server(), model_.startOverride());
}

std::optional<Url> WebKitHost::documentUrl(WebKitWebView* view) const {
  // Sign-in windows have no commit tracking, so their live address is used.
  return view == view_ ? committed_ : urlOf(webkit_web_view_get_uri(view));
}

void WebKitHost::messageReceived(WebKitUserContentManager*, JSCValue* value, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  // The value is turned into JSON text and parsed again without exceptions. A value that cannot be
  // serialised is dropped, and bad text gives a discarded json value instead of a throw.
  char* text = jsc_value_to_json(value, 0);
  if (text == nullptr) return;
  const auto envelope = nlohmann::json::parse(text, nullptr, false);
  g_free(text);
  const auto isOwnPage = [&](const Url& page) { return host.isOwnPage(page); };
  if (auto link = pageGuard::clickedLink(envelope, isOwnPage)) {
    // A few at most: each click is followed by its navigation at once.
    if (host.clickedLinks_.size() == 16) host.clickedLinks_.pop_front();
    host.clickedLinks_.push_back(*link);
    return;
  }
  const auto* message = pageGuard::openEnvelope(envelope, isOwnPage);
  // A message that is neither a recorded click nor an accepted envelope is ignored.
  if (message != nullptr) host.router_.receive(*message);
}

void WebKitHost::dispatch(const EventDictionary& event) {
  // Events, the sign-in code above all, go only into the service's own pages,
  // and only while the document that was judged is still there.
  if (!committed_ || !isOwnPage(*committed_)) return;
  const auto origin = Origin::of(*committed_);
  // With no script or no origin, the event is dropped.
  if (auto script = dispatchScript(event); script && origin) {
    evaluate(onlyInOrigin(*origin, *script));
  }
}

void WebKitHost::evaluate(const std::string& script, std::function<void(bool failed)> done) {
  runScript(view_, nullptr, script, alive_, [done = std::move(done)](JSCValue* value) {
    // `failed` is true when the engine returned no value. The callback is skipped entirely once
    // the host is gone.
    if (done) done(value == nullptr);
  });
}

void WebKitHost::evaluateIn(WebKitWebView* view, const char* world, const std::string& script,
                            std::function<void(std::optional<bool>)> done) {
  runScript(view, world, script, alive_, [done = std::move(done)](JSCValue* value) {
    // Any non-boolean result, or none at all, gives nullopt. answerMediaRequest treats nullopt the
    // same way as delegation and asks.
    if (value != nullptr && jsc_value_is_boolean(value)) {
      done(jsc_value_to_boolean(value) != FALSE);
    } else {
      done(std::nullopt);
    }
  });
}

void WebKitHost::focusPage() {
  // Focus is grabbed only while the view sits in a widget tree with a root.
  if (gtk_widget_get_root(GTK_WIDGET(view_)) != nullptr) gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void WebKitHost::setUnderPageColor(const Rgba& color) {
  // The provider is created and attached once. Later calls only replace its CSS.
  if (!underPageStyle_) {
    underPageStyle_ = Gtk::CssProvider::create();
    container_->get_style_context()->add_provider(underPageStyle_,
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  // Channels scale from 0..1 to 0..255 with rounding, and alpha stays a fraction. For example, red
  // 0.5, green 0, blue 1 and alpha 0.5 give rgba(128, 0, 255, 0.500).
  char css[160];
  std::snprintf(css, sizeof css, ".page-card { background-color: rgba(%d, %d, %d, %.3f); }",
                static_cast<int>(color.red * 255 + 0.5), static_cast<int>(color.green * 255 + 0.5),
                static_cast<int>(color.blue * 255 + 0.5), color.alpha);
  underPageStyle_->load_from_data(css);
}

void WebKitHost::paper(const nlohmann::json& message) { handlePaperMessage(model_, message); }

void WebKitHost::checkForUpdates() {
  if (services_.checkForUpdates) services_.checkForUpdates();
}

void WebKitHost::auth(const nlohmann::json& message) {
  // Sign-in begins only when browserSignInAddress yields an address for this server. The browser
  // comes back through a deep link to signedIn().
  if (auto address = browserSignInAddress(message, *model_.server())) {
    signIn_.begin();
    openOnDesktop(*address);
  }
}

void WebKitHost::signedIn(const Url& link) {
  // Links that signIn_ does not accept as the answer to the pending sign-in are dropped.
  auto code = signIn_.accept(link);
  if (!code) return;
  if (auto* root = gtk_widget_get_root(GTK_WIDGET(view_)); GTK_IS_WINDOW(root)) {
    gtk_window_present(GTK_WINDOW(root));
  }
  // dispatch() delivers only to an own, committed page, so the code never reaches another site's
  // document.
  dispatch(command::auth(*code));
}

// --- Navigation policy, windows, permissions ---------------------------------

void WebKitHost::openOnDesktop(const Url& url) {
  if (isAddressedToUs(url, AppInfo::current().linkScheme)) {
    log::web("refused to hand the application's own link to the desktop");
    return;
  }
  services_.desktop.open(url);
}

gboolean WebKitHost::decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  // Response decisions come once the server has answered. In a sign-in window the final address
  // after any redirects is checked here first, and then the content is either shown or downloaded.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* responseDecision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    auto* response = webkit_response_policy_decision_get_response(responseDecision);
    if (view != host.view_ &&
        webkit_response_policy_decision_is_main_frame_main_resource(responseDecision)) {
      // Where a redirect ended: a sign-in window shows sign-in pages only.
      const auto page = urlOf(webkit_uri_response_get_uri(response));
      if (!page || !isSignInWindowPage(*page, *host.model_.server(), host.model_.startOverride())) {
        log::web("a sign-in window refused " + addressForLog(page));
        webkit_policy_decision_ignore(decision);
        // The page is passed as not committed. A window that has already shown a sign-in page
        // stays on it, and one that never did closes.
        host.checkSignInPage(view, page, false);
        return TRUE;
      }
    }
    // Example: a type the engine cannot display, or an HTML page sent as an attachment, becomes a
    // download.
    if (!webkit_response_policy_decision_is_mime_type_supported(responseDecision) ||
        isAttachment(response)) {
      webkit_policy_decision_download(decision);
    } else {
      webkit_policy_decision_use(decision);
    }
    return TRUE;
  }

  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const bool linkClick =
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  const bool gesture = webkit_navigation_action_is_user_gesture(action) != FALSE;
  // A link click belongs to the main frame when the top frame saw it.
  const auto clicked = uri != nullptr && linkClick
                           ? std::find(host.clickedLinks_.begin(), host.clickedLinks_.end(), uri)
                           : host.clickedLinks_.end();
  const bool topFrameClick = clicked != host.clickedLinks_.end();
  if (topFrameClick) {
    host.clickedLinks_.erase(clicked);
    if (view == host.view_) host.gate_.vouchFor(uri);  // a download it starts is the page's own
  }
  // The third field is true only for a main-view navigation action that matched a recorded click.
  // New-window actions and navigations in sign-in windows never set it.
  NavigationRequest request{
      false, urlOf(uri),
      view == host.view_ && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && topFrameClick,
      linkClick, gesture};
  // A link the student follows out of a sign-in page opens in the browser.
  if (view != host.view_ && linkClick && gesture && request.url &&
      !isSignInWindowPage(*request.url, *host.model_.server(), host.model_.startOverride()) &&
      mayHandToDesktop(*request.url, AppInfo::current().linkScheme)) {
    host.openOnDesktop(*request.url);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Every case settles the decision. Returning TRUE tells the engine to apply no default of its
  // own.
  switch (decideNavigation(request, *host.model_.server(), AppInfo::current().linkScheme)) {
    case NavigationDecision::download:
      webkit_policy_decision_download(decision);
      break;
    case NavigationDecision::openOnDesktop:
      host.openOnDesktop(*request.url);
      webkit_policy_decision_ignore(decision);
      break;
    case NavigationDecision::refuse:
      log::web("refused to hand " + addressForLog(request.url) + " to the desktop");
      webkit_policy_decision_ignore(decision);
      break;
    case NavigationDecision::allow:
      webkit_policy_decision_use(decision);
      break;
  }
  return TRUE;
}

GtkWidget* WebKitHost::createView(WebKitWebView* opener, WebKitNavigationAction* action,
                                  gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  // The opener's document decides whether the request comes from an own page, and for the main
  // view that is the committed one.
  const auto page = host.documentUrl(opener);
  const NewWindowRequest request{
      urlOf(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))),
      page && host.isOwnPage(*page), webkit_navigation_action_is_user_gesture(action) != FALSE};
  switch (decideNewWindow(request, *host.model_.server(), host.model_.startOverride(),
                          AppInfo::current().linkScheme)) {
    case NewWindowDecision::openOnDesktop:
      host.openOnDesktop(*request.url);
      // Returning nullptr tells the engine that no window was made.
      return nullptr;
    case NewWindowDecision::refuse:
      log::web("refused a window for " + addressForLog(request.url) + " from " +
               addressForLog(page));
      return nullptr;
    case NewWindowDecision::signInWindow:
      break;
  }
  // A sign-in window gets the shared handlers plus popup load handlers. It is tracked in
  // popupViews_ until it closes and shows the requested site until a committed page replaces it.
  WebKitWebView* view = host.engine_.newView(opener);
  host.attach(view);
  g_signal_connect(view, "load-changed", G_CALLBACK(&WebKitHost::popupLoadChanged), self);
  g_signal_connect(view, "load-failed", G_CALLBACK(&WebKitHost::popupLoadFailed), self);
  host.popupViews_.push_back(view);
  host.popups_.open(view, opener);
  host.popups_.showSite(view, siteOf(request.url));
  return GTK_WIDGET(view);
}

void WebKitHost::popupLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_COMMITTED) return;
  // Each commit is checked with committed set to true, so a window closes as soon as it leaves the
  // sign-in pages.
  static_cast<WebKitHost*>(self)->checkSignInPage(view, urlOf(webkit_web_view_get_uri(view)), true);
}

gboolean WebKitHost::popupLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char*,
                                     GError* error, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  // Only a cancellation before commit matters here. Every other failure returns FALSE to the
  // engine.
  if (event != WEBKIT_LOAD_STARTED ||
      !g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
    return FALSE;
  }
  // Stopped before it ever showed a sign-in page, and not because another
  // one replaced it: its opener may have stopped it to fill the empty window
  // itself, so it goes.
  std::weak_ptr<bool> alive = host.alive_;
  // Posting the task lets the opener's handlers run first. By then the window may have been
  // closed, shown a sign-in page or started another load, and in each of those cases it stays.
  host.services_.loop.post([&host, alive, view] {
    if (auto live = alive.lock(); !live || !*live) return;
    if (!std::ranges::count(host.popupViews_, view) ||
        std::ranges::count(host.popupsShown_, view) || webkit_web_view_is_loading(view)) {
      return;
    }
    log::web("a sign-in window closed before it showed a sign-in page");
    host.closePopup(view);
  });
  return FALSE;
}

void WebKitHost::checkSignInPage(WebKitWebView* popup, const std::optional<Url>& page,
                                 bool committed) {
  // Views that are already closed, or were never tracked, are ignored.
  if (!std::ranges::count(popupViews_, popup)) return;
  const bool signIn = page && isSignInWindowPage(*page, *model_.server(), model_.startOverride());
  if (signIn) {
    if (!std::ranges::count(popupsShown_, popup)) popupsShown_.push_back(popup);
    popups_.showSite(popup, siteOf(page));
    return;
  }
  // A page that is not a sign-in page never shows in a sign-in window: a
  // window that showed one stays where it was, any other goes.
  if (!committed && std::ranges::count(popupsShown_, popup)) return;
  log::web("a sign-in window closed as it left the sign-in pages for " + addressForLog(page));
  closePopup(popup);
}

void WebKitHost::closePopup(WebKitWebView* popup) {
  if (!std::ranges::count(popupViews_, popup)) return;
  // The handlers go first, so the stop below, which the engine reports as a cancellation, never
  // reaches popupLoadFailed.
  g_signal_handlers_disconnect_by_data(popup, this);
  std::erase(popupViews_, popup);
  std::erase(popupsShown_, popup);
  // Not inside the engine's own signal: the window and its view go soon after.
  webkit_web_view_stop_loading(popup);
  std::weak_ptr<bool> alive = alive_;
  services_.loop.post([this, alive, popup] {
    if (auto live = alive.lock(); live && *live) popups_.closeFor(popup);
  });
}

void WebKitHost::viewClosed(WebKitWebView* view, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  // A close signal from the main view is ignored, because its lifetime follows the host.
  if (view == host.view_) return;
  g_signal_handlers_disconnect_by_data(view, self);
  std::erase(host.popupViews_, view);
  std::erase(host.popupsShown_, view);
  host.popups_.closeFor(view);
}

bool WebKitHost::isOurs(WebKitWebView* view) const {
  // Closed sign-in windows leave popupViews_, so only live views count.
  return view == view_ || std::ranges::count(popupViews_, view) > 0;
}

// --- Questions: the camera and the screen, downloads -------------------------

gboolean WebKitHost::permissionRequested(WebKitWebView* view, WebKitPermissionRequest* request,
                                         gpointer self) {
  // Other kinds of permission request return FALSE and keep the engine's default handling.
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;
  static_cast<WebKitHost*>(self)->answerMediaRequest(view, request);
  return TRUE;
}

void WebKitHost::answerMediaRequest(WebKitWebView* view, WebKitPermissionRequest* request) {
  const auto page = documentUrl(view);
  const bool screen = webkit_user_media_permission_is_for_display_device(
                          WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request)) != FALSE;
  auto ask = [this, view](const HeldRequest& held, const std::string& site, bool forScreen) {
    // The answer captures `held`, which keeps the request referenced until the student replies. A
    // dismissed dialog answers false and denies it.
    prompts_.askForMedia(GTK_WIDGET(view), site, forScreen, [held](bool yes) {
      yes ? webkit_permission_request_allow(held.get())
          : webkit_permission_request_deny(held.get());
    });
  };
  auto held = hold(request);
  // The screen is always asked for; so is anything a page of another site wants.
  if (screen || !page || !isOwnPage(*page)) {
    // The dialog names the asking page's host. When that host is unknown it is empty, and the
    // dialog says "A page".
    ask(held, page ? page->host() : "", screen);
    return;
  }
  // The own page's camera is its own, unless it lets a frame of another site
  // ask for it: the engine does not say which frame asks, so then the
  // student is asked.
  evaluateIn(view, pageGuard::worldName, pageGuard::mediaDelegationScript(),
             [this, view, held, page, ask](std::optional<bool> delegated) {
               if (!isOurs(view)) return;  // gone meanwhile: the request is denied with it
               // The camera is allowed without a question only when the script reported no
               // delegation and the same document still shows. A nullopt result, or a different
               // document, leads to a question that names no site.
               if (delegated == false && documentUrl(view) == page) {
                 webkit_permission_request_allow(held.get());
               } else {
                 ask(held, "", false);
               }
             });
}

void WebKitHost::admitDownload(WebKitDownload* download, const std::string& fileName,
                               std::function<void(bool)> answer) {
  WebKitWebView* view = webkit_download_get_web_view(download);
  // A download with no view, or from a view that is not ours, is judged with no page.
  const auto page = view != nullptr && isOurs(view) ? documentUrl(view) : std::nullopt;
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  const auto address = urlOf(uri);
  const DownloadGate::Download judged{uri != nullptr ? uri : "", page, page && isOwnPage(*page),
                                      address && isOwnPage(*address)};
  if (gate_.landsUnasked(judged)) {
    answer(true);
    return;
  }
  // One question a page: files the page offers while it is open wait for
  // the same answer, so file after file makes no pile of dialogs.
  const std::string key = DownloadGate::pageKey(judged);
  // Example: a page offers three files while its question is open. The second and third join the
  // first file's list, and all three get the one answer.
  if (auto open = askingDownloads_.find(key); open != askingDownloads_.end()) {
    open->second.push_back(std::move(answer));
    return;
  }
  askingDownloads_[key].push_back(std::move(answer));
  std::weak_ptr<bool> alive = alive_;
  // The dialog sits over the asking view, or over the main view when the download has none. No
  // site is named for an own page or an unknown one.
  prompts_.askForDownload(GTK_WIDGET(view != nullptr ? view : view_),
                          judged.pageIsOwn || !judged.page ? "" : judged.page->host(), fileName,
                          [this, alive, judged, key](bool yes) {
                            if (auto live = alive.lock(); !live || !*live) return;
                            // Extracting the entry removes it before anyone is answered, so a
                            // later file from the same page asks afresh. An empty node means the
                            // entry is already gone.
                            auto waiting = askingDownloads_.extract(key);
                            if (waiting.empty()) return;
                            for (auto& waiter : waiting.mapped()) {
                              if (yes) gate_.landedAfterAsking(judged);
                              waiter(yes);
                            }
                          });
}

}  // namespace vellora
