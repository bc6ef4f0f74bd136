/*
 * Shows a modal question dialog over the view's window and turns the user's response into allowing
 * or denying the permission request.
 */
#include "web/permission_prompt.h"

#include <gtk/gtk.h>

namespace vellora {
namespace {

void answered(GtkDialog* dialog, int response, gpointer data) {
  auto* request = static_cast<WebKitPermissionRequest*>(data);
  // Only the Allow button's ACCEPT allows; Don't Allow and any other response, such as closing the
  // dialog, deny.
  if (response == GTK_RESPONSE_ACCEPT) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
  // Releases the extra reference taken when the handler was connected.
  g_object_unref(request);
  gtk_window_destroy(GTK_WINDOW(dialog));
}

}  // namespace

void askForMediaPermission(WebKitWebView* view, WebKitPermissionRequest* request,
                           const std::string& host) {
  // When the view is not in a window, the dialog opens without a parent.
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  // GtkMessageDialog is deprecated in GTK 4, so its warnings are silenced around this block.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkWidget* dialog = gtk_message_dialog_new(
      GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
      GTK_BUTTONS_NONE, "Allow %s to use your camera and microphone?",
      host.empty() ? "this page" : host.c_str());
  // The trailing nullptr ends the button list; the response ids are what answered checks.
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "Don\u2019t Allow", GTK_RESPONSE_REJECT, "Allow",
                         GTK_RESPONSE_ACCEPT, nullptr);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_signal_connect(dialog, "response", G_CALLBACK(answered), g_object_ref(request));
  // The request carries an extra reference from the connection until answered runs.
  gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace vellora
