#include "web/webkit_host.h"

#include <gtkmm/box.h>
#include <gtkmm/cssprovider.h>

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
#include "web/permission_prompt.h"

namespace vellora {
namespace {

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
  const bool attachment = g_ascii_strcasecmp(disposition, "attachment") == 0;
  g_free(disposition);
  return attachment;
}

// An evaluation in flight, holding the host weakly.
struct Evaluation {
  std::weak_ptr<bool> alive;
  std::function<void(bool failed)> done;
};

}  // namespace

WebKitHost::WebKitHost(AppModel& model, WebHostServices services)
    : model_(model),
      services_(std::move(services)),
      engine_(services_.dataDir, services_.cacheDir, bootScript(AppInfo::current())),
      view_(WEBKIT_WEB_VIEW(g_object_ref_sink(engine_.newView()))),
      container_(std::make_unique<Gtk::Box>()),
      router_(model, *this, services_.clipboard),
      downloads_(engine_.session(), services_.downloadsDir,
                 [this](const std::string& text) { model_.showToast(text); }),
      signIn_(services_.loop) {
  container_->add_css_class("page-card");
  container_->set_overflow(Gtk::Overflow::HIDDEN);
  gtk_widget_set_hexpand(GTK_WIDGET(view_), TRUE);
  gtk_widget_set_vexpand(GTK_WIDGET(view_), TRUE);
  gtk_box_append(container_->gobj(), GTK_WIDGET(view_));

  g_signal_connect(engine_.contentManager(), "script-message-received::vellora",
                   G_CALLBACK(&WebKitHost::messageReceived), this);
  attach(view_);
  g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitHost::loadChanged), this);
  g_signal_connect(view_, "load-failed", G_CALLBACK(&WebKitHost::loadFailed), this);
  g_signal_connect(view_, "notify::uri", G_CALLBACK(&WebKitHost::uriChanged), this);
  g_signal_connect(webkit_web_view_get_back_forward_list(view_), "changed",
                   G_CALLBACK(&WebKitHost::historyChanged), this);
  linkSubscription_ = services_.links.connect([this](const Url& link) { signedIn(link); });

  load(model_.startOverride().value_or(AppModel::appURL(*model_.server())));
}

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
  model_.loadError.set(std::nullopt);
  webkit_web_view_load_uri(view_, url.text().c_str());
  startLoadTimeout();
}

void WebKitHost::startLoadTimeout() {
  loadTimer_.cancel();
  std::weak_ptr<bool> alive = alive_;
  loadTimer_ = services_.loop.after(loadTimeout, [this, alive] {
    if (!alive.lock() || !*alive.lock()) return;
    webkit_web_view_stop_loading(view_);  // reported as cancelled, which changes nothing
    model_.loadError.set("The request timed out.");
    if (!*model_.loaded) revealPage();
  });
}

void WebKitHost::reload() {
  if (webkit_web_view_get_uri(view_) == nullptr) {
    load(model_.startOverride().value_or(AppModel::appURL(*model_.server())));
  } else {
    webkit_web_view_reload(view_);
  }
}

void WebKitHost::goBack() { webkit_web_view_go_back(view_); }
void WebKitHost::goForward() { webkit_web_view_go_forward(view_); }

void WebKitHost::open(std::string_view path) {
  const std::string target(path);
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
    host.committed_ = host.currentUrl();
    host.loadTimer_.cancel();
    host.model_.leftWorkspace();
  } else if (event == WEBKIT_LOAD_FINISHED) {
    host.loadTimer_.cancel();
    host.revealTimer_.cancel();
    std::weak_ptr<bool> alive = host.alive_;
    host.revealTimer_ = host.services_.loop.after(revealDelay, [&host, alive] {
      if (auto live = alive.lock(); live && *live && !*host.model_.loaded) host.revealPage();
    });
  }
}

gboolean WebKitHost::loadFailed(WebKitWebView*, WebKitLoadEvent event, const char*, GError* error,
                                gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  const bool cancelled =
      g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(error, WEBKIT_POLICY_ERROR,
                      WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
  if (cancelled || event != WEBKIT_LOAD_STARTED) return FALSE;
  host.loadTimer_.cancel();
  host.model_.loadError.set(std::string(error->message));
  if (!*host.model_.loaded) host.revealPage();
  return TRUE;  // the window shows its own error state
}

void WebKitHost::uriChanged(WebKitWebView* view, GParamSpec*, gpointer self) {
  auto url = urlOf(webkit_web_view_get_uri(view));
  if (!url) return;
  static_cast<WebKitHost*>(self)->model_.pathChanged(url->path().empty() ? "/" : url->path());
}

void WebKitHost::historyChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer,
                                gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  host.model_.canGoBack.set(webkit_web_view_can_go_back(host.view_) != FALSE);
  host.model_.canGoForward.set(webkit_web_view_can_go_forward(host.view_) != FALSE);
}

std::optional<Url> WebKitHost::currentUrl() const { return urlOf(webkit_web_view_get_uri(view_)); }

// --- The bridge -------------------------------------------------------------

bool WebKitHost::isOwnPage(const Url& page) const {
  return isOwnOrigin(page, *model_.server(), model_.startOverride());
}

bool WebKitHost::isSignIn(const std::optional<Url>& url) const {
  return isSignInUrl(url, *model_.server());
}

std::optional<Url> WebKitHost::documentUrl(WebKitWebView* view) const {
  return view == view_ ? committed_ : urlOf(webkit_web_view_get_uri(view));
}

void WebKitHost::messageReceived(WebKitUserContentManager*, JSCValue* value, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  char* text = jsc_value_to_json(value, 0);
  if (text == nullptr) return;
  const auto envelope = nlohmann::json::parse(text, nullptr, false);
  g_free(text);
  const auto isOwnPage = [&](const Url& page) { return host.isOwnPage(page); };
  if (auto link = pageGuard::clickedLink(envelope, isOwnPage)) {
    host.clickedLink_ = *link;
    return;
  }
  const auto* message = pageGuard::openEnvelope(envelope, isOwnPage);
  if (message != nullptr) host.router_.receive(*message);
}

void WebKitHost::dispatch(const EventDictionary& event) {
  // Events, the sign-in code above all, go only into the service's own pages,
  // and only while the document that was judged is still there.
  if (!committed_ || !isOwnPage(*committed_)) return;
  const auto origin = Origin::of(*committed_);
  if (auto script = dispatchScript(event); script && origin) {
    evaluate(onlyInOrigin(*origin, *script));
  }
}

void WebKitHost::evaluate(const std::string& script, std::function<void(bool failed)> done) {
  auto* evaluation = new Evaluation{alive_, std::move(done)};
  webkit_web_view_evaluate_javascript(
      view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Evaluation> pending(static_cast<Evaluation*>(data));
        GError* error = nullptr;
        JSCValue* value =
            webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value != nullptr) g_object_unref(value);
        const bool failed = error != nullptr;
        if (error != nullptr) g_error_free(error);
        if (auto alive = pending->alive.lock(); alive && *alive && pending->done) {
          pending->done(failed);
        }
      },
      evaluation);
}

void WebKitHost::focusPage() {
  if (gtk_widget_get_root(GTK_WIDGET(view_)) != nullptr) gtk_widget_grab_focus(GTK_WIDGET(view_));
}

void WebKitHost::setUnderPageColor(const Rgba& color) {
  if (!underPageStyle_) {
    underPageStyle_ = Gtk::CssProvider::create();
    container_->get_style_context()->add_provider(underPageStyle_,
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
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
  if (auto address = browserSignInAddress(message, *model_.server())) {
    signIn_.begin();
    openOnDesktop(*address);
  }
}

void WebKitHost::signedIn(const Url& link) {
  auto code = signIn_.accept(link);
  if (!code) return;
  if (auto* root = gtk_widget_get_root(GTK_WIDGET(view_)); GTK_IS_WINDOW(root)) {
    gtk_window_present(GTK_WINDOW(root));
  }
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
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* responseDecision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    auto* response = webkit_response_policy_decision_get_response(responseDecision);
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
  // A link click belongs to the main frame when the top frame saw it.
  const bool topFrameClick = linkClick && uri != nullptr && host.clickedLink_ == uri;
  if (topFrameClick) host.clickedLink_.reset();
  NavigationRequest request{
      false, urlOf(uri),
      view == host.view_ && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && topFrameClick,
      linkClick};
  switch (decideNavigation(request, *host.model_.server(), AppInfo::current().linkScheme)) {
    case NavigationDecision::download:
      webkit_policy_decision_download(decision);
      break;
    case NavigationDecision::openOnDesktop:
      host.openOnDesktop(*request.url);
      webkit_policy_decision_ignore(decision);
      break;
    case NavigationDecision::refuse:
      log::web("refused a navigation to the application's own link scheme");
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
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const auto url = urlOf(uri);
  const bool unreadable = uri != nullptr && *uri != '\0' && !url;
  if (unreadable) return nullptr;
  if (!host.isSignIn(url)) {
    host.openOnDesktop(*url);
    return nullptr;
  }
  WebKitWebView* view = host.engine_.newView(opener);
  host.attach(view);
  host.popupViews_.push_back(view);
  host.popups_.open(view, opener);
  return GTK_WIDGET(view);
}

void WebKitHost::viewClosed(WebKitWebView* view, gpointer self) {
  auto& host = *static_cast<WebKitHost*>(self);
  if (view == host.view_) return;
  g_signal_handlers_disconnect_by_data(view, self);
  std::erase(host.popupViews_, view);
  host.popups_.closeFor(view);
}

gboolean WebKitHost::permissionRequested(WebKitWebView* view, WebKitPermissionRequest* request,
                                         gpointer self) {
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return FALSE;
  auto& host = *static_cast<WebKitHost*>(self);
  const auto page = host.documentUrl(view);
  if (page && host.isOwnPage(*page)) {
    webkit_permission_request_allow(request);
  } else {
    askForMediaPermission(view, request, page ? page->host() : "");
  }
  return TRUE;
}

}  // namespace vellora
