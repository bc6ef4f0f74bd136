/*
 * Connects to the session's download-started signal and hooks each new download's destination,
 * finish and failure signals. decideDestination parks a referenced download in waiting_ and asks
 * admit_. admitted either cancels the download, recording it in refused_, or creates a private
 * staging folder, records it in arriving_ and sets its destination. finished moves the file into
 * place and toasts; failed removes staging and toasts unless the download was refused. The shared
 * alive_ flag makes any answer that comes after destruction a no-op.
 */
#include "web/download_tracker.h"

#include <gtk/gtk.h>

#include "bridge/download_names.h"
#include "core/log.h"
#include "platform/downloads_folder.h"

namespace vellora {

DownloadTracker::DownloadTracker(WebKitNetworkSession* session,
                                 std::optional<std::filesystem::path> folder, Toast toast,
                                 Admit admit)
    : session_(session),
      folder_(std::move(folder)),
      toast_(std::move(toast)),
      admit_(std::move(admit)) {
  // Passing this as the data lets the destructor and finished remove every handler by data in one
  // call.
  g_signal_connect(session_, "download-started", G_CALLBACK(&DownloadTracker::started), this);
}

namespace {

void removeStaging(const std::filesystem::path& staging) {
  std::error_code ignored;
  std::filesystem::remove_all(staging, ignored);  // never follows links inside
}

}  // namespace

// alive_ is cleared first so late admit answers do nothing. Then every download still waiting or
// arriving is disconnected and cancelled; waiting ones also lose the reference they held, and
// arriving ones lose their staging folder.
DownloadTracker::~DownloadTracker() {
  *alive_ = false;
  g_signal_handlers_disconnect_by_data(session_, this);
  for (WebKitDownload* download : waiting_) {
    g_signal_handlers_disconnect_by_data(download, this);
    webkit_download_cancel(download);
    g_object_unref(download);
  }
  for (auto& [download, arriving] : arriving_) {
    g_signal_handlers_disconnect_by_data(download, this);
    webkit_download_cancel(download);
    removeStaging(arriving.staging);
  }
}

std::optional<std::filesystem::path> DownloadTracker::userDownloads() {
  // The desktop's configured folder wins; otherwise home/Downloads is used, and nothing is
  // returned only when there is no home folder or its path is empty.
  if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return dir;
  const char* home = g_get_home_dir();
  if (home == nullptr || *home == '\0') return std::nullopt;
  return std::filesystem::path(home) / "Downloads";
}

// All three handlers share the same data pointer, so disconnect_by_data removes them together.
void DownloadTracker::started(WebKitNetworkSession*, WebKitDownload* download, gpointer self) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(&DownloadTracker::decideDestination),
                   self);
  g_signal_connect(download, "finished", G_CALLBACK(&DownloadTracker::finished), self);
  g_signal_connect(download, "failed", G_CALLBACK(&DownloadTracker::failed), self);
}

gboolean DownloadTracker::decideDestination(WebKitDownload* download, const char* suggested,
                                            gpointer self) {
  auto& tracker = *static_cast<DownloadTracker*>(self);
  // A null suggestion is treated as an empty name before plainFileName reduces it.
  const std::string name = plainFileName(suggested ? suggested : "");
  // The download waits, unwritten, until it is admitted.
  tracker.waiting_.insert(download);
  // This reference keeps the download valid while the answer is pending, even if it finishes or
  // fails meanwhile.
  g_object_ref(download);
  std::weak_ptr<bool> alive = tracker.alive_;
  // The answer captures the tracker by reference, so the weak alive flag is checked before
  // touching it.
  tracker.admit_(download, name, [&tracker, alive, download, name](bool yes) {
    if (auto live = alive.lock(); !live || !*live) return;
    tracker.admitted(download, name, yes);
  });
  // Returning TRUE claims the decision, so the engine waits for the destination set later in
  // admitted.
  return TRUE;
}

void DownloadTracker::admitted(WebKitDownload* download, const std::string& name, bool yes) {
  if (waiting_.erase(download) == 0) return;  // answered twice, or gone meanwhile
  // held releases the waiting reference on every return path below.
  std::unique_ptr<WebKitDownload, decltype(&g_object_unref)> held(download, &g_object_unref);
  if (!yes) {
    log::web("download not admitted: " + name);
    // Marked so that failed, triggered by this cancel, stays silent.
    refused_.insert(download);
    webkit_download_cancel(download);
    return;
  }
  auto folder = folder_ ? folder_ : userDownloads();
  std::error_code error;
  // Creation errors land in error and leave staging unmade, instead of throwing.
  if (folder) std::filesystem::create_directories(*folder, error);
  auto staging = folder && !error ? downloadsFolder::makeStaging(*folder)
                                  : Result<std::filesystem::path>(Error{"no Downloads folder"});
  if (!staging) {
    log::web("download refused: " + staging.error());
    webkit_download_cancel(download);  // reported as failed, with the toast
    return;
  }
  Arriving arriving{*folder, *staging, name};
  const auto destination = arriving.staging / arriving.name;
  // Recorded before the destination is set, so finished and failed can find it.
  arriving_.emplace(download, std::move(arriving));
  // The staging folder belongs to this download alone, so nothing there should be replaced.
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, destination.c_str());
}

void DownloadTracker::finished(WebKitDownload* download, gpointer self) {
  auto& tracker = *static_cast<DownloadTracker*>(self);
  // Disconnecting first stops any later signal for this download from reaching the tracker.
  g_signal_handlers_disconnect_by_data(download, self);
  tracker.refused_.erase(download);
  if (tracker.waiting_.erase(download) > 0) g_object_unref(download);
  auto node = tracker.arriving_.extract(download);
  if (node.empty()) return;  // failed before: already reported
  const Arriving& arriving = node.mapped();
  // The returned path is the one reported in the toast, so the final name comes from
  // placeWithoutReplacing, not from arriving.name.
  auto placed = downloadsFolder::placeWithoutReplacing(arriving.staging / arriving.name,
                                                       arriving.folder, arriving.name);
  // Staging goes whether or not the move succeeded.
  removeStaging(arriving.staging);
  if (!placed) {
    log::web("download not saved: " + placed.error());
    tracker.toast_("Couldn\u2019t save the file");
    return;
  }
  // Linux has no "download finished" broadcast; the recent files list is where
  // file managers and pickers look for what just arrived.
  if (gchar* uri = g_filename_to_uri(placed->c_str(), nullptr, nullptr)) {
    gtk_recent_manager_add_item(gtk_recent_manager_get_default(), uri);
    g_free(uri);
  }
  tracker.toast_("Saved " + placed->filename().string() + " to Downloads");
}

void DownloadTracker::failed(WebKitDownload* download, GError*, gpointer self) {
  auto& tracker = *static_cast<DownloadTracker*>(self);
  // A download that ends while still awaiting an answer drops its held reference here.
  if (tracker.waiting_.erase(download) > 0) g_object_unref(download);
  if (tracker.refused_.erase(download) > 0) return;  // the student said no: nothing to tell
  // Only what this download made goes: its own staging folder.
  if (auto node = tracker.arriving_.extract(download); !node.empty()) {
    removeStaging(node.mapped().staging);
  }
  // Every other failure, including the cancel made when staging could not be created, is reported.
  tracker.toast_("Couldn\u2019t save the file");
}

}  // namespace vellora
