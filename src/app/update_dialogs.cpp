/*
 * Shows the update prompts as libadwaita message dialogs. Each UpdateDialogs method composes a
 * heading and a body and passes them to tell. tell builds a modal dialog with either a single OK
 * response, or a Later and accept pair when a callback is given. The callback runs only when the
 * accept response arrives.
 */
#include "app/update_dialogs.h"

#include <adwaita.h>

namespace vellora {
namespace {

// Dialogs sit over the application's active window, whichever it is by then.
GtkWindow* activeWindow() {
  GApplication* app = g_application_get_default();
  // With no default application, or one that is not a GtkApplication, the dialog gets no parent
  // window.
  return GTK_IS_APPLICATION(app) ? gtk_application_get_active_window(GTK_APPLICATION(app))
                                 : nullptr;
}

void tell(const std::string& heading, const std::string& body,
          std::function<void()> accept = nullptr, const char* acceptLabel = nullptr) {
  // Text from the feed is text: the dialog's heading and body are never markup.
  GtkWidget* dialog = adw_message_dialog_new(activeWindow(), heading.c_str(), body.c_str());
  auto* message = ADW_MESSAGE_DIALOG(dialog);
  if (accept) {
    // Later is also the close response, so pressing Escape or closing the dialog counts as
    // declining, never as accepting.
    adw_message_dialog_add_responses(message, "later", "Later", "accept", acceptLabel, nullptr);
    adw_message_dialog_set_response_appearance(message, "accept", ADW_RESPONSE_SUGGESTED);
    adw_message_dialog_set_default_response(message, "accept");
    adw_message_dialog_set_close_response(message, "later");
  } else {
    adw_message_dialog_add_response(message, "ok", "OK");
    adw_message_dialog_set_default_response(message, "ok");
    adw_message_dialog_set_close_response(message, "ok");
  }
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  // The callback goes on the heap because the response handler runs after tell has returned. The
  // destroy notify below deletes it when the handler is disconnected along with the dialog.
  auto* onAccept = new std::function<void()>(std::move(accept));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](AdwMessageDialog*, const char* response, gpointer data) {
        auto& action = *static_cast<std::function<void()>*>(data);
        // The emptiness test matters because an OK-only dialog carries an empty callback.
        if (g_strcmp0(response, "accept") == 0 && action) action();
      }),
      onAccept, [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
      GConnectFlags(0));
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

void UpdateDialogs::offer(const UpdateOffer& offer, const std::string& running,
                          std::function<void()> download) {
  std::string details = "You have version " + running + ".";
  // Notes, when present, come first, with a blank line before the version: notes "Faster sync" and
  // running "1.2" give "Faster sync\n\nYou have version 1.2."
  if (!offer.notes.empty()) details = offer.notes + "\n\n" + details;
  tell("Vellora " + offer.version + " is available", details, std::move(download), "Download");
}

void UpdateDialogs::upToDate(const std::string& running) {
  tell("Vellora is up to date", "You have version " + running + ".");
}

void UpdateDialogs::failed() {
  tell("Couldn\u2019t check for updates", "Check your connection and try again later.");
}

}  // namespace vellora
