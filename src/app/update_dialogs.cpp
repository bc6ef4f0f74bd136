#include "app/update_dialogs.h"

#include <gtk/gtk.h>

namespace vellora {
namespace {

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

void UpdateDialogs::offer(const UpdateOffer& offer, const std::string& running,
                          std::function<void()> download) {
  std::string details = "You have version " + running + ".";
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
