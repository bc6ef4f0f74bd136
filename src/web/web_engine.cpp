/*
 * Creates one network session, persistent when a data folder is given and ephemeral otherwise. It
 * also creates one user content manager holding the bridge scripts and one settings object.
 * newView builds web views that share all three, and the destructor drops the engine's reference
 * to each.
 */
#include "web/web_engine.h"

#include "bridge/page_guard.h"

namespace vellora {
namespace {

// Every script targets the top frame at document start; a null world means the page's own world,
// and any other name means that isolated world.
WebKitUserScript* topFrameScript(const std::string& source, const char* world) {
  return world == nullptr
             ? webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)
             : webkit_user_script_new_for_world(
                   source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr);
}

void addScript(WebKitUserContentManager* manager, WebKitUserScript* script) {
  webkit_user_content_manager_add_script(manager, script);
  // The manager keeps its own reference, so the creation reference is dropped here.
  webkit_user_script_unref(script);
}

// Pinch zoom would scale the page's own layout; the page handles zoom itself.
void removeZoomGesture(GtkWidget* view) {
  GListModel* controllers = gtk_widget_observe_controllers(view);
  // Walks backward so that removing item i leaves the indices still to visit unchanged.
  for (guint i = g_list_model_get_n_items(controllers); i-- > 0;) {
    auto* controller = GTK_EVENT_CONTROLLER(g_list_model_get_item(controllers, i));
    if (GTK_IS_GESTURE_ZOOM(controller)) gtk_widget_remove_controller(view, controller);
    // g_list_model_get_item returns a new reference, released on each pass.
    g_object_unref(controller);
  }
  g_object_unref(controllers);
}

}  // namespace

WebEngine::WebEngine(const std::optional<std::filesystem::path>& dataDir,
                     const std::optional<std::filesystem::path>& cacheDir,
                     const std::string& bootScript)
    : session_(dataDir ? webkit_network_session_new(dataDir->c_str(),
                                                    cacheDir ? cacheDir->c_str() : nullptr)
                       : webkit_network_session_new_ephemeral()),
      contentManager_(webkit_user_content_manager_new()),
      settings_(webkit_settings_new()) {
  // The bridge: a stand-in in the page's world, the real handler and its relay
  // in an isolated world (see page_guard.h), then the boot script.
  addScript(contentManager_, topFrameScript(pageGuard::standInScript(), nullptr));
  addScript(contentManager_, topFrameScript(pageGuard::relayScript(), pageGuard::worldName));
  addScript(contentManager_, topFrameScript(bootScript, nullptr));
  // The message handler is registered in the isolated world where the relay runs, not in the
  // page's world.
  webkit_user_content_manager_register_script_message_handler(
      contentManager_, pageGuard::handlerName, pageGuard::worldName);

  webkit_settings_set_media_playback_requires_user_gesture(settings_, FALSE);
  webkit_settings_set_enable_fullscreen(settings_, TRUE);
  // Windows open only when the student clicks or types for them.
  webkit_settings_set_javascript_can_open_windows_automatically(settings_, FALSE);
  webkit_settings_set_enable_developer_extras(settings_, TRUE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings_, TRUE);
  // The application name is appended after a space to the engine's default user agent.
  const std::string agent =
      std::string(webkit_settings_get_user_agent(settings_)) + " " + applicationName;
  webkit_settings_set_user_agent(settings_, agent.c_str());
}

WebEngine::~WebEngine() {
  g_object_unref(settings_);
  g_object_unref(contentManager_);
  g_object_unref(session_);
}

WebKitWebView* WebEngine::newView(WebKitWebView* related) const {
  // A related view takes its session from the view it relates to, so the session is passed only
  // for a view without one.
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW,                                                      //
                   "network-session", related ? nullptr : session_, "related-view", related,  //
                   "user-content-manager", contentManager_, "settings", settings_, nullptr));
  // Transparent until the page paints.
  const GdkRGBA clear{0, 0, 0, 0};
  // Transparent until the page paints, so nothing shows behind an unpainted page.
  webkit_web_view_set_background_color(view, &clear);
  removeZoomGesture(GTK_WIDGET(view));
  return view;
}

}  // namespace vellora
