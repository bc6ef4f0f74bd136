#pragma once
// Downloads into the Downloads folder under plain, unique names, with a toast
// when each one ends. Each is first admitted (see DownloadGate), then written
// into a staging folder of its own and moved into place when complete (see
// downloadsFolder).

#include <webkit/webkit.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace vellora {

class DownloadTracker {
 public:
  using Toast = std::function<void(const std::string&)>;
  // Decides whether `download`, to be saved as `fileName`, may land; runs
  // `answer` once, at once or later.
  using Admit = std::function<void(WebKitDownload* download, const std::string& fileName,
                                   std::function<void(bool admitted)> answer)>;

  // `folder`: where downloads land; nothing for the user's Downloads folder.
  DownloadTracker(WebKitNetworkSession* session, std::optional<std::filesystem::path> folder,
                  Toast toast, Admit admit);
  ~DownloadTracker();
  DownloadTracker(const DownloadTracker&) = delete;
  DownloadTracker& operator=(const DownloadTracker&) = delete;

  // The user's Downloads folder; nothing when the desktop names none and
  // there is no home folder.
  static std::optional<std::filesystem::path> userDownloads();

 private:
  static void started(WebKitNetworkSession*, WebKitDownload* download, gpointer self);
  static gboolean decideDestination(WebKitDownload* download, const char* suggested, gpointer self);
  static void finished(WebKitDownload* download, gpointer self);
  static void failed(WebKitDownload* download, GError* error, gpointer self);
  void admitted(WebKitDownload* download, const std::string& name, bool yes);

  struct Arriving {
    std::filesystem::path folder;   // where it lands
    std::filesystem::path staging;  // ours alone, removed when it ends
    std::string name;
  };
  WebKitNetworkSession* session_;
  std::optional<std::filesystem::path> folder_;
  Toast toast_;
  Admit admit_;
  std::map<WebKitDownload*, Arriving> arriving_;
  std::set<WebKitDownload*> waiting_;  // for an answer, each held by a reference
  std::set<WebKitDownload*> refused_;  // cancelled unsaved, without a toast
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vellora
