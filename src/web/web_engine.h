#pragma once
// The web engine's set-up, shared by the main view and its sign-in windows:
// one network session, one content manager with the bridge scripts, one set
// of preferences.

#include <webkit/webkit.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vellora {

class WebEngine {
 public:
  WebEngine(const std::optional<std::filesystem::path>& dataDir,
            const std::optional<std::filesystem::path>& cacheDir, const std::string& bootScript);
  ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  [[nodiscard]] WebKitNetworkSession* session() const { return session_; }
  [[nodiscard]] WebKitUserContentManager* contentManager() const { return contentManager_; }

  // The main view. Sign-in windows pass the view that asked for them.
  [[nodiscard]] WebKitWebView* newView(WebKitWebView* related = nullptr) const;

  // Appended to the engine's user agent.
  static constexpr const char* applicationName = "Version/26.0 Safari/605.1.15";

 private:
  WebKitNetworkSession* session_;
  WebKitUserContentManager* contentManager_;
  WebKitSettings* settings_;
};

}  // namespace vellora
