#include "app/updates.h"

#include <gtk/gtk.h>
#include <libsoup/soup.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "core/log.h"
#include "model/app_info.h"

namespace vellora {
namespace {

std::vector<long> versionParts(const std::string& version) {
  std::vector<long> parts;
  std::stringstream stream(version);
  for (std::string part; std::getline(stream, part, '.');) parts.push_back(std::atol(part.c_str()));
  return parts;
}

// Dialogs sit over the application's active window, whichever it is by then.
GtkWindow* activeWindow() {
  GApplication* app = g_application_get_default();
  return GTK_IS_APPLICATION(app) ? gtk_application_get_active_window(GTK_APPLICATION(app))
                                 : nullptr;
}

void tell(const std::string& primary, const std::string& secondary,
          std::function<void()> accept = nullptr, const char* acceptLabel = nullptr) {
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget* dialog = gtk_message_dialog_new(activeWindow(), GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_NONE, "%s", primary.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", secondary.c_str());
  if (accept) {
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Later", GTK_RESPONSE_CANCEL, acceptLabel,
                           GTK_RESPONSE_ACCEPT, nullptr);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), "OK", GTK_RESPONSE_CANCEL);
  }
  G_GNUC_END_IGNORE_DEPRECATIONS
  auto* onAccept = new std::function<void()>(std::move(accept));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
        auto& action = *static_cast<std::function<void()>*>(data);
        if (response == GTK_RESPONSE_ACCEPT && action) action();
        gtk_window_destroy(GTK_WINDOW(d));
      }),
      onAccept, [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
      GConnectFlags(0));
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

struct Updates::Session {
  SoupSession* soup = soup_session_new();
  ~Session() { g_object_unref(soup); }
};

std::unique_ptr<Updates> Updates::forExecutable(const std::string& executable, Desktop& desktop) {
  const std::string buildTree = VELLORA_BUILD_TREE;
  if (executable.rfind(buildTree + "/", 0) == 0) return nullptr;
  return std::unique_ptr<Updates>(new Updates(desktop));
}

Updates::Updates(Desktop& desktop) : desktop_(desktop), session_(std::make_unique<Session>()) {}

Updates::~Updates() = default;

bool Updates::isNewer(const std::string& available, const std::string& running) {
  return versionParts(available) > versionParts(running);
}

void Updates::checkNow() { check(false); }
void Updates::checkQuietly() { check(true); }

void Updates::check(bool quiet) {
  struct Request {
    Updates* updates;
    bool quiet;
  };
  SoupMessage* message = soup_message_new("GET", VELLORA_UPDATE_FEED);
  if (message == nullptr) return;
  soup_session_send_and_read_async(
      session_->soup, message, G_PRIORITY_LOW, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Request> request(static_cast<Request*>(data));
        GError* error = nullptr;
        GBytes* bytes = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
        std::string body;
        if (bytes != nullptr) {
          gsize size = 0;
          body.assign(static_cast<const char*>(g_bytes_get_data(bytes, &size)), size);
          g_bytes_unref(bytes);
        }
        const auto feed = nlohmann::json::parse(body, nullptr, false);
        const bool readable = error == nullptr && feed.is_object() && feed.contains("version") &&
                              feed["version"].is_string();
        if (error != nullptr) {
          log::web(std::string("update check failed: ") + error->message);
          g_error_free(error);
        }
        const auto& running = AppInfo::current().version;
        if (!readable) {
          if (!request->quiet) {
            tell("Couldn\u2019t check for updates", "Check your connection and try again later.");
          }
          return;
        }
        const auto available = feed["version"].get<std::string>();
        if (!isNewer(available, running)) {
          if (!request->quiet) tell("Vellora is up to date", "You have version " + running + ".");
          return;
        }
        auto link = feed.contains("url") && feed["url"].is_string()
                        ? Url::parse(feed["url"].get<std::string>())
                        : std::nullopt;
        Desktop& desktop = request->updates->desktop_;
        tell("Vellora " + available + " is available", "You have version " + running + ".",
             link && link->scheme() == "https"
                 ? std::function<void()>([&desktop, url = *link] { desktop.open(url); })
                 : nullptr,
             "Download");
      },
      new Request{this, quiet});
  g_object_unref(message);
}

}  // namespace vellora
