/*
 * Turns the host's camera, screen and download questions into modal libadwaita message dialogs
 * over the window that holds the asking widget. DialogPrompts builds each dialog's heading, body
 * and allow label from the site and file name, and ask() wires it up. In every dialog "deny" is
 * both the default and the close response. The answer runs at most once, and it runs with false if
 * the dialog goes away without a response.
 */
#include "web/web_prompts.h"

#include <adwaita.h>

#include <utility>

namespace vellora {
namespace {

struct Question {
  std::string heading;
  std::string body;
  std::string allowLabel;
};

// One message dialog; `answer` runs once with the student's choice.
void ask(GtkWidget* over, const Question& question, WebPrompts::Answer answer) {
  GtkRoot* root = over != nullptr ? gtk_widget_get_root(over) : nullptr;
  // Text from pages is text: the dialog's heading and body are never markup.
  GtkWidget* dialog = adw_message_dialog_new(GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr,
                                             question.heading.c_str(), question.body.c_str());
  auto* message = ADW_MESSAGE_DIALOG(dialog);
  adw_message_dialog_add_responses(message, "deny", "Don\u2019t Allow", nullptr);
  adw_message_dialog_add_response(message, "allow", question.allowLabel.c_str());
  adw_message_dialog_set_default_response(message, "deny");
  adw_message_dialog_set_close_response(message, "deny");
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  // The answer lives on the heap so that the response handler and the closure's destroy notifier
  // can share it. The handler empties it through std::exchange. The notifier frees it, and it
  // answers false only when no response ever came.
  auto* held = new WebPrompts::Answer(std::move(answer));
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](AdwMessageDialog*, const char* response, gpointer data) {
        auto& pending = *static_cast<WebPrompts::Answer*>(data);
        if (pending) std::exchange(pending, nullptr)(g_strcmp0(response, "allow") == 0);
      }),
      held,
      [](gpointer data, GClosure*) {
        // A dialog destroyed without an answer says no.
        std::unique_ptr<WebPrompts::Answer> pending(static_cast<WebPrompts::Answer*>(data));
        if (*pending) (*pending)(false);
      },
      G_CONNECT_DEFAULT);
  gtk_window_present(GTK_WINDOW(dialog));
}

// When the caller does not know the site, the text reads "A page", so the body begins "A page
// wants to use your camera and microphone."
std::string named(const std::string& site) { return site.empty() ? "A page" : site; }

class DialogPrompts final : public WebPrompts {
 public:
  void askForMedia(GtkWidget* over, const std::string& site, bool screen, Answer answer) override {
    ask(over,
        {screen ? "Share Your Screen?" : "Use Your Camera?",
         named(site) + (screen ? " wants to record what is on your screen."
                               : " wants to use your camera and microphone."),
         screen ? "Share" : "Allow"},
        std::move(answer));
  }
  void askForDownload(GtkWidget* over, const std::string& site, const std::string& fileName,
                      Answer answer) override {
    ask(over,
        {"Save \u201c" + fileName + "\u201d?",
         named(site) + " wants to save this file in your Downloads folder.", "Save"},
        std::move(answer));
  }
};

}  // namespace

std::unique_ptr<WebPrompts> dialogPrompts() { return std::make_unique<DialogPrompts>(); }

}  // namespace vellora
