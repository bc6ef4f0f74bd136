#include "web/download_tracker.h"

#include <gtk/gtk.h>

#include "bridge/download_names.h"

namespace vellora {

DownloadTracker::DownloadTracker(WebKitNetworkSession* session,
                                 std::optional<std::filesystem::path> folder, Toast toast)
    : session_(session), folder_(std::move(folder)), toast_(std::move(toast)) {
  g_signal_connect(session_, "download-started", G_CALLBACK(&DownloadTracker::started), this);
}

DownloadTracker::~DownloadTracker() {
  g_signal_handlers_disconnect_by_data(session_, this);
  for (auto& [download, path] : destinations_) g_signal_handlers_disconnect_by_data(download, this);
}

std::optional<std::filesystem::path> DownloadTracker::userDownloads() {
  if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return dir;
  const char* home = g_get_home_dir();
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / "Downloads";
}

void DownloadTracker::started(WebKitNetworkSession*, WebKitDownload* download, gpointer self) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(&DownloadTracker::decideDestination),
                   self);
  g_signal_connect(download, "finished", G_CALLBACK(&DownloadTracker::finished), self);
  g_signal_connect(download, "failed", G_CALLBACK(&DownloadTracker::failed), self);
}

gboolean DownloadTracker::decideDestination(WebKitDownload* download, const char* suggested,
                                            gpointer self) {
  auto& tracker = *static_cast<DownloadTracker*>(self);
  auto folder = tracker.folder_ ? tracker.folder_ : userDownloads();
  std::error_code error;
  if (folder) std::filesystem::create_directories(*folder, error);
  if (!folder || error) {
    webkit_download_cancel(download);  // reported as failed, with the toast
    return TRUE;
  }
  const auto destination = uniqueDestination(*folder, plainFileName(suggested ? suggested : ""));
  tracker.destinations_[download] = destination;
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, destination.c_str());
  return TRUE;
}

void DownloadTracker::finished(WebKitDownload* download, gpointer self) {
  auto& tracker = *static_cast<DownloadTracker*>(self);
  g_signal_handlers_disconnect_by_data(download, self);
  auto node = tracker.destinations_.extract(download);
  if (node.empty()) return;  // failed before: already reported
  const auto& path = node.mapped();
  // Linux has no "download finished" broadcast; the recent files list is where
  // file managers and pickers look for what just arrived.
  if (gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr)) {
    gtk_recent_manager_add_item(gtk_recent_manager_get_default(), uri);
    g_free(uri);
  }
  tracker.toast_("Saved " + path.filename().string() + " to Downloads");
}

void DownloadTracker::failed(WebKitDownload* download, GError*, gpointer self) {
  auto& tracker = *static_cast<DownloadTracker*>(self);
  auto node = tracker.destinations_.extract(download);
  if (!node.empty()) {
    std::error_code ignored;
    std::filesystem::remove(node.mapped(), ignored);  // partial data is not kept
  }
  tracker.toast_("Couldn\u2019t save the file");
}

}  // namespace vellora
