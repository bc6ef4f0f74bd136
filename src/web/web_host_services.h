#pragma once
// What the web host needs from the application around it.

#include <filesystem>
#include <functional>
#include <optional>

#include "core/clipboard.h"
#include "core/desktop.h"
#include "core/loop.h"
#include "core/signal.h"
#include "core/url.h"
#include "web/web_prompts.h"

namespace vellora {

struct WebHostServices {
  Desktop& desktop;
  Clipboard& clipboard;
  Loop& loop;
  const Clock& clock;
  // Deep links addressed to this application, as they arrive.
  const Signal<Url>& links;
  // A user-initiated update check; empty when there is no updater.
  std::function<void()> checkForUpdates;
  // Where website data (cookies, storage) and the cache persist; nothing keeps
  // them in memory only.
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> cacheDir;
  // Where downloads land; nothing: the user's Downloads folder.
  std::optional<std::filesystem::path> downloadsDir;
  // Who answers the host's questions; nothing: dialogs.
  WebPrompts* prompts = nullptr;
  // Emitted when the desktop reports the network available again.
  const Signal<>* networkBack = nullptr;
};

}  // namespace vellora
